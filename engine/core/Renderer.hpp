#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Something drawn in the world: a box of a colour with an optional label (there is no art; sizes
// and colours come from the templates). The software canvas draws every enabled renderer of an
// active object by sorting order; cameras report when its bounds enter or leave their view.
class Renderer : public Behaviour {
 public:
  Vector2 size{1, 1};  // world units, before the object's scale
  Vector2 offset;      // from the object's position
  Color color = Color::White();
  std::string label;
  int sortingOrder = 0;
  // The hit flash fills the shape with a colour: phase 0 none, 1 full.
  Color fillColor = Color::White();
  float fillPhase = 0;

  Rect WorldBounds() const;
  bool isVisible() const { return visible_; }

 private:
  friend class VisibilityTracker;
  bool visible_ = false;
};
