/*
 * Describes a box collider as a single four-point polygon and marks the shape changed when its
 * size is set.
 */
#include "engine/physics/BoxCollider2D.hpp"

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

ShapePart BoxCollider2D::Part(int /*index*/, Vector2 scale) const {
  ShapePart part;
  part.kind = ShapePart::Kind::Polygon;
  part.count = 4;
  const Vector2 c = Vector2::Scale(offset(), scale);
  // Half extents: size (2, 1) at scale (3, 2) gives (3, 1).
  const Vector2 h = Vector2::Scale(size_, scale) * 0.5f;
  part.points[0] = c + Vector2{-h.x, -h.y};
  part.points[1] = c + Vector2{h.x, -h.y};
  part.points[2] = c + Vector2{h.x, h.y};
  part.points[3] = c + Vector2{-h.x, h.y};
  return part;
}
