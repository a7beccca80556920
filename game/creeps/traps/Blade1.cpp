/*
 * Answers a blade contact with the sound and one hit, and ignores it while findedPlayer is false.
 */
#include "game/creeps/traps/Blade1.hpp"

#include "game/creeps/traps/TrapParts.hpp"

namespace game {

void Blade1::Collison2DPlayer() {
  if (!findedPlayer) return;
  TrapParts::PlaySound(fxSound, bladeAudio);
  HurtTrackedMecha();
}

}  // namespace game
