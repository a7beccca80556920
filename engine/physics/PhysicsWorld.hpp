#pragma once
#include <limits>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class Collider2D;
class Transform;
struct PhysicsWorldImpl;

// The 2D physics of one engine: add it once with engine.AddSystem<PhysicsWorld>() before
// objects with colliders or bodies wake up. Game code usually reaches it through Physics2D.
//
// Each fixed step (after FixedUpdate): bodies and colliders take up what code changed in
// their transforms and shapes, the simulation advances, dynamic bodies write their transforms
// back, and the contact reports of the step are delivered, pair by pair in a fixed order. A
// handler may show, hide, move or destroy objects; exits of colliders disabled or destroyed
// meanwhile go out at the next step or at the end of the frame, whichever comes first.
//
// Settings: "physics.gravity" ("x,y", default "0,-9.81") and "physics.queriesHitTriggers"
// (default true).
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the current engine, or null.
  static PhysicsWorld* Current();
  // The world of the component's engine; null, with a logged error, when it has none.
  static PhysicsWorld* Of(const Behaviour& component);

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  // The collision matrix: every pair of layers touches unless told otherwise.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Queries see the transforms as they stand at the call. Each takes a layer mask; triggers
  // count when queriesHitTriggers is set. A ray starting inside a collider does not hit it.
  // The closest hit, or an empty one.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                       LayerMask mask = LayerMask::All());
  // The nearest hits, one per collider, sorted by distance; returns how many were written.
  int Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance = kInfinity,
              LayerMask mask = LayerMask::All());
  // Colliders overlapping the shape, each once, up to the buffer's size; returns the count.
  int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                    LayerMask mask = LayerMask::All());
  // angle in degrees
  int OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider2D*> results,
                 LayerMask mask = LayerMask::All());
  int OverlapPoint(Vector2 point, std::span<Collider2D*> results, LayerMask mask = LayerMask::All());

  // Brings bodies and shapes up to date with the transforms; the step and queries do it.
  void SyncTransforms();

  void FixedStep(float step) override;
  void EndOfFrame() override;
  void SceneUnloading() override;
  void SceneLoaded(const std::string& name) override;

  PhysicsWorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<PhysicsWorldImpl> impl_;
};
