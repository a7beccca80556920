#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/ShapePart.hpp"

class PhysicsWorld;
class Rigidbody2D;
struct ColliderBinding;

// The base of every 2D collider. A collider follows its object's transform (position,
// rotation, scale), also when code or a tween moves it; it belongs to the nearest enabled
// Rigidbody2D on its object or above it, and without one it is static.
//
// Contact reports (Behaviour::OnTrigger*2D when either side is a trigger, OnCollision*2D
// otherwise) go after each physics step to every behaviour of both objects, enabled or not, as
// long as the object is active; a collider on a child of a body also reports to the body's
// object. Disabling or destroying a collider reports exit for each pair it was in; changing
// its size or offset keeps its pairs.
class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { isTrigger_ = trigger; }
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  // The body the collider moves with, or null when it is static.
  Rigidbody2D* attachedRigidbody() const;
  // The world-space box around the collider as its transform stands now.
  Rect bounds() const;

  // The outline, for the world and the movers: PartCount pieces after the given scale.
  virtual int PartCount(Vector2 scale) const = 0;
  virtual ShapePart Part(int index, Vector2 scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call this whenever a shape parameter changes.
  void ShapeChanged() { ++shapeVersion_; }
  // The larger scale factor, which circles and rounded ends take.
  static float RoundScale(Vector2 scale);

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  bool isTrigger_ = false;
  Vector2 offset_;
  unsigned shapeVersion_ = 0;
  PhysicsWorld* world_ = nullptr;
  ColliderBinding* binding_ = nullptr;
};
