#pragma once
#include "engine/core/Component.hpp"

// The root of a UI tree, drawn over the world on the whole screen. Canvases draw by sorting
// order (then in the order they were made); inside one, elements draw parent first, then
// children in sibling order, so later siblings lie on top.
class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  // Covers the screen when it is a root.
  void Awake() override;
};
