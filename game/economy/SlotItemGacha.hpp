#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace game {

// A production slot of the Fusion Core as a drop target: a free, open slot (no child) takes the
// dragged pack and asks for the start's confirmation.
class SlotItemGacha : public Behaviour, public IDropHandler {
 public:
  void OnDrop(PointerEventData& data) override;
};

}  // namespace game
