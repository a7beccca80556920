/*
 * Describes an open line as one segment part for each neighbouring pair of points, and refuses
 * lists too short to form one.
 */
#include "engine/physics/EdgeCollider2D.hpp"

#include "engine/core/Log.hpp"

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points.size() < 2) {
    Log::Error("physics: an edge collider needs 2 points, got ", points.size(), "; kept the old ones");
    return;
  }
  points_ = std::move(points);
  ShapeChanged();
}

ShapePart EdgeCollider2D::Part(int index, Vector2 scale) const {
  ShapePart part;
  part.kind = ShapePart::Kind::Segment;
  part.count = 2;
  const auto i = static_cast<std::size_t>(index);
  // The offset is scaled along with the point: offset 1 plus point 2 at scale 3 lands at 9.
  part.points[0] = Vector2::Scale(offset() + points_[i], scale);
  part.points[1] = Vector2::Scale(offset() + points_[i + 1], scale);
  return part;
}
