#pragma once
#include <string>

#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Selectable.hpp"

// An on-screen control that holds a named virtual button (or sets an axis) while a finger is on
// it, so touch, the keyboard and tests all press the same names.
class VirtualButton : public Selectable, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::string buttonName;  // pressed while held, unless axisName is set
  std::string axisName;    // set to axisValue while held, back to 0 on release
  float axisValue = 1;

  bool isHeld() const { return held_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDisable() override;

 private:
  void Let();
  bool held_ = false;
};
