/*
 * Steers an armed missile toward the mecha and turns contact into a blast. Arming comes from
 * outside through boolAttack, and until then FixedUpdate leaves the body alone. Contacts and the
 * mecha's death lead to ReturnToPool, which starts Explode once; when the blast animation is over,
 * the missile goes back to its pool, or is just switched off if it has none.
 */
#include "game/bosses/boss_room/BossObject_HomeMissileController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/boss_room/BossObject_HomeMisillePool.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
constexpr const char* kMissileTag = "BossObject_HomeMissile";
}

void Varkon::BossObject_HomeMisilleObject::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  spriteRenderer = object->GetComponent<Renderer>();
  controller = object->GetComponent<BossObject_HomeMissileController>();
  // The link back lets the missile return itself to the pool when its blast is over.
  if (BossObject_HomeMissileController* missile = controller.Get()) missile->bulletPoolObject = this;
}

void BossObject_HomeMissileController::OnEnable() {
  boolAttack = false;
  currentStatus = Status::None;
  explode_ = {};
  if (const BossRoomController* room = BossRoomController::THIS.Get(); room && room->bossRoomData)
    damage = BossRoomParts::DamageAtLevel(room->bossRoomData->bossObject_RocketGun.listDamageLevels,
                                          "missile damage");
  // The room has no sorting layers: the flying missile draws over the room, its blast under it.
  if (auto* look = GetComponent<Renderer>()) look->sortingOrder = kFlyingOrder;
}

void BossObject_HomeMissileController::SetAnimation_Idle() {
  // A repeated call must not restart the loop from its first frame.
  if (currentStatus == Status::Idle) return;
  currentStatus = Status::Idle;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, animIdle, true);
}

void BossObject_HomeMissileController::FixedUpdate() {
  if (!boolAttack) return;
  const PlayerController* mecha = BossRoomParts::Mecha();
  if (!mecha || mecha->isDeath) {
    ReturnToPool();
    return;
  }
  auto* body = GetComponent<Rigidbody2D>();
  if (!body) return;
  const Vector2 away = (transform().position() - mecha->transform().position()).Normalized();
  // The missile's nose points along its negative x axis.
  const Vector2 nose = transform().right() * -1.0f;
  // The cross product is the sine of the angle off course. With the nose at (-1, 0) and the mecha
  // straight above, away is (0, -1) and the product -1, so it turns clockwise at the full 200
  // degrees a second. Flying straight at him gives 0.
  body->SetAngularVelocity((away.x * nose.y - away.y * nose.x) * rotatingSpeed);
  body->SetVelocity(nose * speed);
}

void BossObject_HomeMissileController::OnTriggerEnter2D(Collider2D& other) {
  GameObject& hit = other.gameObject();
  if (hit.CompareTag(kMissileTag)) ReturnToPool();
  if (hit.CompareTag(ObjTag::player)) {
    if (PlayerController* mecha = BossRoomParts::Mecha()) mecha->TakeDamage(damage);
    ReturnToPool();
  }
  if (hit.layer() == Layers::kBulletPlayer) ReturnToPool();
}

void BossObject_HomeMissileController::ReturnToPool() {
  // One contact can pass several of the tests above, and more can follow during the blast; a
  // running explosion is not started again.
  if (explode_) return;
  explode_ = StartRoutine(Explode());
}

Routine BossObject_HomeMissileController::Explode() {
  // Disarming comes first, or FixedUpdate would give the body its speed back during the blast.
  boolAttack = false;
  if (auto* look = GetComponent<Renderer>()) look->sortingOrder = kExplodingOrder;
  if (auto* body = GetComponent<Rigidbody2D>()) {
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    body->SetGravityScale(0);
  }
  SoundBossManager::Play(ac_miss_Explosion);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    currentStatus = Status::Attack;
    const Until blast = WaitForComplete(skeleton->state().SetAnimation(0, animAtk, false));
    co_await blast;
  }
  explode_ = {};
  if (bulletPoolObject)
    bulletPoolObject->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game
