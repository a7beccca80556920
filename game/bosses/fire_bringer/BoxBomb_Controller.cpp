/*
 * Forwards a touch on the bomb's box to the mecha, with the damage the bomb controller reports at
 * that moment.
 */
#include "game/bosses/fire_bringer/BoxBomb_Controller.hpp"

#include "game/bosses/fire_bringer/BossFireBirnger_Bomb_Controller.hpp"
#include "game/bosses/fire_bringer/FireBringerContact.hpp"

namespace game {

void BoxBomb_Controller::OnTriggerEnter2D(Collider2D& other) {
  if (const BossFireBirnger_Bomb_Controller* owner = bomb_Controller.Get())
    FireBringerContact::HurtMecha(other, owner->damage());
}

}  // namespace game
