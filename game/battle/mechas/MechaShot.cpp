/*
 * Takes objects from the tag pool, places them while still hidden and then shows them, so they do
 * not appear at the spot of their last use. An empty pool results in no shot or effect.
 */
#include "game/battle/mechas/MechaShot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game::MechaShot {

GameObject* Launch(const std::string& tag, Vector2 position, Vector2 scale, Vector2 velocity) {
  GameObject* shot = BattlePool::Get(tag);
  if (!shot) return nullptr;
  shot->transform().SetLocalScale(scale);
  shot->transform().SetPosition(position);
  shot->SetActive(true);
  // Set after activation, so whatever runs on activation cannot overwrite it. A shot without a
  // body is still shown and returned.
  if (auto* body = shot->GetComponent<Rigidbody2D>()) body->SetVelocity(velocity);
  return shot;
}

void PlaceEffect(const std::string& tag, Vector2 position, bool turn) {
  GameObject* effect = BattlePool::Get(tag);
  if (!effect) return;
  effect->transform().SetPosition(position);
  // Without turn, the rotation is left as it is.
  if (turn) effect->transform().SetRotation(static_cast<float>(CreepRules::Uniform(0, 359)));
  effect->SetActive(true);
}

Vector2 PositionOf(const Handle<GameObject>& point, const Transform& fallback) {
  return point ? point->transform().position() : fallback.position();
}

}  // namespace game::MechaShot
