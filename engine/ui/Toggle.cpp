/*
 * Switches toggles on and off and keeps their groups exclusive. Both setters and clicks go through
 * Apply, which stores the state, updates the mark, lets the group switch the others off, and then
 * notifies. The group holds handles to its toggles, and Toggle registers and unregisters itself.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

void Toggle::Awake() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = Handle<ToggleGroup>(group);
  if (group) {
    group->Register(*this);
    // A toggle that joins while on takes over from the one that was on.
    if (isOn_) group->TurnedOn(*this);
  }
}

void Toggle::SetIsOn(bool on) {
  Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
  // The last toggle on in a strict group stays on.
  ToggleGroup* g = group_.Get();
  if (!on && isOn_ && g && !g->allowSwitchOff && g->ActiveToggle() == this) return;
  if (on == isOn_) return;
  isOn_ = on;
  if (Graphic* mark = graphic.Get()) mark->SetEnabled(on);
  if (on && g) g->TurnedOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& h : toggles_)
    if (Toggle* t = h.Get(); t && t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool keep = allowSwitchOff;
  // Lifts the strict rule for the loop, or Apply would refuse to switch off the last toggle.
  allowSwitchOff = true;
  for (const auto& h : std::vector<Handle<Toggle>>(toggles_)) {
    if (Toggle* t = h.Get()) {
      if (notify)
        t->SetIsOn(false);
      else
        t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& toggle) {
  for (const auto& h : toggles_)
    if (h.Get() == &toggle) return;
  toggles_.push_back(Handle<Toggle>(&toggle));
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
  const bool keep = allowSwitchOff;
  // The new toggle is already on, but an earlier one in the list would still be ActiveToggle() and
  // refuse to go off under the strict rule.
  allowSwitchOff = true;
  // Loops over a copy, because a listener may register or unregister toggles meanwhile.
  for (const auto& h : std::vector<Handle<Toggle>>(toggles_)) {
    Toggle* t = h.Get();
    if (t && t != &toggle && t->isOn()) t->SetIsOn(false);
  }
  allowSwitchOff = keep;
}
