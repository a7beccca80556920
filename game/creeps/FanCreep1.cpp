#include "game/creeps/FanCreep1.hpp"

#include <algorithm>
#include <random>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tween/TweenPath.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

void FanCreep1::OnAwake() {
  isRight = false;
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, idle, true);
}

void FanCreep1::Start() {
  // The level builder places the creep after creating it: its place is known from here on.
  rayOrigin = centerPoint ? centerPoint->transform().position() : transform().position();
  Enemy::Start();
}

void FanCreep1::OnStart() {
  // Creeps of one kind drift apart along their paths.
  if (TweenPath* path = GetComponent<TweenPath>())
    path->SetTimeScale(std::uniform_real_distribution<float>(kMinPathSpeed, kMaxPathSpeed)(CreepRules::Random()));
}

void FanCreep1::CheckPlayer() {
  const PlayerController* mecha = playerController.Get();
  if (!findedPlayer || isDead || !isCanAttack || !mecha) return;
  const bool towardRight = transform().position().x < mecha->transform().position().x;
  isCheckedPlayer = Physics2D::Raycast(rayOrigin, {towardRight ? 1.0f : -1.0f, 0}, result, data.Range, playerMask);
  if (isRight != towardRight) {
    isRight = towardRight;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(isRight);
  }
  if (isCheckedPlayer == 0) return;
  ie_Attack = StartRoutine(FanAttack());
  Shoot();
}

Routine FanCreep1::FanAttack() {
  isCanAttack = false;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    TrackEntryPtr warned = skeleton->state().SetAnimation(kWarningTrack, warning, false);
    co_await WaitForComplete(warned);
  }
  if (AudioSource* source = fxSound.Get(); source && fanSkillAudio) source->PlayOneShot(fanSkillAudio);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    TrackEntryPtr fan = skeleton->state().SetAnimation(0, fanPush, true);
    // Queued behind the fan's current loop: the rest of the 2 s is its delay.
    skeleton->state().AddAnimation(0, idle, true, std::max(0.0f, kFanSeconds - fan->animationDuration()));
  }
  co_await Seconds(kRearmSeconds);
  isCanAttack = true;
}

void FanCreep1::OnTriggerStay2D(Collider2D& other) {
  CreepActions::TouchDamage(*this, other, isHitDame, dame);
}

void FanCreep1::Die() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().ClearTracks();
  Enemy::Die();
}

void FanCreep1::OnDisable() {
  // A dead fan blows no more: its death clears the wind on the mecha on the field.
  if (isDead)
    if (PlayerController* mecha = CreepActions::MechaOnField()) mecha->isFancreepAttack = 0;
  Enemy::OnDisable();
}

}  // namespace game
