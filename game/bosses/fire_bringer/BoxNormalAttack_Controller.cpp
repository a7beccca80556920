/*
 * Turns a touch on the melee box into damage, read from the boss's level at that moment; without a
 * boss nothing happens.
 */
#include "game/bosses/fire_bringer/BoxNormalAttack_Controller.hpp"

#include "game/bosses/fire_bringer/BossVuvuRurovozController.hpp"
#include "game/bosses/fire_bringer/FireBringerContact.hpp"

namespace game {

void BoxNormalAttack_Controller::OnTriggerEnter2D(Collider2D& other) {
  if (const BossVuvuRurovozController* owner = bossVuvuRurovozController.Get())
    FireBringerContact::HurtMecha(other, owner->bossVuvuRurovozLevel.meleeAttackDamage);
}

}  // namespace game
