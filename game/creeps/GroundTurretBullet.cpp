/*
 * Flies a pooled shot until its trigger meets something that matters: ground and kCollisonPlayer
 * only stop it, while the player layer also costs the mecha damage. Both ends go through Impact,
 * which shows the effect and deactivates the shot. The battle-end subscription is held only while
 * the shot is enabled.
 */
#include "game/creeps/GroundTurretBullet.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/AimPoints.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void GroundTurretBullet::OnEnable() {
  onBattleEnd_ = GameManagers::OnPlayerDeath.Subscribe(*this, [this] { gameObject().SetActive(false); });
}

void GroundTurretBullet::OnDisable() {
  onBattleEnd_.Reset();
}

void GroundTurretBullet::Shoot(float x, float y) {
  if (Rigidbody2D* body = rig.Get()) body->SetVelocity({x, y});
}

void GroundTurretBullet::Impact(Vector2 at) {
  if (GameObject* effect =
          BattlePool::Get(isTurret1 ? ObjTag::effectBulletTuret1 : ObjTag::effectBulletTuret2)) {
    effect->transform().SetPosition(at);
    effect->SetActive(true);
  }
  // Deactivating is also what makes OnTriggerEnter2D ignore further contacts of this shot.
  gameObject().SetActive(false);
}

void GroundTurretBullet::OnTriggerEnter2D(Collider2D& other) {
  if (!gameObject().activeInHierarchy()) return;  // one impact per shot
  const int layer = other.gameObject().layer();
  if (layer == Layers::kGround || layer == Layers::kCollisonPlayer) {
    Impact(transform().position());
    return;
  }
  // On other layers, or with no mecha registered, the shot simply flies on.
  if (layer != Layers::kPlayer) return;
  PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
  if (!mecha) return;
  // Picked before TakeDamage, so the point does not depend on what the damage does to the mecha.
  const Vector2 at = AimPoints::RandomHit(*mecha);
  mecha->TakeDamage(damage);
  Impact(at);
}

}  // namespace game
