#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace game {

// A chip that can be dragged: a stock entry of the chips tab (its sibling index is its kind) or
// the chip image of a chip slot. A drag carries a ghost chip made from kGhostTemplate; the drop
// targets (SlotChips, ScrollSlotChips) take the ghost by destroying it.
class DragHandleChips : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  static constexpr const char* kGhostTemplate = "ChipGhost";
  static constexpr const char* kStockContent = "Content";
  // The ghost being dragged (none outside a drag, or once a target took it) and the parent of
  // the dragged chip when the drag began.
  static inline Handle<GameObject> itemBeingDragged;
  static inline Handle<GameObject> startParent;

  std::string parentName;
  Handle<GameObject> cacheParrent;
  Color fadeColor{1, 1, 1, 0};

  // Whether the running drag began in the stock list.
  static bool FromStock();
  // A target took the ghost.
  static void TakeGhost();

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  bool dragging_ = false;
};

}  // namespace game
