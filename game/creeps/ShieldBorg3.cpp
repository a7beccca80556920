/*
 * Fires the gunner's ball toward the side it faces, then keeps the gun shut until the shoot delay
 * has passed.
 */
#include "game/creeps/ShieldBorg3.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "game/creeps/ShieldBorgBullet.hpp"
#include "game/frame/Master.hpp"

namespace game {

void ShieldBorg3::Shoot() {
  if (!isCanShoot || !isCanAttack) return;
  isCanShoot = false;
  PlayOnce(shootAudio);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    skeleton->state().SetAnimation(1, isRight ? gunFireRight : gunFireLeft, false);
  // The ball carries the table's damage, without the theme bonus.
  if (findedPlayer && playerController)
    ShieldBorgBullet::Fire(posShot ? posShot->transform().position() : transform().position(),
                           AtLevel(data.Damage, "damage"), AtLevel(data.Health, "health"),
                           {Side() * kBallSpeed, 0});
  // The gun was shut before the ball was made, so a call that finds no mecha still waits out the
  // full delay.
  Master::WaitAndDo(data.ShootDelayTime, [this] { isCanShoot = true; }, this);
}

}  // namespace game
