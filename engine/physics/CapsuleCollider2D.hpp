#pragma once
#include "engine/physics/Collider2D.hpp"

// A box with rounded ends: size is the whole extent, the ends are half circles across the
// narrow side. A capsule shorter than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
 public:
  enum class Direction { Vertical, Horizontal };

  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);

  int PartCount(Vector2 scale) const override;
  ShapePart Part(int index, Vector2 scale) const override;

 private:
  struct Layout {
    Vector2 center;
    Vector2 axis;  // from the centre to one end's circle centre
    float radius;
  };
  Layout Arrange(Vector2 scale) const;

  Vector2 size_{0.5f, 1};
  Direction direction_ = Direction::Vertical;
};
