/*
 * Feeds the tick box the burning fire's damage, or 0 when its controller is gone.
 */
#include "game/bosses/fire_bringer/BoxFire_Controller.hpp"

#include "game/bosses/fire_bringer/BossVuvuRurovoz_Fire_Controller.hpp"

namespace game {

float BoxFire_Controller::TickDamage() const {
  const BossVuvuRurovoz_Fire_Controller* fire = fire_Controller.Get();
  return fire ? fire->damage() : 0;
}

}  // namespace game
