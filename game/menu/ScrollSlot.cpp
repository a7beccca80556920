/*
 * Asks cardDrag what a drop on the list means, moves the card only on Leave, then hands the answer
 * back to be applied.
 */
#include "game/menu/ScrollSlot.hpp"

#include "game/menu/DragHandeler.hpp"
#include "game/menu/TeamSelectManager.hpp"

namespace game {

void ScrollSlot::OnDrop(PointerEventData& /*data*/) {
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  DragHandeler* card = DragHandeler::itemBeingDragged.Get();
  if (!screen || !card) return;
  const CardDrag::ListDrop drop = screen->cardDrag.DropOnList();
  if (drop == CardDrag::ListDrop::Leave) card->PutInList(-1);
  screen->cardDrag.ApplyListDrop(drop);
}

}  // namespace game
