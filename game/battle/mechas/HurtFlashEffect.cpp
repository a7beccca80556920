/*
 * Blinks the renderer's fill from a routine: fill on, wait, fill off, wait, repeated flashCount
 * times. With the defaults that is 3 flashes of 2/60 s, about 0.1 s in all.
 */
#include "game/battle/mechas/HurtFlashEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"

namespace game {

Renderer* HurtFlashEffect::MeshRenderer() {
  if (!meshRenderer) meshRenderer = GetComponent<Renderer>();
  return meshRenderer.Get();
}

void HurtFlashEffect::Flash() {
  if (!MeshRenderer() || !isActiveAndEnabled()) return;
  ie_Flash = StartRoutine(FlashRoutine());
}

Routine HurtFlashEffect::FlashRoutine() {
  // A negative count falls back to the default, while zero is kept and gives no flash.
  if (flashCount < 0) flashCount = DefaultFlashCount;
  // The fill lives on the renderer; the property names only matter to a shader.
  for (int i = 0; i < flashCount; ++i) {
    // Asked for again after each wait, because the renderer may be gone by then.
    if (Renderer* r = MeshRenderer()) {
      r->fillColor = flashColor;
      r->fillPhase = 1;
    }
    co_await Seconds(interval);
    if (Renderer* r = MeshRenderer()) r->fillPhase = 0;
    co_await Seconds(interval);
  }
  co_await NextFrame();
}

void HurtFlashEffect::SetNormal() {
  if (Renderer* r = MeshRenderer()) {
    r->fillColor = Color::White();
    r->fillPhase = 0;
  }
}

void HurtFlashEffect::StopCorountine() {
  if (ie_Flash) StopRoutine(ie_Flash);
}

}  // namespace game
