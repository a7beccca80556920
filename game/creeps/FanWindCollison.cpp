/*
 * Keeps a signed push speed in the mecha's isFancreepAttack while it stays in the trigger and
 * zeroes it on exit.
 */
#include "game/creeps/FanWindCollison.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void FanWindCollison::OnTriggerStay2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(ObjTag::player)) return;
  player = CreepActions::MechaOnField();
  PlayerController* mecha = player.Get();
  // Zero doubles as "no push yet", so a set direction is kept. With the zone at x = 5, a mecha at
  // 7 gets 6 and one at 5 gets -6.
  if (!mecha || mecha->isFancreepAttack != 0) return;
  mecha->isFancreepAttack =
      transform().position().x < mecha->transform().position().x ? kWindSpeed : -kWindSpeed;
}

void FanWindCollison::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(ObjTag::player)) return;
  if (PlayerController* mecha = player.Get()) mecha->isFancreepAttack = 0;
}

}  // namespace game
