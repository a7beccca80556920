/*
 * Passes the mecha's arrival on to the boss that waits for it; PlayerLike matches neither branch,
 * and a boss that is absent from the scene is skipped.
 */
#include "game/bosses/BossStart.hpp"

#include "game/bosses/boss_room/BossRoomController.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"

namespace game::BossStart {

void OnArrival(int transitionKind) {
  if (transitionKind == static_cast<int>(TypeBoss::TransformBoss)) {
    if (TransformBossController* boss = TransformBossController::THIS.Get()) boss->AppearBoss();
  }
  if (transitionKind == static_cast<int>(TypeBoss::BossRoom)) {
    if (BossRoomController* room = BossRoomController::THIS.Get()) room->Test();
  }
}

}  // namespace game::BossStart
