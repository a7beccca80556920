/*
 * Forwards trigger contacts on the player layer to the wheel, whose own method deals with them; a
 * wheel already gone is skipped.
 */
#include "game/creeps/Wheel2Collision.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/creeps/Wheel1.hpp"

namespace game {

void Wheel2Collision::OnTriggerEnter2D(Collider2D& other) {
  if (Wheel1* owner = wheel.Get(); owner && other.gameObject().layer() == Layers::kPlayer)
    owner->Collison2DPlayer(other);
}

}  // namespace game
