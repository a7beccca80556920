/*
 * Switches its own object off at once when called.
 */
#include "game/battle/DisableObject.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void DisableObject::DisableObjlect() {
  gameObject().SetActive(false);
}

}  // namespace game
