/*
 * Takes a homing missile from the pool, places and turns it before switching it on, then hands it
 * its damage and health.
 */
#include "game/creeps/GroundTurretEnemyLv3.hpp"

#include "engine/core/GameObject.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/creeps/Homemissle.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void GroundTurretEnemyLv3::Fire(const PlayerController& mecha) {
  GameObject* launched = BattlePool::Get(ObjTag::homeMissle);
  if (!launched) return;
  const Vector2 from = Muzzle();
  launched->transform().SetPosition(from);
  launched->transform().SetRotation(GetAngleQuaterion(CreepActions::AimPoint(mecha), from));
  launched->SetActive(true);
  if (auto* missile = launched->GetComponent<Homemissle>()) {
    missile->damage = dame;
    // Uses the health left, not maxHealth: a turret worn from 100 down to 40 gives its missile 20.
    missile->health = kMissileHealthShare * health;
  }
}

}  // namespace game
