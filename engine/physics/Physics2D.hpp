/*
 * Declares a front end with no state of its own, so settings made through it belong to the world
 * that is current at the time of the call. The overlap queries come in two forms, one returning a
 * single collider and one filling a span that the caller owns.
 */
#pragma once
#include <span>

#include "engine/physics/Layers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class Collider2D;

// The physics of the current engine, for game code: the PhysicsWorld's queries and settings.
// Without a world each call logs an error and finds nothing.
class Physics2D {
 public:
  // Taken from PhysicsWorld so that both share one default reach.
  static constexpr float kInfinity = PhysicsWorld::kInfinity;

  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              LayerMask mask = LayerMask::All());
  // Here the span comes before the distance, so that distance and mask can keep their defaults.
  static int Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                     float distance = kInfinity, LayerMask mask = LayerMask::All());
  // The first collider found, or null.
  static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = LayerMask::All());
  static int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                           LayerMask mask = LayerMask::All());
  static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask = LayerMask::All());
  static int OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                        LayerMask mask = LayerMask::All());
  static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::All());
  static int OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask mask = LayerMask::All());

  static Vector2 gravity();
  // Reaches only the world that is current now; a world that becomes current later keeps its own
  // value.
  static void SetGravity(Vector2 gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};
