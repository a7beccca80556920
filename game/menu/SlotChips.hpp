#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace game {

// A chip slot of the unit panel as a drop target for chips from the stock (its sibling index is
// the slot; its child 0 is the lock mark).
class SlotChips : public Behaviour, public IDropHandler {
 public:
  void OnDrop(PointerEventData& data) override;
};

}  // namespace game
