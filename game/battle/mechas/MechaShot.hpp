#pragma once
#include <string>

#include "engine/core/Math.hpp"

class GameObject;

namespace game::MechaShot {

// A projectile of the mecha's from the tag pool, scaled, placed, shown and sent off with its
// rigid body's velocity; null when the pool has none.
GameObject* Launch(const std::string& tag, Vector2 position, Vector2 scale, Vector2 velocity);
// A pooled effect placed at a point and shown, turned by a whole angle when turn is set.
void PlaceEffect(const std::string& tag, Vector2 position, bool turn);

}  // namespace game::MechaShot
