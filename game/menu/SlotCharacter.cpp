/*
 * Gets a verdict on the dropped card from cardDrag, moves the cards on screen to match, then
 * passes verdict and slot back to be applied.
 */
#include "game/menu/SlotCharacter.hpp"

#include "engine/core/GameObject.hpp"
#include "game/menu/DragHandeler.hpp"
#include "game/menu/TeamSelectManager.hpp"

namespace game {

void SlotCharacter::OnDrop(PointerEventData& /*data*/) {
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  DragHandeler* card = DragHandeler::itemBeingDragged.Get();
  if (!screen || !card) return;
  const int slot = transform().GetSiblingIndex();
  const CardDrag::SlotDrop drop = screen->cardDrag.DropOnSlot(slot);
  if (drop == CardDrag::SlotDrop::Swap) {
    // The occupant goes first, while child 0 is still the old card and the new one is not yet in.
    if (Transform* occupant = transform().childCount() > 0 ? transform().GetChild(0) : nullptr)
      if (DragHandeler* old = occupant->gameObject().GetComponent<DragHandeler>()) old->PutInList(0);
  }
  if (drop == CardDrag::SlotDrop::Swap || drop == CardDrag::SlotDrop::Enter) card->PutInSlot(gameObject());
  screen->cardDrag.ApplySlotDrop(drop, slot);
}

}  // namespace game
