/*
 * Gives this twin its attacks: the shared melee routine and a volley of aimed meteorites from the
 * pair's pool. The volley raises isUseAnimRangeAttack while it runs, turns and aims afresh for
 * each throw, and ends in CheckSwapShift, which either joins a waiting swap or returns to idle.
 */
#include "game/bosses/dra_exa/BossDraController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/bosses/BossHit.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/dra_exa/BossDraExaController.hpp"
#include "game/bosses/dra_exa/Meteorite_Pool.hpp"

namespace game {

const HitRuleTable& BossDraController::HitTable() const {
  static const HitRuleTable table = BossHit::Weighted(2, 5, 2.5f, 4);
  return table;
}

void BossDraController::OnEnable() {
  BossController::OnEnable();
  // Set again on each enable, because a finished swap leaves the side reversed.
  isLeftPosition = true;
}

void BossDraController::Use_Skill_MeleeAttack() {
  StartAction(Melee(1, true));
}

void BossDraController::Use_Skill_RangeAttack() {
  StartAction(Volley());
}

Routine BossDraController::Volley() {
  FindTarget();
  ClearAnim();
  animCur = animRangeAttack_Ready;
  damage = bossDraExaLevel.draRangeAttackDamage;
  // Refilled at the start, but Update does not count it down during the volley, so the full
  // cooldown still follows the last throw.
  timeDelaySkill_RangeAttack = timeCoolDown_Skill_RangeAttack;
  isUseAnimRangeAttack = true;
  PlayLoop(0, animMix);
  Play(ac_DE_Roar);
  co_await PlayOnce(1, animRangeAttack_Ready);
  FindTarget();
  for (int i = 0; i < kThrows; ++i) {
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
      skeleton->state().SetAnimation(1, animRangeAttack_Loop, false);
    co_await Seconds(timeDelayFire);
    FindTarget();
    Fire();
    // Both waits together make one spacing: a spacing of 1 with a delay of 0.3 waits 0.3 before
    // the shot and 0.7 after it. The delay should not exceed the spacing.
    co_await Seconds(kThrowSpacing - timeDelayFire);
  }
  co_await PlayOnce(1, animRangeAttack_End);
  isUseAnimRangeAttack = false;
  CheckSwapShift();
}

void BossDraController::Fire() {
  Play(ac_fire_ball);
  // Only the x of the aim varies, and the arc is then solved for that shifted point, so throws
  // land around the mecha.
  const Vector2 aim = target + Vector2{BossRules::Uniform(-kAimSpread, kAimSpread), 0};
  const GameObject* muzzle = posFire.Get();
  const Vector2 origin = muzzle ? muzzle->transform().position() : transform().position();
  velocity = GetProjectilVelocity(aim, origin);
  const BossDraExaController* pair = BossDraExaController::THIS.Get();
  if (!pair || !pair->m_Meteorite_Pool) return;
  Meteorite_Object* meteorite =
      pair->m_Meteorite_Pool->Pop(Bullet_Infor{origin, bossDraExaLevel.draRangeAttackDamage});
  // The arc was solved from the same origin that the pop receives; changing one without the other
  // would shift where the meteorite lands.
  if (Rigidbody2D* body = meteorite->rigidbody2D.Get()) body->SetVelocity(velocity);
}

}  // namespace game
