/*
 * Runs a web through flight, lying and removal. OnEnable starts the flight and its time limit,
 * Shoot gives the speed, and Land stops the web on ground, mecha or timeout. A lying web can be
 * shot away through TakeHit, and touching the mecha makes Hold catch it for a time. Removal goes
 * through Vanish, which also frees the mecha. The waits go through Later, which drops them once
 * the web is hidden or shown anew.
 */
#include "game/creeps/AraneaeBullet.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void AraneaeBullet::Awake() {
  if (!rig) rig = GetComponent<Rigidbody2D>();
  if (!skeleton) skeleton = GetComponent<SkeletonAnimation>();
}

template <typename Action>
void AraneaeBullet::Later(float seconds, Action action) {
  // The hub carries the delays, so that they outlive the spider; each belongs to one showing.
  Master::WaitAndDo(seconds, [self = Handle<AraneaeBullet>(this), showing = showing_, action] {
    AraneaeBullet* web = self.Get();
    // A web removed in showing 4 and reused as showing 5 is active again, yet the old delay
    // carries 4 and does nothing.
    if (web && web->showing_ == showing && web->gameObject().activeInHierarchy()) action(*web);
  });
}

void AraneaeBullet::OnEnable() {
  ++showing_;
  onBattleEnd_ = GameManagers::OnPlayerDeath.Subscribe(*this, [this] { PlayerDeath(); });
  isExplosion = false;
  stateShoot = true;
  Later(kFlightSeconds, [](AraneaeBullet& web) {
    if (web.stateShoot) web.Land();
  });
  player = GameManagers::THIS ? GameManagers::THIS->player : Handle<PlayerController>();
  playerTransform = player ? &player->gameObject() : nullptr;
  if (SkeletonAnimation* body = skeleton.Get()) body->state().SetAnimation(0, bullet, true);
}

void AraneaeBullet::OnDisable() {
  onBattleEnd_.Reset();
}

void AraneaeBullet::Shoot(Vector2 velocity) {
  // Turns the web along its flight: a velocity of (0, 8) gives 90 degrees.
  transform().SetRotation(std::atan2(velocity.y, velocity.x) * Enemy::kRadiansToDegrees);
  if (Rigidbody2D* body = rig.Get()) body->SetVelocity(velocity);
}

void AraneaeBullet::PlayerDeath() {
  Vanish();
}

void AraneaeBullet::Land() {
  if (SkeletonAnimation* body = skeleton.Get()) body->state().SetAnimation(0, explosion, true);
  // The flight timer and later contacts test this flag, so a web lands once per showing.
  stateShoot = false;
  if (Rigidbody2D* body = rig.Get()) body->SetVelocity({});
  Later(kLieSeconds, [](AraneaeBullet& web) {
    if (!web.isExplosion) web.Vanish();
  });
}

void AraneaeBullet::Hold(PlayerController* mecha) {
  if (mecha) player = mecha;
  if (PlayerController* held = player.Get()) held->IdleAnimSpider();
  Later(kHoldSeconds, [](AraneaeBullet& web) {
    if (!web.isExplosion) web.Vanish();
  });
}

void AraneaeBullet::OnTriggerEnter2D(Collider2D& other) {
  if (!gameObject().activeInHierarchy()) return;
  GameObject& object = other.gameObject();
  const int layer = object.layer();
  if ((layer == Layers::kGround || layer == Layers::kCollisonPlayer) && stateShoot) Land();
  if (object.CompareTag(ObjTag::player)) {
    // A web that meets the mecha in flight has to land first, or it would fly on while holding it;
    // one already lying goes straight to Hold.
    if (stateShoot) Land();
    Hold(object.GetComponent<PlayerController>());
  }
  if (layer == Layers::kBulletPlayer || object.CompareTag(ObjTag::bulletPlayer)) TakeHit();
}

void AraneaeBullet::OnTriggerExit2D(Collider2D& other) {
  if (gameObject().activeInHierarchy() && other.gameObject().layer() == Layers::kPlayer) Release();
}

// Only a lying web can be shot, and not by a mecha a push has frozen.
void AraneaeBullet::TakeHit() {
  const PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
  if (stateShoot || health <= 0 || !mecha || mecha->isFrezee) return;
  // With 100 health and a dame of 40, the third hit leaves -20 and removes the web.
  health -= mecha->dame;
  if (health > 0) return;
  if (GameObject* effect = BattlePool::Get(ObjTag::testEffect)) {
    effect->transform().SetPosition(transform().position());
    effect->transform().SetLocalScale({kEffectScale, kEffectScale});
    effect->SetActive(true);
  }
  isExplosion = true;
  Vanish();
}

void AraneaeBullet::Release() {
  if (PlayerController* held = player.Get()) held->OutSpider();
}

// Whatever takes the web off the field lets the mecha go.
void AraneaeBullet::Vanish() {
  // Hidden first, so that an exit trigger raised by the hiding finds the web inactive and does not
  // release the mecha a second time.
  gameObject().SetActive(false);
  Release();
}

}  // namespace game
