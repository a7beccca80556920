#include "game/bosses/BossStart.hpp"

#include "game/bosses/steel_storm/TransformBossController.hpp"

namespace game::BossStart {

void OnArrival(int transitionKind) {
  if (transitionKind == static_cast<int>(TypeBoss::TransformBoss)) {
    if (TransformBossController* boss = TransformBossController::THIS.Get()) boss->AppearBoss();
  }
  // The Boss Room starts its test here once it has a fight.
}

}  // namespace game::BossStart
