/*
 * Works out one tick of the flame: a flameBusterDPS of 50 gives 5 per tick, and no boss gives 0.
 */
#include "game/bosses/fire_bringer/BoxSkillBoss_Controller.hpp"

#include "game/bosses/fire_bringer/BossVuvuRurovozController.hpp"

namespace game {

float BoxSkillBoss_Controller::TickDamage() const {
  const BossVuvuRurovozController* boss = bossVuvuRurovozController.Get();
  return boss ? boss->bossVuvuRurovozLevel.flameBusterDPS * kShare : 0;
}

}  // namespace game
