/*
 * Turns the mecha's entry into the body's contact box into damage and a push away from the boss,
 * using the ground form's current blow for both forms.
 */
#include "game/bosses/steel_storm/TransformBoss_BoxBossController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/steel_storm/TransformBoss_DuviController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

// Acts on entry only: a mecha that stays inside takes no further contact damage until it leaves
// and enters again.
void TransformBoss_BoxBossController::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(ObjTag::player)) return;
  PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
  const TransformBoss_DuviController* duvi = duviController.Get();
  if (!mecha || !duvi) return;
  // True when the boss is to the right of the mecha; equal positions count as false.
  const bool away = duvi->transform().position().x > mecha->transform().position().x;
  if (duvi->isActiveAndEnabled()) {
    mecha->HitKnockBack(away, kGroundPush, 0);
    mecha->TakeDamage(duvi->damageCur);
  } else {
    // The flying form's contact deals the last blow the ground form rolled.
    mecha->TakeDamage(duvi->damageCur);
    mecha->HitKnockBack(away, kFlyingPush, 0);
  }
}

}  // namespace game
