/*
 * Answers a press on a palette item by choosing it in the palette and playing a short swell.
 */
#include "game/editor/TileUIDrag.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/editor/CanvasDrawTile.hpp"

namespace game {

namespace {
constexpr float kGrowSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.2f;
}  // namespace

void TileUIDrag::OnPointerDown(PointerEventData& /*data*/) {
  // Two swells running at once would both write the scale.
  StopRoutine(swell_);
  swell_ = StartRoutine(Swell());
  if (CanvasDrawTile* palette = CanvasDrawTile::THIS) palette->PressItem(gameObject());
}

Routine TileUIDrag::Swell() {
  const Vector2 rest = Vector2::One();
  for (float t = 0; t < kGrowSeconds; t += Time::deltaTime()) {
    // Linear blend: with a scale of 1.2, 0.15 of the 0.3 seconds gives 1.1.
    transform().SetLocalScale(rest + (scale - rest) * (t / kGrowSeconds));
    co_await NextFrame();
  }
  for (float t = 0; t < kShrinkSeconds; t += Time::deltaTime()) {
    transform().SetLocalScale(scale + (rest - scale) * (t / kShrinkSeconds));
    co_await NextFrame();
  }
  transform().SetLocalScale(rest);
}

}  // namespace game
