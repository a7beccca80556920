/*
 * Filters a box's contacts: other tags are ignored, and the damage goes to the battle's registered
 * player, not to the touched object; with no player nothing happens.
 */
#include "game/bosses/fire_bringer/FireBringerContact.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::FireBringerContact {

void HurtMecha(Collider2D& other, float damage) {
  if (!other.gameObject().CompareTag(ObjTag::player)) return;
  if (PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr)
    mecha->TakeDamage(damage);
}

}  // namespace game::FireBringerContact
