/*
 * Hands the mecha's contacts to the pad at every step; Springs drops those that come during a
 * launch.
 */
#include "game/creeps/traps/SpringsCollision.hpp"

#include "game/creeps/traps/Springs.hpp"
#include "game/creeps/traps/TrapParts.hpp"

namespace game {

void SpringsCollision::OnTriggerStay2D(Collider2D& other) {
  if (!TrapParts::IsMecha(other)) return;
  if (Springs* pad = springs.Get()) pad->CollisonWithPlayer(other);
}

}  // namespace game
