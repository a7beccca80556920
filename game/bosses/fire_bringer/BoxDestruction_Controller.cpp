/*
 * Forwards a touch on the pillar's box to the mecha, with the damage of the pillar's current pool
 * record; without a controller nothing happens.
 */
#include "game/bosses/fire_bringer/BoxDestruction_Controller.hpp"

#include "game/bosses/fire_bringer/BossVuvuRurovoz_Destruction_Controller.hpp"
#include "game/bosses/fire_bringer/FireBringerContact.hpp"

namespace game {

void BoxDestruction_Controller::OnTriggerEnter2D(Collider2D& other) {
  if (const BossVuvuRurovoz_Destruction_Controller* owner = bossVuvuRurovoz_Destruction_Controller.Get())
    FireBringerContact::HurtMecha(other, owner->damage());
}

}  // namespace game
