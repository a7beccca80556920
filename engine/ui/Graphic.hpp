#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class RectTransform;

// Something the canvas draws inside its element's rectangle. A raycast target also stops the
// pointer there, whatever its opacity.
class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The colour with the opacity of the groups above it.
  Color DrawColor() const;
};
