/*
 * Hurts the mecha held by the owning creep rather than looking one up on the collider, so the
 * collider needs just the player tag and the owner must still exist.
 */
#include "game/creeps/OffensiveCollison.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void OffensiveCollison::OnTriggerEnter2D(Collider2D& other) {
  Enemy* owner = minion.Get();
  if (!owner || !other.gameObject().CompareTag(ObjTag::player)) return;
  if (PlayerController* mecha = owner->playerController.Get()) mecha->TakeDamage(owner->dame);
}

}  // namespace game
