#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"

class ScrollRect;

namespace game {

// The palette's scroll view of items: a finger that presses an item and leaves the view while
// moving hands the drag over to the map, which places one of the chosen entry under it.
class SrollRectCreateMap : public Behaviour, public IPointerDownHandler, public IPointerExitHandler {
 public:
  Handle<ScrollRect> scr;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
};

}  // namespace game
