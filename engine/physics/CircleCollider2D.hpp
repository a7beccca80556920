#pragma once
#include "engine/physics/Collider2D.hpp"

// A circle around the offset; under a non-uniform scale it takes the larger factor.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  int PartCount(Vector2 /*scale*/) const override { return 1; }
  ShapePart Part(int index, Vector2 scale) const override;

 private:
  float radius_ = 0.5f;
};
