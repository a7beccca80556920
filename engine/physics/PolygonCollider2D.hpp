#pragma once
#include <vector>

#include "engine/physics/Collider2D.hpp"

// A convex polygon of 3 to 8 points around the offset (the points are made convex; extra
// points are logged and dropped).
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

  int PartCount(Vector2 /*scale*/) const override { return 1; }
  ShapePart Part(int index, Vector2 scale) const override;

 private:
  std::vector<Vector2> points_;
};
