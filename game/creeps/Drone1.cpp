/*
 * Walks a ground patrol that advances only while the drone is on screen, and pauses when the
 * patrol limit turns it. Each step goes from CheckPlayer to MovingAttack, which checks for a turn
 * and then moves. The sign of speed is the direction, so turns go through Flip, which reverses it
 * together with the skeleton. A derived drone changes the behaviour through AddMoreOnStart and
 * MovingAttack.
 */
#include "game/creeps/Drone1.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/frame/Master.hpp"

namespace game {

void Drone1::OnAwake() {
  speed = data.MoveSpeed;
  controller = GetComponent<CharacterMover2D>();
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  render = GetComponent<Renderer>();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, run, true);
  AddMoreOnStart();
}

void Drone1::Start() {
  // The level builder places the drone after creating it: its place is known from here on.
  startPos = transform().position();
  // The base Start is still needed: it begins the set-up that fills health and finally sets
  // isCanAttack, without which the drone does not move.
  Enemy::Start();
}

void Drone1::CheckPlayer() {
  const PlayerController* mecha = playerController.Get();
  if (!isDead && mecha && !mecha->isDeath) MovingAttack();
}

void Drone1::MovingAttack() {
  if (!invisibleCamera || isIdle || !isCanAttack) return;
  if (TurnWhereNeeded() && !isIdle) Idle();
  // Run also follows a turn that began a pause, and that step back matters: with the start at 0, x
  // = 3.04 and speed now -0.05, it returns the drone to 2.99. Left at 3.04, it would turn outward
  // again after the pause.
  Run();
}

void Drone1::Flip() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(!skeleton->flipX());
  speed = -speed;
}

bool Drone1::TurnWhereNeeded() {
  if (const CharacterMover2D* mover = controller.Get()) {
    const auto& touching = mover->collisions;
    if (touching.left || touching.right || !touching.below) Flip();
  }
  if (std::abs(transform().position().x - startPos.x) <= kPatrolHalfWidth) return false;
  Flip();
  return true;
}

void Drone1::Run() {
  CharacterMover2D* mover = controller.Get();
  if (!mover) return;
  if (mover->collisions.below) velocity.y = 0;
  if (mover->collisions.left || mover->collisions.right) velocity.x = 0;
  velocity.x = speed;
  velocity.y -= Time::deltaTime();
  // The speed is a distance per step, so the displacement is the velocity itself.
  mover->Move(velocity);
}

void Drone1::Idle() {
  isIdle = true;
  // The hub carries the end of the pause, so it completes whatever becomes of the drone.
  Master::WaitAndDo(kPauseSeconds, [self = Handle<Drone1>(this)] {
    if (Drone1* drone = self.Get()) drone->isIdle = false;
  });
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->state().SetAnimation(0, idle, false);
    skeleton->state().AddAnimation(0, run, true, 0);
  }
}

void Drone1::OnBecameVisible() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetEnabled(true);
  invisibleCamera = true;
}

void Drone1::OnBecameInvisible() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetEnabled(false);
  invisibleCamera = false;
}

void Drone1::OnTriggerStay2D(Collider2D& other) {
  // The table's damage: a touch carries no theme bonus.
  CreepActions::TouchDamage(*this, other, isHitDame, AtLevel(data.Damage, "damage"));
}

void Drone1::HitDame(float increaseDame) {
  // The hurt clip starts before the damage is taken, so on a kill Die clears it and the death
  // animation comes last.
  if (health > 0)
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
      skeleton->state().SetAnimation(0, hitdame, false);
      skeleton->state().AddAnimation(0, run, true, 0);
    }
  StandardIntake(increaseDame, kHealthBarFade);
}

void Drone1::Die() {
  // Clears every track, since a derived drone may have a clip on another track that a death
  // animation on track 0 would not replace.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().ClearTracks();
  Enemy::Die();
}

}  // namespace game
