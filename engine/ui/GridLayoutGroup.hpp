#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Lays the active children of its element out in rows from the top-left corner, in sibling
// order, once a frame after the updates (before drawing), and makes the element tall enough to
// hold them. Children are placed by their centre.
class GridLayoutGroup : public Behaviour {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  float padding = 0;
  int columns = 1;

  // Places the children now.
  void Arrange();
  void LateUpdate() override { Arrange(); }
};
