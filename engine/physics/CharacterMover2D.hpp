#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Layers.hpp"

class Collider2D;

// Moves its object by a displacement, stopped by the solid colliders on collisionMask that
// thin rays find from the edges of its own collider (a box collider on the same object,
// otherwise its first collider). The rays are as long as the move, so a move of any length
// stops at a wall however thin. Triggers and the object's own colliders never stop it.
// Setting the transform's position teleports it: the next move starts from there.
class CharacterMover2D : public Behaviour {
 public:
  // Which sides touched something during the last move; reset at the start of each.
  struct CollisionInfo {
    bool above = false;
    bool below = false;
    bool left = false;
    bool right = false;
    void Reset() { *this = {}; }
  };

  // Settings, set by the template.
  LayerMask collisionMask = LayerMask::All();
  // Platforms on these layers hold the mover from above only: it passes up and sideways
  // through them.
  LayerMask oneWayMask = LayerMask::None();
  float skinWidth = 0.015f;
  int horizontalRayCount = 4;
  int verticalRayCount = 4;

  CollisionInfo collisions;

  void Move(Vector2 displacement);
  // What the last Move was asked to do.
  Vector2 lastDisplacement() const { return lastDisplacement_; }

 private:
  Collider2D* OwnCollider() const;

  Vector2 lastDisplacement_;
  bool reportedMissing_ = false;
};
