/*
 * Moves a knight that patrols around its start and, when the mecha enters the box at posShot,
 * stops, shields itself and strikes. Each CheckPlayer call is one step: look for the mecha, choose
 * the horizontal speed, add gravity, move. The sign of speed is the direction of travel and must
 * agree with the skeleton's flip, so Turn changes both together. isCanAttack is off from the start
 * of an attack until its wait ends, which also keeps the knight standing.
 */
#include "game/creeps/Defender.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
// A knight placed on a floor stands on it from its first step.
constexpr float kSettle = 0.05f;
}  // namespace

void Defender::OnAwake() {
  speed = data.MoveSpeed;
  startPos = transform().position();
  controller = GetComponent<CharacterMover2D>();
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
}

void Defender::OnStart() {
  // Taken again because the knight may be placed after OnAwake, and the patrol reach is measured
  // from here.
  startPos = transform().position();
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (skeleton) skeleton->state().SetAnimation(0, run, true);
  const PlayerController* mecha = playerController.Get();
  const bool toRight = mecha && mecha->transform().position().x > transform().position().x;
  if (skeleton) skeleton->SetFlipX(toRight);
  if (!toRight) speed = -speed;
  // This small drop gives the mover a floor contact before the first step; without it the patrol
  // would take the missing floor for an edge and turn at once.
  if (CharacterMover2D* mover = controller.Get()) mover->Move({0, -kSettle});
}

void Defender::Turn(bool faceRight) {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(faceRight);
  speed = -speed;
}

void Defender::CheckPlayer() {
  if (!isDead) MovingAttack();
}

void Defender::MovingAttack() {
  const PlayerController* mecha = playerController.Get();
  CharacterMover2D* mover = controller.Get();
  if (!mecha || !mover) return;
  const Vector2 at = transform().position();
  isRight = at.x < mecha->transform().position().x;
  const Vector2 centre = posShot ? posShot->transform().position() : at;
  isCheckedPlayer = Physics2D::OverlapBox(centre, boxSize, 0, bufferCollider, playerMask);
  if (isCheckedPlayer == 0) {
    if (isCanAttack) {
      // The contacts are those of the previous Move. At speed -2 the call passes true, so the
      // knight faces +x and the speed becomes 2.
      if (mover->collisions.left || mover->collisions.right || !mover->collisions.below) Turn(speed < 0);
      // Back toward the start once past the patrol's reach; only when heading away, so that it
      // does not turn again every step out there.
      const float away = at.x - startPos.x;
      // With the start at 10 and speed 2, x = 13.1 gives away 3.1 and a product of 6.2, so it
      // turns. On the next step the product is negative and it walks back.
      if (std::fabs(away) > kPatrolReach && away * speed > 0) Turn(speed < 0);
      velocity.x = speed;
    } else {
      velocity.x = 0;
    }
  } else {
    if (isRight && speed < 0) Turn(true);
    if (!isRight && speed > 0) Turn(false);
    if (isCanAttack) Attack();
  }
  // Fall speed is cleared on the floor so that it does not build up, yet the gravity added below
  // still presses down each step and keeps the floor contact.
  if (mover->collisions.below) velocity.y = 0;
  if (mover->collisions.left || mover->collisions.right) velocity.x = 0;
  velocity.y -= kGravity * Time::fixedDeltaTime();
  mover->Move(velocity * Time::fixedDeltaTime());
}

void Defender::Attack() {
  isCanAttack = false;
  isDefense = true;
  velocity.x = 0;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    AnimationState& state = skeleton->state();
    state.SetAnimation(0, defense, false);
    state.AddAnimation(0, attack[0], false, 0);
    state.AddAnimation(0, attack[1], false, 0);
    state.AddAnimation(0, idle, true, 0);
  }
  if (Collider2D* box = attackBox.Get()) {
    const Vector2 local = box->transform().localPosition();
    box->transform().SetLocalPosition({isRight ? attackReach : -attackReach, local.y});
    box->SetEnabled(true);
  }
  // Both timers start together: by default the shield and strike box go after 2.5 s and the next
  // attack is allowed after 3 s, leaving half a second in which hits count.
  Master::WaitAndDo(
      timeWaitDefense,
      [this] {
        if (isDead) return;
        if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, run, true);
        isCanAttack = true;
      },
      this);
  Master::WaitAndDo(
      kShieldSeconds,
      [this] {
        if (AudioSource* source = fxSound.Get(); source && audioAtack) source->PlayOneShot(audioAtack);
        isDefense = false;
        if (Collider2D* box = attackBox.Get()) box->SetEnabled(false);
      },
      this);
}

void Defender::Defense() {
  if (!isCanAttack) return;
  isDefense = true;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, defense, false);
}

void Defender::HitDame(float increaseDame) {
  if (isDefense) return;  // the raised shield takes it all: no number, no experience
  StandardIntake(increaseDame, kHealthBarFade);
}

// Queued strikes are cleared before Enemy::Die, because clearing afterwards could also wipe the
// death animation.
void Defender::Die() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().ClearTracks();
  Enemy::Die();
}

}  // namespace game
