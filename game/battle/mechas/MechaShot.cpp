#include "game/battle/mechas/MechaShot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game::MechaShot {

namespace {
GameObject* Pooled(const std::string& tag) {
  ObjectPooling* pool = Master::ObjectPoolingMaster.Get();
  return pool ? pool->GetPooledObject(tag) : nullptr;
}
}  // namespace

GameObject* Launch(const std::string& tag, Vector2 position, Vector2 scale, Vector2 velocity) {
  GameObject* shot = Pooled(tag);
  if (!shot) return nullptr;
  shot->transform().SetLocalScale(scale);
  shot->transform().SetPosition(position);
  shot->SetActive(true);
  if (auto* body = shot->GetComponent<Rigidbody2D>()) body->SetVelocity(velocity);
  return shot;
}

void PlaceEffect(const std::string& tag, Vector2 position, bool turn) {
  GameObject* effect = Pooled(tag);
  if (!effect) return;
  effect->transform().SetPosition(position);
  if (turn) effect->transform().SetRotation(static_cast<float>(CreepRules::Uniform(0, 359)));
  effect->SetActive(true);
}

}  // namespace game::MechaShot
