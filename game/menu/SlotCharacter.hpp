#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace game {

// A team slot of the roster screen as a drop target: a card from the list enters it, or swaps
// with the card in it. Its sibling index is its slot.
class SlotCharacter : public Behaviour, public IDropHandler {
 public:
  void OnDrop(PointerEventData& data) override;
};

}  // namespace game
