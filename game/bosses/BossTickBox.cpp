/*
 * Deals repeated damage from a coroutine that trigger contacts start and stop, with boolAttack as
 * its running condition.
 */
#include "game/bosses/BossTickBox.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void BossTickBox::StartAttack() {
  // Ending the earlier routine first keeps a second start from doubling the tick rate.
  if (coDelay) StopRoutine(coDelay);
  // The flag must be set before the routine starts, because Ticks checks it before its first hit.
  boolAttack = true;
  coDelay = StartRoutine(Ticks());
}

void BossTickBox::StopAttack() {
  boolAttack = false;
  if (coDelay) StopRoutine(coDelay);
  coDelay = {};
}

void BossTickBox::Attack() {
  if (!boolAttack) return;
  if (PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr)
    mecha->TakeDamage(TickDamage());
}

Routine BossTickBox::Ticks() {
  while (boolAttack) {
    // Damage comes before the wait: at an interval of 0.5 s, hits fall at about 0, 0.5 and 1 s.
    Attack();
    co_await Seconds(TickSeconds());
  }
}

void BossTickBox::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::player)) StartAttack();
}

void BossTickBox::OnTriggerExit2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::player)) StopAttack();
}

void BossTickBox::OnDisable() {
  StopAttack();
}

}  // namespace game
