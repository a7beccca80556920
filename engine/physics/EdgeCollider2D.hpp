#pragma once
#include <vector>

#include "engine/physics/Collider2D.hpp"

// An open line of segments through the points (relative to the offset), solid from both sides.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  const std::vector<Vector2>& points() const { return points_; }
  // At least two points.
  void SetPoints(std::vector<Vector2> points);

  int PartCount(Vector2 /*scale*/) const override { return static_cast<int>(points_.size()) - 1; }
  ShapePart Part(int index, Vector2 scale) const override;

 private:
  std::vector<Vector2> points_;
};
