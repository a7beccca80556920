/*
 * Computes a renderer's axis-aligned world box; fabs keeps its width and height positive when a
 * negative scale mirrors the object.
 */
#include "engine/core/Renderer.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"

Rect Renderer::WorldBounds() const {
  const Transform& t = transform();
  Vector2 scale = t.lossyScale();
  Vector2 extent{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
  Vector2 center = t.TransformPoint(offset);
  return {center.x - extent.x / 2, center.y - extent.y / 2, extent.x, extent.y};
}
