#pragma once
#include "engine/physics/Collider2D.hpp"

// An axis-aligned box in its object's frame, centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

  int PartCount(Vector2 /*scale*/) const override { return 1; }
  ShapePart Part(int index, Vector2 scale) const override;

 private:
  Vector2 size_{1, 1};
};
