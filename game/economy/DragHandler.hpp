#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace game {

// A chip pack icon of the Fusion Core: dragging it carries a copy of the pack under the pointer,
// which a free slot takes (SlotItemGacha); a copy that no slot took goes at the drag's end.
class DragHandler : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // The copy under the pointer, until a slot's confirmation keeps or drops it.
  static inline Handle<GameObject> itemBeingDragged;

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  // The confirmed copy stays in its slot as the pack image.
  static void Release();
  // The copy goes (a refused or cancelled start).
  static void DestroyDragged();

 private:
  void Follow(GameObject& copy, Vector2 screen);
};

}  // namespace game
