/*
 * Drives a turret from CheckPlayer: a call that finds the mecha in the circle turns the gun bone
 * to it and, when isCanAttack is up, starts AttackRoutine. The routine plays the warning, then one
 * attack animation per shot. The shots themselves come from the animation's event, which OnAwake
 * wires to Fire of the deriving class. isCanAttack stays down from the warning to the end of the
 * reload, so attacks do not overlap.
 */
#include "game/creeps/AimingTurret.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"

namespace game {

namespace {
constexpr const char* kShotEvent = "attack";
}

void AimingTurret::OnAwake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) bone = skeleton->FindBone(boneName);
  onEvent_ = CreepActions::OnSkeletonEvent(*this, skeletonAnimation.Get(), kShotEvent, [this] { OnShotEvent(); });
}

Vector2 AimingTurret::Muzzle() const {
  return posShot ? posShot->transform().position() : transform().position();
}

void AimingTurret::CheckPlayer() {
  const PlayerController* mecha = playerController.Get();
  if (!mecha || mecha->isDeath) return;
  isCheckedPlayer = Physics2D::OverlapCircle(transform().position(), SenseRadius(), result, playerMask);
  if (isCheckedPlayer == 0) return;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get(); skeleton && bone)
    skeleton->SetBoneWorldPosition(*bone, CreepActions::AimPoint(*mecha));
  if (isCanAttack) ie_Attack = StartRoutine(AttackRoutine());
}

Routine AimingTurret::AttackRoutine() {
  isCanAttack = false;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    TrackEntryPtr warned = skeleton->state().SetAnimation(0, warning, false);
    co_await WaitForComplete(warned);
  }
  const float reload = data.ShootDelayTime;
  // isDead is read again before each shot, so a turret killed during the first of three shots
  // starts no second.
  for (int shots = 0; shots < ShotsPerAttack() && !isDead; ++shots) {
    if (AudioSource* source = fxSound.Get(); source && audioAttack) source->PlayOneShot(audioAttack);
    // Looked up again after each wait, because the skeleton may be gone by then; leaving the loop
    // still leads to the reload.
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (!skeleton) break;
    TrackEntryPtr fired = skeleton->state().SetAnimation(0, attack, false);
    co_await WaitForComplete(fired);
  }
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, idle, true);
  co_await CreepActions::CountDownFrames(reload);
  isCanAttack = true;
}

void AimingTurret::OnShotEvent() {
  if (const PlayerController* mecha = playerController.Get()) Fire(*mecha);
}

}  // namespace game
