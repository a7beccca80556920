#pragma once
#include <array>

#include "engine/core/Math.hpp"

// One convex piece of a collider's outline, in the collider object's frame after its scale
// and before its rotation and position: what the world and the movers build on. A box is one
// polygon, a capsule a polygon and two circles, an edge chain one segment per edge.
struct ShapePart {
  static constexpr int kMaxPoints = 8;
  enum class Kind { Polygon, Circle, Segment };

  Kind kind = Kind::Polygon;
  int count = 0;  // points used: polygon 3 to 8, circle 1 (the centre), segment 2
  std::array<Vector2, kMaxPoints> points{};
  float radius = 0;  // circles
};
