/*
 * Turns a continuous stay in the trigger into spaced hits: a contact sets a flag, and a delayed
 * call clears it.
 */
#include "game/creeps/traps/BladeCollision.hpp"

#include "game/creeps/traps/Blade1.hpp"
#include "game/creeps/traps/TrapParts.hpp"
#include "game/frame/Master.hpp"

namespace game {

void BladeCollision::OnTriggerStay2D(Collider2D& other) {
  if (isReloadAttack || !TrapParts::IsMecha(other)) return;
  // Set before the blade is looked up, so the interval runs even if the blade is gone or declines
  // the hit.
  isReloadAttack = true;
  if (Blade1* blade = blade1.Get()) blade->Collison2DPlayer();
  Master::WaitAndDo(
      kReloadSeconds, [this] { isReloadAttack = false; }, this);
}

}  // namespace game
