/*
 * Passes the entry of a player-tagged collider to the wheel, which does the pushing and hurting;
 * without a wheel nothing happens.
 */
#include "game/creeps/Wheel1Collison.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/creeps/Wheel1.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void Wheel1Collison::OnTriggerEnter2D(Collider2D& other) {
  if (Wheel1* owner = wheel.Get(); owner && other.gameObject().CompareTag(ObjTag::player))
    owner->Collison2DPlayer(other);
}

}  // namespace game
