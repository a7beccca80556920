/*
 * Ends the drag of a chip that came from a slot, then has the screen remove it; a chip from the
 * stock is ignored.
 */
#include "game/menu/ScrollSlotChips.hpp"

#include "game/menu/DragHandleChips.hpp"
#include "game/menu/TeamSelectManager.hpp"

namespace game {

void ScrollSlotChips::OnDrop(PointerEventData& /*data*/) {
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  if (!screen || !DragHandleChips::itemBeingDragged.Get() || DragHandleChips::FromStock()) return;
  screen->isDragging = false;
  DragHandleChips::TakeGhost();
  screen->RemoveChipItem();
}

}  // namespace game
