/*
 * Adds a bash and a shot to the shield guard. CheckPlayer first turns toward the mecha, then casts
 * a ray along the facing side: within data.Range it bashes, and further out, up to kShotReach, it
 * shoots. Turn and bash are routines that share isCanAttack as their lock, so they don't overlap.
 * Idle loops run on track 0 and actions on the track above.
 */
#include "game/creeps/ShieldBorg2.hpp"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"

namespace game {

namespace {
constexpr int kActionTrack = 1;
}

// The reach follows from the animation now on the action track, so the shield goes out and back
// without a state of its own. With Range 2 and offset 0.75 it is 1.25, which puts the shield 2
// from the body; a Range below the offset gives 0.
float ShieldBorg2::ShieldReach() {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton) return 0;
  const TrackEntryPtr entry = skeleton->state().GetCurrent(kActionTrack);
  if (!entry || entry->animationName() != (isRight ? attackRight : attackLeft)) return 0;
  return std::max(0.0f, data.Range - shieldOffset);
}

void ShieldBorg2::CheckPlayer() {
  PlaceShield();
  const PlayerController* mecha = LiveMecha();
  if (!findedPlayer || !isCanAttack || !mecha) return;
  const bool right = transform().position().x < mecha->transform().position().x;
  // The turn clears isCanAttack at once, so nothing else starts in this step.
  if (right != isRight) StartRoutine(TurnRoutine());
  if (!isCanAttack) return;
  const Vector2 origin = posShot ? posShot->transform().position() : transform().position();
  const Vector2 direction{Side(), 0};
  isCheckedPlayer = Physics2D::Raycast(origin, direction, result, data.Range, playerMask);
  if (isCheckedPlayer > 0) {
    ie_Attack = StartRoutine(BashRoutine());
    return;
  }
  if (Physics2D::Raycast(origin, direction, result, kShotReach, playerMask) > 0) Shoot();
}

Routine ShieldBorg2::TurnRoutine() {
  isCanAttack = false;
  const bool toRight = !isRight;
  if (toRight) isCanShoot = false;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    TrackEntryPtr turn = skeleton->state().SetAnimation(kActionTrack, toRight ? leftToRight : rightToLeft, false);
    turn->timeScale = kTurnSpeed;
    const Until turned = WaitForComplete(turn);
    co_await turned;
  }
  // Fetched again, because the skeleton may have gone while the routine was waiting.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->state().ClearTrack(0);
    skeleton->state().SetAnimation(0, toRight ? idleRight : idleLeft, true);
  }
  // The side changes after the turn has played, so until then PlaceShield keeps the shield on the
  // old side.
  isRight = toRight;
  if (toRight) isCanShoot = true;
  isCanAttack = true;
}

Routine ShieldBorg2::BashRoutine() {
  if (!isCanAttack) co_return;
  isCanAttack = false;
  PlayOnce(rotateAudio);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    const Until warned = WaitForComplete(
        skeleton->state().SetAnimation(kActionTrack, isRight ? warningRight : warningLeft, false));
    co_await warned;
  }
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    AnimationState& state = skeleton->state();
    state.SetAnimation(kActionTrack, isRight ? attackRight : attackLeft, false);
    // Queued behind the attack: once this empty entry takes over, ShieldReach finds another name
    // and the shield returns to its rest.
    state.AddEmptyAnimation(kActionTrack, kBashMix, kBashHoldSeconds);
    state.AddAnimation(kActionTrack, isRight ? backAttackRight : backAttackLeft, false, 0);
    state.AddAnimation(kActionTrack, isRight ? idleRight : idleLeft, true, 0);
  }
  // The lock runs on its own time, not on the end of the queued animations, so it also ends
  // without a skeleton.
  co_await Seconds(kBashLockSeconds);
  isCanAttack = true;
}

}  // namespace game
