/*
 * Runs the roller as a small state machine stepped by CheckPlayer. Idle queues the wait and moves
 * on to None, which does nothing until the delayed call sets attack; Roll then moves the creep
 * each step until TurnBack makes it idle again. isCanHitDame links the two kinds of damage: while
 * it is true hits are taken, while it is false contact hurts the mecha.
 */
#include "game/creeps/Atelerax.hpp"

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
#include "game/frame/ObjTag.hpp"

namespace game {

void Atelerax::OnAwake() {
  isCanHitDame = true;
  isCanAtk = true;
  stateEnemy = StateEnemy::idle;
  speed = data.MoveSpeed;
  controller = GetComponent<CharacterMover2D>();
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  SetHeading(true);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, run, true);
}

// The heading mirrors the roller, its probes with it.
void Atelerax::SetHeading(bool right) {
  isMoveRight = right;
  const Vector2 scale = transform().localScale();
  // Taking the magnitude first makes the result depend on the heading alone, not on the sign
  // already there: -0.7 becomes 0.7 for a heading to the right.
  transform().SetLocalScale({right ? std::fabs(scale.x) : -std::fabs(scale.x), scale.y});
}

void Atelerax::CheckPlayer() {
  if (!LiveMecha() || isDead) return;
  auto probe = [this](const Handle<GameObject>& point) {
    const Vector2 at = point ? point->transform().position() : transform().position();
    return Physics2D::OverlapCircle(at, kProbeRadius, result, groundMask);
  };
  // Counts of colliders found, at most 2, the size of result. They are refreshed before the state
  // is handled because Roll reads them in this same step.
  isGrounded = probe(groundCheck);
  isLeftRightCollision = probe(directionCheck);
  switch (stateEnemy) {
    case StateEnemy::idle:
      // Leaving idle at once keeps the following steps from queuing the wait and the animations
      // again.
      stateEnemy = StateEnemy::None;
      if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        skeleton->state().SetAnimation(0, idle, false);
        skeleton->state().AddAnimation(0, readyAttack, false, 0);
        skeleton->state().AddAnimation(0, attack, true, 0);
      }
      Master::WaitAndDo(
          kWaitSeconds,
          [this] {
            if (AudioSource* source = fxSound.Get(); source && audioAttack) source->PlayOneShot(audioAttack);
            stateEnemy = StateEnemy::attack;
            isCanHitDame = false;
          },
          this);
      break;
    case StateEnemy::attack:
      Roll();
      break;
    case StateEnemy::None:
      break;
  }
}

void Atelerax::Roll() {
  // On the ground the fall is dropped first, so y is a single step's push downward, -0.02 with a
  // step of 0.02 s, instead of growing from step to step.
  if (isGrounded > 0) velocity.y = 0;
  const float step = Time::fixedDeltaTime();
  velocity.x = speed * step;
  velocity.y -= step;
  // Along its heading; the mover keeps it on the ground rather than sinking into it.
  const Vector2 displacement{isMoveRight ? velocity.x : -velocity.x, velocity.y};
  if (CharacterMover2D* mover = controller.Get())
    mover->Move(displacement);
  else
    transform().SetPosition(transform().position() + displacement);
  // Either probe ends the roll: something ahead or nothing below. Both readings date from before
  // this step's move.
  if (isLeftRightCollision > 0 || isGrounded == 0) TurnBack();
}

void Atelerax::TurnBack() {
  SetHeading(!isMoveRight);
  stateEnemy = StateEnemy::idle;
  isCanHitDame = true;
}

void Atelerax::HitDame(float increaseDame) {
  if (health <= 0 || !isCanHitDame) return;  // rolling: no number, no experience
  StandardIntake(increaseDame);
}

void Atelerax::OnTriggerStay2D(Collider2D& other) {
  if (isCanHitDame || !isCanAtk || !other.gameObject().CompareTag(ObjTag::player)) return;
  PlayerController* mecha = playerController.Get();
  if (!mecha) return;
  // A trigger reports a stay again and again during contact, so this flag limits the damage to one
  // hit per ShootDelayTime.
  isCanAtk = false;
  mecha->TakeDamage(dame);
  Master::WaitAndDo(data.ShootDelayTime, [this] { isCanAtk = true; }, this);
}

}  // namespace game
