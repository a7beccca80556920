/*
 * Passes the baby's damage on to the mecha when the blast's trigger meets it; the baby shows the
 * blast object only while dying.
 */
#include "game/bosses/swarm_queen/SpiderBaby_BoxExplosion.hpp"

#include "game/bosses/swarm_queen/SpiderBabyController.hpp"
#include "game/bosses/swarm_queen/SwarmQueenRules.hpp"

namespace game {

void SpiderBaby_BoxExplosion::OnTriggerEnter2D(Collider2D& other) {
  const SpiderBabyController* baby = spiderBabyController.Get();
  if (baby && SwarmQueenRules::IsMecha(other)) SwarmQueenRules::HurtMecha(baby->damage);
}

}  // namespace game
