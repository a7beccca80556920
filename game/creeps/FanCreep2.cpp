/*
 * Adds a gun with its own reload to the fan attack. Shoot, run beside each fan attack, starts Gun,
 * which only plays the warning and firing animations and holds isShoot; the ball itself leaves
 * when the animation raises its event and FireBall answers.
 */
#include "game/creeps/FanCreep2.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/creeps/ShieldBorgBullet.hpp"

namespace game {

namespace {
constexpr const char* kBallEvent = "attack";
}

void FanCreep2::OnStart() {
  FanCreep1::OnStart();
  onEvent_ = CreepActions::OnSkeletonEvent(*this, skeletonAnimation.Get(), kBallEvent, [this] { FireBall(); });
  timeDelayShoot = data.ShootDelayTime;
}

void FanCreep2::Shoot() {
  // A fan attack that comes while the gun reloads goes on without a shot; none is queued for
  // later.
  if (!isShoot) StartRoutine(Gun());
}

Routine FanCreep2::Gun() {
  isShoot = true;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->state().SetAnimation(kGunTrack, gunWarning, false);
    skeleton->state().AddAnimation(kGunTrack, gunFire, false, 0);
  }
  co_await Seconds(timeDelayShoot);
  isShoot = false;
}

FanCreep2::Ball FanCreep2::BallOf() const {
  return {AtLevel(data.Damage, "damage"), AtLevel(data.Health, "health"),
          {isRight ? kBallSpeed : -kBallSpeed, 0}};
}

void FanCreep2::FireBall() {
  if (AudioSource* source = fxSound.Get(); source && fanSkillAudio) source->PlayOneShot(fanSkillAudio);
  if (!findedPlayer) return;
  // The facing is read at the event, not when the gun started: facing left gives a velocity of
  // (-3, 0).
  const Ball ball = BallOf();
  ShieldBorgBullet::Fire(posShot ? posShot->transform().position() : transform().position(), ball.damage,
                         ball.health, ball.velocity);
}

}  // namespace game
