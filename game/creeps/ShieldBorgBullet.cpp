/*
 * Flies a pooled ball from launch to burst. Fire places and shows the object, which lets OnEnable
 * reset its look and take the current mecha, and then sets damage, health and speed. From there
 * the triggers decide: a contact ends in Burst, or a tagged shot wears the health down in Intake.
 * Both endings share isExplosion and the delayed return to the pool.
 */
#include "game/creeps/ShieldBorgBullet.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

ShieldBorgBullet* ShieldBorgBullet::Fire(Vector2 at, float damage, float health, Vector2 velocity) {
  GameObject* object = BattlePool::Get(ObjTag::electricBullet);
  if (!object) return nullptr;
  object->transform().SetPosition(at);
  object->SetActive(true);
  auto* ball = object->GetComponent<ShieldBorgBullet>();
  if (!ball) return nullptr;
  ball->damage = damage;
  ball->health = health;
  ball->isExplosion = false;
  ball->Shoot(velocity.x, velocity.y);
  return ball;
}

void ShieldBorgBullet::Awake() {
  if (!skeleton) skeleton = GetComponent<SkeletonAnimation>();
  if (!rig) rig = GetComponent<Rigidbody2D>();
}

void ShieldBorgBullet::OnEnable() {
  isExplosion = false;  // a reused ball that burst last time flies whole again
  if (SkeletonAnimation* look = skeleton.Get()) look->state().SetAnimation(0, shoot, true);
  player = GameManagers::THIS ? GameManagers::THIS->player : Handle<PlayerController>();
  onBattleEnd_ = GameManagers::OnPlayerDeath.Subscribe(*this, [this] { gameObject().SetActive(false); });
}

void ShieldBorgBullet::OnDisable() {
  onBattleEnd_.Reset();
}

void ShieldBorgBullet::Shoot(float x, float y) {
  if (Rigidbody2D* body = rig.Get()) body->SetVelocity({x, y});
}

void ShieldBorgBullet::HideAfterUnlessPlayerDead(float seconds) {
  // A ball whose mecha died stays until the battle's end hides it.
  const PlayerController* mecha = player.Get();
  // An empty handle counts like a dead mecha here: no timer is started.
  if (mecha && !mecha->isDeath) BattlePool::HideAfter(*this, seconds);
}

bool ShieldBorgBullet::Burst() {
  // The first contact wins. A ball that met the ground and then touches the mecha gets false here,
  // so it deals no damage.
  if (isExplosion) return false;
  isExplosion = true;
  if (SkeletonAnimation* look = skeleton.Get()) look->state().SetAnimation(0, explosion, false);
  HideAfterUnlessPlayerDead(kBurstSeconds);
  return true;
}

void ShieldBorgBullet::Intake() {
  PlayerController* mecha = player.Get();
  if (health <= 0 || !mecha) return;
  // With health 5 and dame 2 the ball goes to 3, 1 and -1, so the third shot breaks it.
  health -= mecha->dame;
  if (health > 0) return;
  // Set here as well so that a broken ball touching the mecha before it hides does no harm.
  isExplosion = true;
  if (SkeletonAnimation* look = skeleton.Get()) look->state().SetAnimation(0, explosion, false);
  HideAfterUnlessPlayerDead(kBreakSeconds);
}

void ShieldBorgBullet::OnTriggerEnter2D(Collider2D& other) {
  GameObject& touched = other.gameObject();
  const int layer = touched.layer();
  if (layer == Layers::kGround || layer == Layers::kCollisonPlayer || layer == Layers::kBulletPlayer) {
    Burst();
  } else if (layer == Layers::kPlayer) {
    if (Burst())
      if (PlayerController* mecha = player.Get()) mecha->TakeDamage(damage);
  } else if (touched.CompareTag(ObjTag::bulletPlayer)) {
    // Reached only by tagged shots outside the layers tested above. The shot is used up even when
    // the ball has no health left.
    touched.SetActive(false);
    Intake();
  }
}

}  // namespace game
