#include "game/bosses/steel_storm/BrokenPlatformController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void BrokenPlatformController::OnEnable() {
  SetAlpha(1);
  // A platform hidden by a skill while it broke comes back whole: its break routine is gone.
  if (started_) Idle();
}

void BrokenPlatformController::Start() {
  started_ = true;
  Idle();
}

void BrokenPlatformController::SetAlpha(float alpha) {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetColor({1, 1, 1, alpha});
}

void BrokenPlatformController::Idle() {
  if (BoxCollider2D* box = boxCollider2D.Get()) box->SetEnabled(true);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animIdle, true);
  }
}

void BrokenPlatformController::OnCollisionEnter2D(const Collision2D& collision) {
  if (collision.collider && collision.collider->gameObject().CompareTag(ObjTag::player))
    StartAttack(timeBreak);
}

// The mecha stands on the platform by its rays, a skin's width above it: a thin sensor on top
// tells the landing. A broken platform has nothing to land on.
void BrokenPlatformController::OnTriggerEnter2D(Collider2D& other) {
  const BoxCollider2D* box = boxCollider2D.Get();
  if (box && box->enabled() && other.gameObject().CompareTag(ObjTag::player)) StartAttack(timeBreak);
}

void BrokenPlatformController::StartAttack(float timeAttack) {
  StopAttack();
  break_ = StartRoutine(Delay_Attack(timeAttack));
}

void BrokenPlatformController::StopAttack() {
  if (break_) StopRoutine(break_);
}

Routine BrokenPlatformController::Delay_Attack(float timeAttack) {
  co_await Seconds(timeAttack);
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (BoxCollider2D* box = boxCollider2D.Get()) box->SetEnabled(false);
  if (skeleton) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animBreak, false);
  }
  co_await Seconds(timeDelayAppear);
  Idle();
  float alpha = 0;
  SetAlpha(alpha);
  while (alpha < 1) {
    co_await NextFixedStep();
    alpha += kFadeStep;
    SetAlpha(alpha);
    co_await NextFrame();
  }
  SetAlpha(1);
  break_ = {};
}

void BrokenPlatformController::OnDisable() {
  break_ = {};
}

}  // namespace game
