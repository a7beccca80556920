/*
 * Holds an outline of points and hands it out as one scaled polygon part; a new outline is
 * announced through ShapeChanged.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include "engine/core/Log.hpp"

PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points.size() > static_cast<std::size_t>(ShapePart::kMaxPoints)) {
    Log::Error("physics: a polygon collider takes at most ", ShapePart::kMaxPoints, " points, not ",
               points.size(), "; the rest are dropped");
    // Part copies each stored point into a fixed array of this size, so the cut keeps its loop in
    // bounds.
    points.resize(ShapePart::kMaxPoints);
  }
  if (points.size() < 3) Log::Error("physics: a polygon collider needs 3 points, got ", points.size());
  points_ = std::move(points);
  ShapeChanged();
}

ShapePart PolygonCollider2D::Part(int /*index*/, Vector2 scale) const {
  ShapePart part;
  part.kind = ShapePart::Kind::Polygon;
  part.count = static_cast<int>(points_.size());
  // The offset is scaled too: offset 1, point 0.5, scale 2 give 3.
  for (std::size_t i = 0; i < points_.size(); ++i)
    part.points[i] = Vector2::Scale(offset() + points_[i], scale);
  return part;
}
