/*
 * Switches a renderer on and off with camera visibility; Awake looks one up on its own object when
 * the scene assigned none.
 */
#include "game/battle/HideRenderObject.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"

namespace game {

void HideRenderObject::Awake() {
  if (!render) render = GetComponent<Renderer>();
}

void HideRenderObject::OnBecameVisible() {
  if (Renderer* r = render.Get()) r->SetEnabled(true);
}

void HideRenderObject::OnBecameInvisible() {
  if (Renderer* r = render.Get()) r->SetEnabled(false);
}

}  // namespace game
