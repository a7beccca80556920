/*
 * Launches one shot from the muzzle, turned and driven toward the same aim point, so it points the
 * way it flies.
 */
#include "game/creeps/GroundTurretEnemyLv2.hpp"

#include "engine/core/GameObject.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/creeps/GroundTurretBullet.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void GroundTurretEnemyLv2::Fire(const PlayerController& mecha) {
  const Vector2 from = Muzzle();
  GroundTurretBullet* bullet = GroundTurretBullet::Launch(ObjTag::bulletEnemyLv2, from, dame);
  if (!bullet) return;
  const Vector2 target = CreepActions::AimPoint(mecha);
  bullet->transform().SetRotation(GetAngleQuaterion(target, from));
  bullet->isTurret1 = false;
  // Normalizing keeps the speed the same at any distance: an offset of (3, 4) with BulletSpeed 10
  // gives (6, 8).
  const Vector2 velocity = (target - from).Normalized() * data.BulletSpeed;
  bullet->Shoot(velocity.x, velocity.y);
}

}  // namespace game
