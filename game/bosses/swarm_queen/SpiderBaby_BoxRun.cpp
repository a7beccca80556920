/*
 * Passes touches on to a living baby: the mecha makes it die at once whatever its health, while a
 * shot only takes health off.
 */
#include "game/bosses/swarm_queen/SpiderBaby_BoxRun.hpp"

#include "game/bosses/swarm_queen/SpiderBabyController.hpp"
#include "game/bosses/swarm_queen/SwarmQueenRules.hpp"

namespace game {

void SpiderBaby_BoxRun::OnTriggerEnter2D(Collider2D& other) {
  SpiderBabyController* baby = spiderBabyController.Get();
  if (!baby || baby->isDead) return;
  if (SwarmQueenRules::IsMecha(other))
    baby->Die();
  else if (SwarmQueenRules::ShotByMecha(other))
    baby->Damage(SwarmQueenRules::MechaDamage());
}

}  // namespace game
