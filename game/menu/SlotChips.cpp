/*
 * Takes chips from the stock only: an unlocked slot adds the chip, a locked one reports the failed
 * drag, and the ghost is taken either way.
 */
#include "game/menu/SlotChips.hpp"

#include "engine/core/GameObject.hpp"
#include "game/menu/DragHandleChips.hpp"
#include "game/menu/TeamSelectManager.hpp"

namespace game {

void SlotChips::OnDrop(PointerEventData& /*data*/) {
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  if (!screen || !DragHandleChips::itemBeingDragged.Get() || !DragHandleChips::FromStock()) return;
  // An active first child means the slot is locked.
  const Transform* lock = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  if (lock && lock->gameObject().activeSelf())
    screen->ShowUIDragNotCompleteChip();
  else
    screen->AddChipItem(transform().GetSiblingIndex());
  DragHandleChips::TakeGhost();
}

}  // namespace game
