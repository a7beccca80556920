/*
 * Describes a circle collider as one circle part; radius 0.5 at scale (2, -3) becomes 1.5 through
 * RoundScale.
 */
#include "engine/physics/CircleCollider2D.hpp"

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ShapePart CircleCollider2D::Part(int /*index*/, Vector2 scale) const {
  ShapePart part;
  part.kind = ShapePart::Kind::Circle;
  part.count = 1;
  part.points[0] = Vector2::Scale(offset(), scale);
  part.radius = radius_ * RoundScale(scale);
  return part;
}
