#pragma once
#include <array>

#include "engine/core/Math.hpp"

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vector2 point;   // world position
  Vector2 normal;  // out of the other collider, toward the receiver's
  float separation = 0;
};

// What a behaviour learns about a solid contact (OnCollisionEnter2D, Stay, Exit).
struct Collision2D {
  static constexpr int kMaxContacts = 4;

  Collider2D* collider = nullptr;     // the other collider
  Collider2D* ownCollider = nullptr;  // the receiver's collider in this contact
  Rigidbody2D* rigidbody = nullptr;   // the other collider's body; null when it is static
  // The other body's velocity minus the receiver's, as the step began.
  Vector2 relativeVelocity;
  std::array<ContactPoint2D, kMaxContacts> contacts{};
  int contactCount = 0;  // 0 on exit

  // The other collider's object.
  GameObject& gameObject() const;
  Transform& transform() const;
};
