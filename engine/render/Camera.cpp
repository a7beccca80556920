/*
 * Maps points between world, viewport and pixel coordinates for an orthographic view, and draws
 * the world into a picture. Enabled cameras share one static list, which main() searches. Every
 * conversion rests on ViewRect, whose width follows Aspect and so, when aspect is 0, the pixel
 * size. Render swaps in the target's size first, so event handlers and the world draw measure in
 * the target's pixels.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Texture2D.hpp"

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* camera : cameras_) {
    if (camera->gameObject().destroyed()) continue;
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

void Camera::OnEnable() {
  if (std::find(cameras_.begin(), cameras_.end(), this) == cameras_.end()) cameras_.push_back(this);
}

void Camera::OnDisable() {
  std::erase(cameras_, this);
}

int Camera::pixelWidth() const {
  return targetWidth_ > 0 ? targetWidth_ : Screen::width();
}

int Camera::pixelHeight() const {
  return targetHeight_ > 0 ? targetHeight_ : Screen::height();
}

float Camera::Aspect() const {
  if (aspect > 0) return aspect;
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Rect Camera::ViewRect() const {
  const float halfH = orthographicSize;
  // With orthographicSize 5 and a 1600 by 800 picture the aspect is 2, so a camera at (0, 0) sees
  // x -10, y -5, width 20, height 10.
  const float halfW = orthographicSize * Aspect();
  const Vector2 c = transform().position();
  return {c.x - halfW, c.y - halfH, halfW * 2, halfH * 2};
}

Vector2 Camera::WorldToViewport(Vector2 world) const {
  const Rect view = ViewRect();
  return {(world.x - view.x) / view.width, (world.y - view.y) / view.height};
}

Vector2 Camera::ViewportToWorld(Vector2 viewport) const {
  const Rect view = ViewRect();
  return {view.x + viewport.x * view.width, view.y + viewport.y * view.height};
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const {
  return ViewportToWorld({screen.x / pixelWidth(), screen.y / pixelHeight()});
}

Vector2 Camera::WorldToScreen(Vector2 world) const {
  const Vector2 v = WorldToViewport(world);
  return {v.x * pixelWidth(), v.y * pixelHeight()};
}

void Camera::Render(Texture2D& target) {
  targetWidth_ = target.width();
  targetHeight_ = target.height();
  onPreRender.Raise(*this);
  FrameRenderer::DrawWorld(*this, target);
  onRenderImage.Raise(*this, target);
  onPostRender.Raise(*this);
  // Zero makes pixelWidth and pixelHeight read the screen again outside a render.
  targetWidth_ = 0;
  targetHeight_ = 0;
}
