/*
 * Turns contact with a twin's body box into damage on the mecha. The twin's melee flag is read on
 * entry and picks the mode: a repeating tick, held in coDelay until exit or disable, or a single
 * hit.
 */
#include "game/bosses/dra_exa/BossDraExa_BoxController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/dra_exa/BossController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
void Hurt(const BossController* twin) {
  PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
  if (mecha && twin) mecha->TakeDamage(twin->damage);
}
}  // namespace

void BossDraExa_BoxController::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(ObjTag::player)) return;
  const BossController* twin = bossController.Get();
  if (twin && twin->isUseAnimMelee)
    StartAttack();
  else
    Hurt(twin);
}

void BossDraExa_BoxController::OnTriggerExit2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::player)) StopAttack();
}

void BossDraExa_BoxController::OnDisable() {
  StopAttack();
}

void BossDraExa_BoxController::StartAttack() {
  // A second entry replaces the running tick; otherwise two loops would hurt the mecha at once.
  if (coDelay) StopRoutine(coDelay);
  boolAttack = true;
  coDelay = StartRoutine(Tick());
}

void BossDraExa_BoxController::StopAttack() {
  boolAttack = false;
  if (coDelay) StopRoutine(coDelay);
}

void BossDraExa_BoxController::Attack() {
  if (boolAttack) Hurt(bossController.Get());
}

Routine BossDraExa_BoxController::Tick() {
  while (true) {
    // The hit precedes the wait, and Hurt reads the twin's damage afresh on each tick.
    Attack();
    co_await Seconds(kTickSeconds);
  }
}

}  // namespace game
