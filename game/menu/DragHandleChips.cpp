/*
 * Drags a chip out of the stock or out of a mecha's slot by a ghost picture, while the chip object
 * itself stays where it is. OnBeginDrag records the chip's kind and source on the screen and
 * creates the ghost, OnDrag moves it, and OnEndDrag restores the source's look if the ghost is
 * still there. A target accepts the chip by calling TakeGhost, which has to happen before
 * OnEndDrag. The screen's isDragging flag allows one chip drag at a time.
 */
#include "game/menu/DragHandleChips.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/CharacterManager.hpp"
#include "game/menu/TeamSelectManager.hpp"

namespace game {

namespace {
void Follow(GameObject& ghost, const PointerEventData& pointer) {
  const Transform* parent = ghost.transform().parent();
  const RectTransform* area = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  if (area) ghost.transform().SetLocalPosition(area->ScreenToLocal(pointer.position));
}

// The chip image of a slot: it carries the chip's look while the chip sits there.
void ShowInSlot(GameObject& chip, Color color) {
  if (Image* image = chip.GetComponent<Image>()) {
    image->color = color;
    // An image with zero alpha also stops taking the pointer, so an invisible chip can't be
    // grabbed.
    image->raycastTarget = color.a > 0;
  }
}
}  // namespace

// Asks about the recorded parent of the drag's start, which stays valid as an answer until the
// next drag begins.
bool DragHandleChips::FromStock() {
  const GameObject* parent = startParent.Get();
  return parent && parent->name() == kStockContent;
}

void DragHandleChips::TakeGhost() {
  if (GameObject* ghost = itemBeingDragged.Get()) ghost->engine().Destroy(*ghost);
  // The handle is emptied along with the ghost, since OnEndDrag reads an empty handle as a chip
  // that was taken.
  itemBeingDragged.Reset();
}

void DragHandleChips::OnBeginDrag(PointerEventData& pointer) {
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  Transform* parent = transform().parent();
  if (!screen || !parent || screen->isDragging) return;
  int kind = 0;
  const bool fromStock = parent->gameObject().name() == kStockContent;
  if (fromStock) {
    // In the stock a chip's kind is its position among its siblings, so the order of the stock's
    // children must match the chip kinds.
    kind = transform().GetSiblingIndex();
  } else {
    const ElementCharacter* mecha = screen->Shown();
    const int slot = parent->GetSiblingIndex();
    // A negative entry marks an empty slot, and a slot past the end of the mecha's list counts as
    // empty too.
    if (!mecha || slot >= static_cast<int>(mecha->SlotChipsCharacters.size()) || mecha->SlotChipsCharacters[slot] < 0)
      return;  // an empty slot holds nothing to drag
    kind = mecha->SlotChipsCharacters[slot];
    screen->indexSlotCicked = slot;
  }
  screen->isDragging = true;
  dragging_ = true;
  startParent = &parent->gameObject();
  parentName = parent->gameObject().name();
  screen->chipsIdClick = kind;
  if (fromStock)
    screen->ShowUIWhenDragChip();
  else
    ShowInSlot(gameObject(), fadeColor);
  Transform& root = transform().root();
  cacheParrent = &root.gameObject();
  GameObject* ghost = engine().Instantiate(kGhostTemplate, &root);
  if (!ghost) return;
  ghost->transform().SetLocalScale({1, 1});
  if (Image* picture = ghost->GetComponent<Image>()) {
    // The ghost hangs under the pointer and would otherwise catch the raycast meant for the drop
    // target below.
    picture->raycastTarget = false;
    if (kind < static_cast<int>(screen->sprChips.size())) picture->sprite = std::to_string(screen->sprChips[kind]);
  }
  itemBeingDragged = ghost;
  Follow(*ghost, pointer);
}

void DragHandleChips::OnDrag(PointerEventData& pointer) {
  if (GameObject* ghost = itemBeingDragged.Get(); dragging_ && ghost) Follow(*ghost, pointer);
}

void DragHandleChips::OnEndDrag(PointerEventData& /*pointer*/) {
  if (!dragging_) return;
  dragging_ = false;
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  // The flag is released before the ghost is checked, so a chip that was taken also frees the
  // screen for the next drag.
  if (screen) screen->isDragging = false;
  if (!itemBeingDragged.Get()) return;  // a target took it
  const bool fromStock = FromStock();
  TakeGhost();
  if (!screen) return;
  // Each source undoes its own start: the stock reverses ShowUIWhenDragChip, and a slot gets its
  // faded chip back in full colour.
  if (fromStock)
    screen->ShowUIDragNotCompleteChip();
  else
    ShowInSlot(gameObject(), Color::White());
}

}  // namespace game
