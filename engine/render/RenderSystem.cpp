/*
 * Moves the follow cameras before it tests visibility, so the reports use where the cameras stand
 * this frame. The drawn picture stays in one texture, resized only when the screen size differs,
 * so a returned reference shows the newest frame drawn.
 */
#include "engine/render/RenderSystem.hpp"

#include <vector>

#include "engine/core/Time.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/render/Screen.hpp"

RenderSystem::RenderSystem() = default;

RenderSystem& RenderSystem::Ensure(Engine& engine) {
  if (RenderSystem* r = engine.GetSystem<RenderSystem>()) return *r;
  return engine.AddSystem<RenderSystem>();
}

void RenderSystem::LateFrame() {
  Engine& engine = Engine::Current();
  followers_.clear();
  engine.FindObjectsOfType(followers_);
  for (FollowCamera2D* f : followers_)
    if (f->isActiveAndEnabled()) f->Advance(Time::deltaTime());
  // The pointers serve this one pass; the visibility handlers that run next may destroy objects.
  followers_.clear();
  visibility_.Update(engine);
}

const Texture2D& RenderSystem::DrawNow(const Engine& engine) {
  if (frame_.width() != Screen::width() || frame_.height() != Screen::height())
    frame_.Resize(Screen::width(), Screen::height());
  FrameRenderer::DrawFrame(engine, frame_);
  return frame_;
}

void RenderSystem::EndOfFrame() {
  if (presenting) DrawNow(Engine::Current());
}
