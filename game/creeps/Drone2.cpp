/*
 * Replaces the patrol step with one that first casts a ray to each side, shoots when one meets the
 * player mask and otherwise walks on. Shooting turns isCanAttack off for the reload, and until it
 * is back MovingAttack only holds the idle loop. The shots fly the way speed points, so the drone
 * has to turn before it fires.
 */
#include "game/creeps/Drone2.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/creeps/GroundTurretBullet.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
constexpr int kAttackTrack = 2;
}

// Despite its name this runs from Drone1::OnAwake, when the kind's data row has already been read.
void Drone2::AddMoreOnStart() {
  waitTime = data.ShootDelayTime;
}

void Drone2::PlayLoop(const std::string& animation) {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, animation, true);
}

void Drone2::MovingAttack() {
  if (isDead) return;
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!isCanAttack) {
    if (skeleton) {
      const TrackEntryPtr current = skeleton->state().GetCurrent(0);
      // Started only when another clip is on the track; restarting it every step would hold it at
      // its first frame.
      if (!current || current->animationName() != idle) PlayLoop(idle);
    }
    return;
  }
  const Vector2 origin = centerPoint ? centerPoint->transform().position() : transform().position();
  const bool right = Physics2D::Raycast(origin, {1, 0}, result, data.Range, playerMask) > 0;
  const bool left = !right && Physics2D::Raycast(origin, {-1, 0}, result, data.Range, playerMask) > 0;
  if (right || left) {
    const bool flipped = skeleton && skeleton->flipX();
    // The flipped pose faces +x.
    if (right ? !flipped : flipped) Flip();
    if (isMoving) {
      isMoving = false;
      PlayLoop(idle);
    }
    // Kept so that RoutineDeath can stop the routine, after which isCanAttack stays off.
    ie_Attack = StartRoutine(Shooting());
    return;
  }
  if (!isMoving) {
    isMoving = true;
    PlayLoop(run);
  }
  TurnWhereNeeded();
  Run();
}

Routine Drone2::Shooting() {
  if (!isCanAttack) co_return;
  isCanAttack = false;
  if (AudioSource* source = fxSound.Get(); source && audioAttack) source->PlayOneShot(audioAttack);
  Fire(pos1.Get());
  Fire(pos2.Get());
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    // A track of its own lets the attack clip play along with the idle loop on track 0.
    skeleton->state().SetAnimation(kAttackTrack, attack, false);
    skeleton->state().SetAnimation(0, idle, true);
  }
  co_await Seconds(waitTime);
  isCanAttack = true;
}

// The shots carry dame, which includes the theme bonus, unlike the drone's touch damage.
void Drone2::Fire(const GameObject* muzzle) {
  GroundTurretBullet* bullet = GroundTurretBullet::Launch(
      ObjTag::bulletDrone, muzzle ? muzzle->transform().position() : transform().position(), dame);
  if (bullet) bullet->Shoot(speed < 0 ? -kShotSpeed : kShotSpeed, 0);
}

}  // namespace game
