#include "engine/physics/CharacterMover2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

namespace {
// Parallel rays from one side of the box.
struct Fan {
  Vector2 first;   // origin of the first ray
  Vector2 spread;  // from one origin to the next
  int rays;
  Vector2 direction;
};

// Shortens distance to what the fan can go before a hit, keeping the skin between; each ray
// is as long as what is left, so nothing thin is skipped. True when something was in the way.
bool Sweep(PhysicsWorldImpl& physics, const QueryFilter& filter, const Fan& fan, float skin,
           LayerMask passThrough, float& distance) {
  RaycastHit2D hit;
  bool blocked = false;
  float length = distance + skin;
  for (int i = 0; i < fan.rays; ++i) {
    const Vector2 origin = fan.first + fan.spread * static_cast<float>(i);
    if (physics.Raycast(origin, fan.direction, length, filter, std::span<RaycastHit2D>(&hit, 1)) == 0)
      continue;
    if (passThrough.Contains(hit.collider->gameObject().layer())) continue;
    distance = hit.distance - skin;
    length = hit.distance;
    blocked = true;
  }
  return blocked;
}
}  // namespace

Collider2D* CharacterMover2D::OwnCollider() const {
  if (auto* box = GetComponent<BoxCollider2D>()) return box;
  return GetComponent<Collider2D>();
}

void CharacterMover2D::Move(Vector2 displacement) {
  collisions.Reset();
  lastDisplacement_ = displacement;
  PhysicsWorld* world = engine().GetSystem<PhysicsWorld>();
  const Collider2D* own = OwnCollider();
  if (!world || !own) {
    if (!reportedMissing_)
      Log::Error("physics: the mover of '", gameObject().name(), "' has ",
                 world ? "no collider" : "no PhysicsWorld", "; it moves without collisions");
    reportedMissing_ = true;
    transform().Translate(displacement);
    return;
  }
  PhysicsWorldImpl& physics = world->impl();
  physics.Sync();

  const Rect box = own->bounds();
  const float skin = std::clamp(skinWidth, 0.0f, std::min(box.width, box.height) / 2);
  const float minX = box.x + skin, maxX = box.x + box.width - skin;
  const float minY = box.y + skin, maxY = box.y + box.height - skin;
  const QueryFilter filter{collisionMask, false, &transform()};

  float dx = displacement.x;
  float dy = displacement.y;
  if (dx != 0) {
    const float dir = Mathf::Sign(dx);
    const int rays = std::max(horizontalRayCount, 2);
    const Fan fan{
        {dir < 0 ? minX : maxX, minY}, {0, (maxY - minY) / static_cast<float>(rays - 1)}, rays, {dir, 0}};
    float distance = std::fabs(dx);
    // One-way platforms never stop it sideways.
    if (Sweep(physics, filter, fan, skin, oneWayMask, distance)) {
      collisions.left = dir < 0;
      collisions.right = dir > 0;
    }
    dx = distance * dir;
  }
  if (dy != 0) {
    const float dir = Mathf::Sign(dy);
    const int rays = std::max(verticalRayCount, 2);
    // From where the horizontal move has taken the box.
    const Fan fan{{minX + dx, dir < 0 ? minY : maxY},
                  {(maxX - minX) / static_cast<float>(rays - 1), 0},
                  rays,
                  {0, dir}};
    float distance = std::fabs(dy);
    if (Sweep(physics, filter, fan, skin, dir > 0 ? oneWayMask : LayerMask::None(), distance)) {
      collisions.below = dir < 0;
      collisions.above = dir > 0;
    }
    dy = distance * dir;
  }
  transform().Translate({dx, dy});
}
