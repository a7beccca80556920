#pragma once
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

// A tap on it raises onClick, while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& data) override;
  // Clicks it from code, as a tap would.
  void Press();
};
