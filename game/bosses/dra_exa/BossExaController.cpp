/*
 * Gives Exa her two attacks and her own reaction to Dra's meteorites. The laser is one routine
 * that plays the ready animation, grows the beam step by step until its trigger reports a touch,
 * then fades it and plays the end animation. It shares isCollision and isPlayer with the laser
 * controller, whose trigger callbacks set them.
 */
#include "game/bosses/dra_exa/BossExaController.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/bosses/dra_exa/BossDraExaController.hpp"
#include "game/bosses/dra_exa/BossExa_LaserController.hpp"
#include "game/bosses/dra_exa/MeteoriteController.hpp"

namespace game {

const HitRuleTable& BossExaController::HitTable() const {
  return HitRuleTable::Standard();
}

void BossExaController::OnEnable() {
  BossController::OnEnable();
  isLeftPosition = false;
  if (BossExa_LaserController* laser = laserController.Get()) laser->SetWidth(0);
}

void BossExaController::OnTriggerEnter2D(Collider2D& other) {
  const GameObject& hit = other.gameObject();
  if (hit.CompareTag(MeteoriteController::kTag) && hit.layer() != Layers::kBulletPlayer) {
    // Dra's meteorite: the pair takes Dra's current damage, without a number.
    const BossDraExaController* pair = BossDraExaController::THIS.Get();
    if (!pair || pair->isDead || pair->isPlayerDead || isAppear) return;
    if (const BossController* dra = bossOther.Get()) Damage(dra->damage);
    // Returning here keeps the meteorite away from the base class's hit handling.
    return;
  }
  BossController::OnTriggerEnter2D(other);
}

void BossExaController::Use_Skill_MeleeAttack() {
  StartAction(Melee(0, false));
}

void BossExaController::Use_Skill_RangeAttack() {
  StartAction(Laser());
}

Routine BossExaController::Laser() {
  timeDelaySkill_RangeAttack = timeCoolDown_Skill_RangeAttack;
  animCur = animRangeAttack_Ready;
  FindTarget();
  ClearAnim();
  isUseAnimRangeAttack = true;
  // Set before the beam grows, because the laser's trigger reads this field at the moment of
  // touch.
  damage = bossDraExaLevel.exaRangeAttackDamage;
  Play(ac_DE_Roar);
  PlayLoop(0, animMix);
  co_await PlayOnce(1, animRangeAttack_Ready);
  FindTarget();
  Play(ac_shoot_laser);
  PlayLoop(1, animRangeAttack_Loop);
  BossExa_LaserController* laser = laserController.Get();
  if (laser) {
    laser->SetWidth(1);
    laser->isPlayer = false;
    laser->transform().SetLocalRotation(isFacingRight ? 180.0f : 0.0f);
    laser->transform().SetLocalPosition(isFacingRight ? kFireRight : kFireLeft);
    float w = 0;
    laser->isCollision = false;
    laser->LightingLaser();
    // Growth also ends when isUseAnimRangeAttack is cleared from outside this routine, so a beam
    // that touches nothing can still be stopped.
    while (!laser->isCollision && isUseAnimRangeAttack) {
      // Half the growth is added on each side of the wait: at speedLaser 3 that is 0.06 twice, or
      // 0.12 per fixed step, applied to sprite and trigger once.
      w += speedLaser * kGrowthPerHalfStep;
      co_await NextFixedStep();
      w += speedLaser * kGrowthPerHalfStep;
      laser->SetWidth(w);
    }
    // A beam that met the mecha gets its final width from the distance to the target: from x 34 to
    // a target at x 24 it is 10 * 1.47 = 14.7.
    if (laser->isPlayer) {
      const GameObject* origin = posFire.Get();
      const float from = origin ? origin->transform().position().x : transform().position().x;
      laser->SetWidth(std::fabs(from - target.x) * kReachToMecha);
    }
    laser->StopLighting();
  }
  Play(ac_laser_hit);
  co_await PlayOnce(1, animRangeAttack_End);
  isUseAnimRangeAttack = false;
  CheckSwapShift();
}

}  // namespace game
