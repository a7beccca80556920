#pragma once
#include <string>

#include "engine/core/Math.hpp"

class GameObject;
class Transform;
template <typename T>
class Handle;

namespace game::MechaShot {

// A projectile of the mecha's from the tag pool, scaled, placed, shown and sent off with its
// rigid body's velocity; null when the pool has none.
GameObject* Launch(const std::string& tag, Vector2 position, Vector2 scale, Vector2 velocity);
// A pooled effect placed at a point and shown, turned by a whole angle when turn is set.
void PlaceEffect(const std::string& tag, Vector2 position, bool turn);
// Where a template's point (a fire point) stands, or the fallback's place when it has none.
Vector2 PositionOf(const Handle<GameObject>& point, const Transform& fallback);

}  // namespace game::MechaShot
