/*
 * Ties a collider to the physics world for as long as it is enabled and measures its world box
 * from the parts its subclass supplies. OnEnable looks up the world and keeps it, and OnDisable
 * and the destructor unregister from that same one.
 */
#include "engine/physics/Collider2D.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

Collider2D::~Collider2D() {
  // Only if the engine went without disabling us: no reports, the memory is going.
  if (binding_ && world_) world_->impl().RemoveCollider(*this, false);
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // A static collider has a body binding of its own with no rigidbody in it, so this gives null
  // there too.
  return binding_ && binding_->body ? binding_->body->rigidbody : nullptr;
}

Rect Collider2D::bounds() const {
  const Transform& t = transform();
  const Vector2 scale = t.lossyScale();
  const Vector2 position = t.position();
  const float rotation = t.rotation();
  Vector2 lo{INFINITY, INFINITY};
  Vector2 hi{-INFINITY, -INFINITY};
  const int count = PartCount(scale);
  for (int i = 0; i < count; ++i) {
    const ShapePart part = Part(i, scale);
    // A circle is stored as its centre alone, so its radius is added on all sides.
    const float pad = part.kind == ShapePart::Kind::Circle ? part.radius : 0;
    for (int k = 0; k < part.count; ++k) {
      const Vector2 p = position + Mathf::Rotate(part.points[k], rotation);
      lo = {std::min(lo.x, p.x - pad), std::min(lo.y, p.y - pad)};
      hi = {std::max(hi.x, p.x + pad), std::max(hi.y, p.y + pad)};
    }
  }
  // With no parts the limits are still infinite and inverted; give an empty box at the object
  // instead.
  if (lo.x > hi.x) return {position.x, position.y, 0, 0};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Collider2D::RoundScale(Vector2 scale) {
  return std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void Collider2D::OnEnable() {
  world_ = PhysicsWorld::Of(*this);
  if (world_) world_->impl().AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->impl().RemoveCollider(*this, true);
}
