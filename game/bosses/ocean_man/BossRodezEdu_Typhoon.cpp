/*
 * Switches between a pull and a damage tick that share one routine handle, so starting either
 * stops the other. The pull begins with the spin and works at any distance; entering the area
 * starts the tick, and leaving it brings the pull back while the boss's isUseAnim_OceanTyphoon is
 * set.
 */
#include "game/bosses/ocean_man/BossRodezEdu_Typhoon.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
PlayerController* Mecha() {
  return GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
}
}  // namespace

void BossRodezEdu_Typhoon::Restart(Routine routine) {
  if (coDelay_) StopRoutine(coDelay_);
  if (isActiveAndEnabled()) coDelay_ = StartRoutine(std::move(routine));
}

void BossRodezEdu_Typhoon::DecreaseSpeed_Player() {
  Restart(Delay_Decrease_Distance());
}

Routine BossRodezEdu_Typhoon::Delay_Decrease_Distance() {
  if (PlayerController* mecha = Mecha()) mecha->isTyphoneShow = true;
  for (;;) {
    const BossRodezEduController* boss = bossRodezEdu.Get();
    if (boolAttack || !boss || !boss->isRunning_Anim_OceanTyphoon) {
      if (PlayerController* mecha = Mecha()) mecha->isTyphoneShow = false;
      break;
    }
    co_await NextFixedStep();
    // The boss may have gone during the wait, so its handle is read again.
    boss = bossRodezEdu.Get();
    // With the boss at x 20 and its target at x 8 the mecha gets +speed; with the two swapped, or
    // at the same x, it gets -speed.
    if (PlayerController* mecha = Mecha(); mecha && boss)
      mecha->velocityOfTyphoon = boss->transform().position().x > boss->target.x ? speed : -speed;
  }
  coDelay_ = {};
}

void BossRodezEdu_Typhoon::StartAttack() {
  boolAttack = true;
  Restart(Delay_Attack());
}

Routine BossRodezEdu_Typhoon::Delay_Attack() {
  for (;;) {
    // The hit comes before the wait, so 2.5 seconds inside cost three hits: at 0, 1 and 2 seconds.
    Attack();
    co_await Seconds(kTickSeconds);
  }
}

void BossRodezEdu_Typhoon::Attack() {
  if (!boolAttack) return;
  const BossRodezEduController* boss = bossRodezEdu.Get();
  if (PlayerController* mecha = Mecha(); mecha && boss) mecha->TakeDamage(boss->damage);
}

void BossRodezEdu_Typhoon::StopAttack() {
  // This must come before the pull restarts, because the pull loop ends at its first check while
  // boolAttack is true.
  boolAttack = false;
  if (coDelay_) StopRoutine(coDelay_);
  const BossRodezEduController* boss = bossRodezEdu.Get();
  if (boss && boss->isUseAnim_OceanTyphoon) DecreaseSpeed_Player();
}

void BossRodezEdu_Typhoon::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::player)) StartAttack();
}

void BossRodezEdu_Typhoon::OnTriggerExit2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::player)) StopAttack();
}

void BossRodezEdu_Typhoon::OnDisable() {
  if (coDelay_) StopRoutine(coDelay_);
  boolAttack = false;
  // A pull cut short by the area going away would leave the mecha drifting for the rest of the battle.
  if (PlayerController* mecha = Mecha()) mecha->isTyphoneShow = false;
}

}  // namespace game
