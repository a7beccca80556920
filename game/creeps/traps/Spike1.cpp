/*
 * Hits the tracked mecha on contact, then stays idle until a delayed call clears isHitDame.
 */
#include "game/creeps/traps/Spike1.hpp"

#include "game/creeps/traps/TrapParts.hpp"
#include "game/frame/Master.hpp"

namespace game {

void Spike1::OnAwake() {
  delayTime = data.DelayTime;
}

void Spike1::OnTriggerStay2D(Collider2D& other) {
  // The mecha is checked before the flag is set, so a contact without a tracked one uses up no
  // interval.
  if (isHitDame || !findedPlayer || !playerController || !TrapParts::IsMecha(other)) return;
  isHitDame = true;
  HurtTrackedMecha();
  Master::WaitAndDo(
      delayTime, [this] { isHitDame = false; }, this);
}

}  // namespace game
