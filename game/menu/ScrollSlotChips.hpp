#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace game {

// The chip stock list as a drop target: a chip dragged out of a slot goes back to the stock.
class ScrollSlotChips : public Behaviour, public IDropHandler {
 public:
  void OnDrop(PointerEventData& data) override;
};

}  // namespace game
