#include "engine/ui/VirtualButton.hpp"

#include "engine/core/Input.hpp"

void VirtualButton::OnPointerDown(PointerEventData& /*data*/) {
  if (held_ || !IsInteractable()) return;
  held_ = true;
  if (!axisName.empty())
    Input::SetAxis(axisName, axisValue);
  else if (!buttonName.empty())
    Input::Press(buttonName);
}

void VirtualButton::OnPointerUp(PointerEventData& /*data*/) {
  Let();
}

// A control hidden under a finger lets go, so nothing stays held.
void VirtualButton::OnDisable() {
  Let();
}

void VirtualButton::Let() {
  if (!held_) return;
  held_ = false;
  if (!axisName.empty())
    Input::SetAxis(axisName, 0);
  else if (!buttonName.empty())
    Input::Release(buttonName);
}
