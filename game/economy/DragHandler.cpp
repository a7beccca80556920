/*
 * Lets the player drag a picture of a capsule pack while the row itself stays in place. The start
 * of a drag notes the pack's type on the gacha screen and makes a copy under the root; moves then
 * place the copy at the pointer. The end destroys it, unless it was released or given another
 * parent in the meantime.
 */
#include "game/economy/DragHandler.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/economy/GachaManagerUI.hpp"

namespace game {

namespace {
constexpr Vector2 kCopySize{110, 110};
const Color kCopyColor{0.35f, 0.6f, 0.9f, 1};
}  // namespace

void DragHandler::OnBeginDrag(PointerEventData& data) {
  // Removes a copy left over from an earlier drag, so that two are never held.
  DestroyDragged();
  GachaManagerUI* screen = GachaManagerUI::THIS.Get();
  const Transform* parent = transform().parent();
  const Transform* row = parent ? parent->parent() : nullptr;
  if (!screen || !row) return;
  // The type is the position of the row two levels up: the third row gives 2. The rows must
  // therefore stand in the same order as the pictures and names.
  const int type = row->GetSiblingIndex();
  screen->typeGacha = type;
  Transform& root = transform().root();
  Image& copy = UiBuilder::AddImage(root, "DraggedPack", kCopyColor, {}, kCopySize);
  // Otherwise the copy, lying right under the pointer, would catch the events meant for what is
  // below it.
  copy.raycastTarget = false;
  if (type >= 0 && type < static_cast<int>(screen->sprGachas.size()))
    copy.sprite = screen->sprGachas[static_cast<std::size_t>(type)];
  // No art: the pack's name stands in for its picture.
  if (type >= 0 && type < static_cast<int>(screen->names.size())) {
    Text& label = UiBuilder::AddText(copy.transform(), "Label", screen->names[static_cast<std::size_t>(type)], {},
                                     kCopySize, 18);
    label.align = Text::Align::Center;
    label.raycastTarget = false;
  }
  copy.transform().SetLocalScale({1, 1});
  itemBeingDragged = &copy.gameObject();
  Follow(copy.gameObject(), data.position);
}

void DragHandler::OnDrag(PointerEventData& data) {
  if (GameObject* copy = itemBeingDragged.Get(); copy && copy->transform().parent() == &transform().root())
    Follow(*copy, data.position);
}

void DragHandler::OnEndDrag(PointerEventData& /*data*/) {
  GameObject* copy = itemBeingDragged.Get();
  // A copy with another parent has been taken over, so the drag leaves it alone.
  if (copy && copy->transform().parent() == &transform().root()) DestroyDragged();
}

void DragHandler::Follow(GameObject& copy, Vector2 screen) {
  const RectTransform* root = transform().root().gameObject().GetComponent<RectTransform>();
  // The result is local to the root, which fits because the copy is its direct child.
  if (root) copy.transform().SetLocalPosition(root->ScreenToLocal(screen));
}

void DragHandler::Release() {
  // Forgets the copy without destroying it, so it outlives the drag.
  itemBeingDragged.Reset();
}

void DragHandler::DestroyDragged() {
  GameObject* copy = itemBeingDragged.Get();
  itemBeingDragged.Reset();
  if (!copy) return;
  // Detached first, so it leaves the canvas at once, whenever the engine frees it.
  copy->transform().SetParent(nullptr, false);
  Engine::Current().Destroy(*copy);
}

}  // namespace game
