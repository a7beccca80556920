#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace game {

// The roster list as a drop target: a card from a team slot leaves the team.
class ScrollSlot : public Behaviour, public IDropHandler {
 public:
  void OnDrop(PointerEventData& data) override;
};

}  // namespace game
