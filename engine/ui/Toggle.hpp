#pragma once
#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

class Graphic;
class ToggleGroup;

// An on/off switch; in a group, switching one on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;
  // Shown while on (a check mark).
  Handle<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply(bool on, bool notify);
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};
