#pragma once
#include "engine/core/Math.hpp"

class Collider2D;
class Rigidbody2D;

// One hit of a ray cast; an empty hit (no collider) reads false.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;  // from the origin along the ray
  float fraction = 0;  // of the ray's length

  explicit operator bool() const { return collider != nullptr; }
};
