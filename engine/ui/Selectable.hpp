#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// Base of the controls. A control takes input only while it is interactable, active and
// enabled, and every panel group above it lets input through; otherwise the canvas dims it.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.8f};
  bool IsInteractable() const;
};
