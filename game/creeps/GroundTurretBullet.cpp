#include "game/creeps/GroundTurretBullet.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game {

void GroundTurretBullet::OnEnable() {
  onBattleEnd_ = GameManagers::OnPlayerDeath.Subscribe(*this, [this] { gameObject().SetActive(false); });
}

void GroundTurretBullet::OnDisable() { onBattleEnd_.Reset(); }

void GroundTurretBullet::Shoot(float x, float y) {
  if (Rigidbody2D* body = rig.Get()) body->SetVelocity({x, y});
}

void GroundTurretBullet::Impact(Vector2 at) {
  if (ObjectPooling* pool = Master::ObjectPoolingMaster.Get())
    if (GameObject* effect =
            pool->GetPooledObject(isTurret1 ? ObjTag::effectBulletTuret1 : ObjTag::effectBulletTuret2)) {
      effect->transform().SetPosition(at);
      effect->SetActive(true);
    }
  gameObject().SetActive(false);
}

void GroundTurretBullet::OnTriggerEnter2D(Collider2D& other) {
  if (!gameObject().activeInHierarchy()) return;  // one impact per shot
  const int layer = other.gameObject().layer();
  if (layer == Layers::kGround || layer == Layers::kCollisonPlayer) {
    Impact(transform().position());
    return;
  }
  if (layer != Layers::kPlayer) return;
  PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
  if (!mecha) return;
  Vector2 at = mecha->transform().position();
  const int points = std::min(static_cast<int>(mecha->pointHitDames.size()), kHitPoints);
  if (points > 0)
    if (GameObject* point = mecha->pointHitDames[static_cast<std::size_t>(CreepRules::Uniform(0, points - 1))].Get())
      at = point->transform().position();
  mecha->TakeDamage(damage);
  Impact(at);
}

}  // namespace game
