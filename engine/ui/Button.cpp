/*
 * Sends pointer clicks and code presses through one interactable check.
 */
#include "engine/ui/Button.hpp"

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}
