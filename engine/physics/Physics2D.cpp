/*
 * Forwards static physics calls to the world of the current engine, looked up afresh on each call,
 * so nothing is cached between them. Where there is no world, the lookup logs and the call falls
 * back to an empty result. The single-collider overlap queries go through their span versions,
 * which leaves one path to the world for each shape.
 */
#include "engine/physics/Physics2D.hpp"

#include "engine/core/Log.hpp"

namespace {
// Callers must check for null: the error is logged on every failed lookup, but the call itself
// goes on.
PhysicsWorld* World() {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) Log::Error("physics: no PhysicsWorld in the current engine");
  return world;
}

// Runs a span query with room for one collider. The count it returns is ignored, because the slot
// starts as null and stays so when nothing is written.
template <typename Query>
Collider2D* First(Query&& query) {
  Collider2D* found = nullptr;
  query(std::span<Collider2D*>(&found, 1));
  return found;
}
}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
  PhysicsWorld* world = World();
  return world ? world->Raycast(origin, direction, distance, mask) : RaycastHit2D{};
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                       LayerMask mask) {
  PhysicsWorld* world = World();
  return world ? world->Raycast(origin, direction, results, distance, mask) : 0;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
  // The extra span argument selects the other overload, so this does not call itself; the
  // missing-world check happens there, once.
  return First([&](std::span<Collider2D*> slot) { return OverlapCircle(center, radius, slot, mask); });
}

int Physics2D::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, LayerMask mask) {
  PhysicsWorld* world = World();
  return world ? world->OverlapCircle(center, radius, results, mask) : 0;
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask) {
  return First([&](std::span<Collider2D*> slot) { return OverlapBox(center, size, angle, slot, mask); });
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                          LayerMask mask) {
  PhysicsWorld* world = World();
  return world ? world->OverlapBox(center, size, angle, results, mask) : 0;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
  return First([&](std::span<Collider2D*> slot) { return OverlapPoint(point, slot, mask); });
}

int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask mask) {
  PhysicsWorld* world = World();
  return world ? world->OverlapPoint(point, results, mask) : 0;
}

Vector2 Physics2D::gravity() {
  PhysicsWorld* world = World();
  // Zero without a world, which a caller can't tell from gravity that was set to zero.
  return world ? world->gravity() : Vector2{};
}

void Physics2D::SetGravity(Vector2 gravity) {
  // Without a world the value is dropped, not kept for a world made later.
  if (PhysicsWorld* world = World()) world->SetGravity(gravity);
}

bool Physics2D::queriesHitTriggers() {
  PhysicsWorld* world = World();
  return world ? world->queriesHitTriggers() : false;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* world = World()) world->SetQueriesHitTriggers(hit);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* world = World()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* world = World();
  // False without a world, the same answer as for a pair that is not ignored.
  return world ? world->GetIgnoreLayerCollision(layerA, layerB) : false;
}
