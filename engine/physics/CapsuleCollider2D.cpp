/*
 * Breaks a capsule into convex parts: a middle box at index 0 and a circle at each end, or one
 * circle when there is no straight stretch. PartCount and Part both derive their answer from
 * Arrange, so they agree for the same scale.
 */
#include "engine/physics/CapsuleCollider2D.hpp"

#include <cmath>

namespace {
// Below this the straight part is dropped and the capsule is a single circle.
constexpr float kMinStraight = 1e-4f;
}  // namespace

void CapsuleCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(Direction direction) {
  direction_ = direction;
  ShapeChanged();
}

CapsuleCollider2D::Layout CapsuleCollider2D::Arrange(Vector2 scale) const {
  // Absolute values keep the radius and length positive under a mirroring scale.
  const Vector2 extent{std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y)};
  const bool vertical = direction_ == Direction::Vertical;
  const float across = vertical ? extent.x : extent.y;
  const float along = vertical ? extent.y : extent.x;
  const float radius = across / 2;
  // Size (0.5, 1), vertical, at scale 1 gives radius 0.25 and straight 0.25; a wider than tall one
  // clamps to 0.
  const float straight = std::max(0.0f, along / 2 - radius);
  const Vector2 axis = vertical ? Vector2{0, straight} : Vector2{straight, 0};
  return {Vector2::Scale(offset(), scale), axis, radius};
}

int CapsuleCollider2D::PartCount(Vector2 scale) const {
  return Arrange(scale).axis.Length() > kMinStraight ? 3 : 1;
}

ShapePart CapsuleCollider2D::Part(int index, Vector2 scale) const {
  const Layout layout = Arrange(scale);
  ShapePart part;
  // Must match the test in PartCount, or index 0 would be the wrong kind of part.
  const bool single = layout.axis.Length() <= kMinStraight;
  if (single || index > 0) {
    part.kind = ShapePart::Kind::Circle;
    part.count = 1;
    part.radius = layout.radius;
    part.points[0] = single ? layout.center : layout.center + (index == 1 ? layout.axis : -layout.axis);
    return part;
  }
  // The middle box spans between the two circle centres, as wide as the circles.
  const Vector2 along = layout.axis;
  const Vector2 across = layout.axis.Normalized() * layout.radius;
  // The radius vector turned a quarter counter-clockwise, pointing to the box's long side.
  const Vector2 side{-across.y, across.x};
  part.kind = ShapePart::Kind::Polygon;
  part.count = 4;
  part.points[0] = layout.center - along - side;
  part.points[1] = layout.center + along - side;
  part.points[2] = layout.center + along + side;
  part.points[3] = layout.center - along + side;
  return part;
}
