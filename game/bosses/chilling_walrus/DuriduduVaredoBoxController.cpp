/*
 * Turns the mecha's entry into a body box into damage through the room's static helper. The amount
 * is read at the moment of entry, so whichever move set it last decides.
 */
#include "game/bosses/chilling_walrus/DuriduduVaredoBoxController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void DuriduduVaredoBoxController::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(ObjTag::player)) return;
  if (const DuriduduVaredoController* walrus = duriduduVaredoController.Get())
    DuriduduVaredoRoomController::HurtMecha(walrus->damage);
}

}  // namespace game
