/*
 * Forwards trigger contacts to the linked spider, ignoring them once its handle is empty.
 */
#include "game/creeps/HitDameAraneae.hpp"

#include "game/creeps/Araneae.hpp"

namespace game {

void HitDameAraneae::OnTriggerEnter2D(Collider2D& other) {
  if (Araneae* spider = araneae.Get()) spider->OnTriggerEnter2D(other);
}

}  // namespace game
