/*
 * Reports contact with the mecha to the queen's controller, on entry and again while the overlap
 * lasts, as long as the controller still exists.
 */
#include "game/bosses/swarm_queen/Zuverivida_Collider.hpp"

#include "game/bosses/swarm_queen/SwarmQueenRules.hpp"
#include "game/bosses/swarm_queen/ZuverividaController.hpp"

namespace game {

void Zuverivida_Collider::OnTriggerEnter2D(Collider2D& other) {
  OnTriggerStay2D(other);
}

void Zuverivida_Collider::OnTriggerStay2D(Collider2D& other) {
  if (!SwarmQueenRules::IsMecha(other)) return;
  if (ZuverividaController* queen = zuverividaController.Get()) queen->TouchMecha();
}

}  // namespace game
