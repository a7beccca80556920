/*
 * Runs a bomb from its waking to its return. Enabling starts the spin and the Fly routine;
 * touching the ground layer raises isBomb and swaps Fly for Explode, which plays the blast, pops a
 * fire and gives the bomb back. Both routines share the one handle routine_, and the spin is a
 * tween targeted at this component so that it can be killed by that target.
 */
#include "game/bosses/fire_bringer/BossFireBirnger_Bomb_Controller.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozManager.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Bomb_Pool.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Fire_Pool.hpp"

namespace game {

float BossFireBirnger_Bomb_Controller::damage() const {
  return bomb_Object ? bomb_Object->damage : 0;
}

void BossFireBirnger_Bomb_Controller::OnEnable() {
  // A reused bomb still has its height frozen by its last explosion, so this must be lifted before
  // it can fly.
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetConstraints(kConstraintsNone);
  Tweens::Rotate(transform(), 360, kSpinSeconds, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart)
      .SetTarget(*this);
  isBomb = false;
  Restart(Fly());
}

void BossFireBirnger_Bomb_Controller::OnDisable() {
  // The spin loops without end and would go on after the bomb is put away.
  Tweens::Kill(*this);
  routine_ = {};
}

void BossFireBirnger_Bomb_Controller::Restart(Routine routine) {
  // If the bomb lands before Fly has resumed, a Fly left running would clear isBomb and play the
  // flight over the blast.
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(std::move(routine));
}

Routine BossFireBirnger_Bomb_Controller::Fly() {
  co_await NextFrame();
  isBomb = false;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animBomb_Fly, true);
  }
  animCur = animBomb_Fly;
}

void BossFireBirnger_Bomb_Controller::OnTriggerEnter2D(Collider2D& other) {
  if (isBomb || other.gameObject().layer() != Layers::kGround) return;
  isBomb = true;
  if (auto* body = GetComponent<Rigidbody2D>()) {
    body->SetVelocity({});
    body->SetConstraints(kFreezePositionY);
  }
  Restart(Explode());
}

Routine BossFireBirnger_Bomb_Controller::Explode() {
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetConstraints(kFreezePositionY);
  // The explosion stands on the arena floor, whatever it touched.
  const BossVuvuRurovozManager* manager = BossVuvuRurovozManager::THIS.Get();
  const GameObject* floor = manager ? manager->posDefault.Get() : nullptr;
  if (floor) transform().SetPosition({transform().position().x, floor->transform().position().y});
  // The spin must end before the rotation is reset, or it would turn the bomb again during the
  // blast.
  Tweens::Kill(*this);
  transform().SetRotation(0);
  animCur = animBomb_Explosion;
  SoundBossManager::Play(ac_BompExplore);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    const Until done = WaitForComplete(skeleton->state().SetAnimation(0, animBomb_Explosion, false));
    co_await done;
  }
  if (manager && manager->m_Fire_Pool) manager->m_Fire_Pool->Pop(FireInfor{transform().position(), damage()});
  co_await NextFixedStep();
  routine_ = {};
  ReturntoPool();
}

void BossFireBirnger_Bomb_Controller::ReturntoPool() {
  if (bomb_Object)
    bomb_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game
