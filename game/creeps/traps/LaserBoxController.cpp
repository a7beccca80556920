/*
 * Passes on the mecha's contacts at every step, with no spacing; Laser1 keeps the interval between
 * hits.
 */
#include "game/creeps/traps/LaserBoxController.hpp"

#include "game/creeps/traps/Laser1.hpp"
#include "game/creeps/traps/TrapParts.hpp"

namespace game {

void LaserBoxController::OnTriggerStay2D(Collider2D& other) {
  if (!TrapParts::IsMecha(other)) return;
  if (Laser1* laser = laser1.Get()) laser->Collison2DPlayer();
}

}  // namespace game
