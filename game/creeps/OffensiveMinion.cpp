/*
 * Runs the minion's step on the ground: CheckPlayer looks for the mecha in a box and goes to Stand
 * or Approach, and both end in Fall, which moves the body by the velocity built up before.
 * Approach sets the horizontal part, then runs or strikes unless a strike is still under way. The
 * sign of speed doubles as the facing, so Turn changes it together with the sprite. The collision
 * flags read in a step come from an earlier move.
 */
#include "game/creeps/OffensiveMinion.hpp"

#include <random>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/frame/Master.hpp"

namespace game {

void OffensiveMinion::OnAwake() {
  speed = data.MoveSpeed;
  controller = GetComponent<CharacterMover2D>();
  if (CharacterMover2D* mover = controller.Get()) mover->collisions.Reset();
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  distanceAcction = 1.5f;
  // Drawn for each minion, so that several chasing one mecha stop at different distances. The
  // largest, 1.3, stays below the striking distance of 1.5.
  distanceAttack =
      std::uniform_real_distribution<float>(kMinKeptDistance, kMaxKeptDistance)(CreepRules::Random());
}

void OffensiveMinion::OnStart() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, run, true);
}

// Called on every step, so it leaves a matching animation alone; setting it again would restart it
// at its first frame.
void OffensiveMinion::PlayLoop(const std::string& animation) {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return;
  const TrackEntryPtr current = skeleton->state().GetCurrent(0);
  if (!current || current->animationName() != animation) skeleton->state().SetAnimation(0, animation, true);
}

void OffensiveMinion::CheckPlayer() {
  const PlayerController* mecha = LiveMecha();
  if (!mecha || isDead) return;
  const Vector2 centre = posShot ? posShot->transform().position() : transform().position();
  isCheckedPlayer = Physics2D::OverlapBox(centre, boxSize, 0, bufferCollider, playerMask);
  if (isCheckedPlayer == 0)
    Stand();
  else
    Approach(*mecha);
}

void OffensiveMinion::Stand() {
  if (isCanAttack) PlayLoop(idle);
  velocity.y -= kGravity * Time::fixedDeltaTime();
  // On the ground the gravity just added is dropped; otherwise it would pile up from step to step
  // and the minion would plunge off the next ledge.
  if (const CharacterMover2D* mover = controller.Get(); mover && mover->collisions.below) {
    velocity.y = 0;
    isJumping = false;
  }
  velocity.x = 0;
  Fall();
}

// Flips the sprite relative to its present state, so speed and sprite must agree beforehand;
// changing one elsewhere would leave the minion running backward.
void OffensiveMinion::Turn() {
  speed = -speed;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(!skeleton->flipX());
}

void OffensiveMinion::Approach(const PlayerController& mecha) {
  const Vector2 target = mecha.transform().position();
  const float dx = target.x - transform().position().x;
  // With a kept distance of 0.5, a mecha at dx 2 is chased toward +x, one at -2 toward -x, and one
  // at 0.3 stops the minion without turning it.
  if (dx > distanceAttack) {
    if (speed < 0) Turn();
    velocity.x = speed;
  } else if (dx < -distanceAttack) {
    if (speed > 0) Turn();
    velocity.x = speed;
  } else {
    velocity.x = 0;
  }
  if (!isWaitAttack) {
    // This is the full distance, height included, while the chase above compares x alone. A minion
    // at its kept distance therefore goes on running in place below a mecha that is too high to
    // strike.
    if (Vector2::Distance(target, transform().position()) > distanceAcction)
      Run();
    else
      Strike();
  }
  velocity.y -= kGravity * Time::fixedDeltaTime();
  Fall();
}

void OffensiveMinion::Run() {
  PlayLoop(run);
  const CharacterMover2D* mover = controller.Get();
  if (!mover) return;
  if (mover->collisions.below) {
    velocity.y = 0;
    isJumping = false;
  }
  if (mover->collisions.left || mover->collisions.right) {
    // Over the wall, once per place it stands at.
    const float x = transform().position().x;
    if (!isJumping && x != oldXAfterJump) {
      isJumping = true;
      oldXAfterJump = x;
      // Against a gravity of 40 this rises about 15 * 15 / 80 = 2.8 units, the limit for walls it
      // can clear.
      velocity.y = kWallJumpSpeed;
    }
    // Keeps pressing toward the wall, even where Approach had stopped it, so that it moves across
    // once it is above the top.
    velocity.x = speed;
  }
}

void OffensiveMinion::Strike() {
  isWaitAttack = true;
  // One index picks animation, sound and lock time together.
  const std::size_t i = static_cast<std::size_t>(CreepRules::Uniform(0, 1));
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, attack[i], false);
  if (AudioSource* source = fxSound.Get(); source && audioAtks[i]) source->PlayOneShot(audioAtks[i]);
  if (Collider2D* box = attackBox.Get()) {
    const Vector2 at = box->transform().localPosition();
    box->transform().SetLocalPosition({speed < 0 ? -attackReach : attackReach, at.y});
    box->SetEnabled(true);
  }
  // The hub keeps the time, so that the lock ends even if the minion goes first.
  Master::WaitAndDo(timeAttack[i], [self = Handle<OffensiveMinion>(this)] {
    if (OffensiveMinion* minion = self.Get()) {
      minion->isWaitAttack = false;
      if (Collider2D* box = minion->attackBox.Get()) box->SetEnabled(false);
    }
  });
}

void OffensiveMinion::Fall() {
  if (CharacterMover2D* mover = controller.Get()) mover->Move(velocity * Time::fixedDeltaTime());
}

}  // namespace game
