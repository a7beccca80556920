#include "game/economy/SlotItemGacha.hpp"

#include "engine/core/GameObject.hpp"
#include "game/economy/DragHandler.hpp"
#include "game/economy/GachaManagerUI.hpp"

namespace game {

void SlotItemGacha::OnDrop(PointerEventData& /*data*/) {
  GameObject* dragged = DragHandler::itemBeingDragged.Get();
  // A busy or locked slot holds a child; the drop is refused without a word.
  if (!dragged || transform().childCount() > 0) return;
  dragged->transform().SetParent(&transform(), false);
  dragged->transform().SetLocalPosition({0, 0});
  dragged->transform().SetLocalScale({1, 1});
  if (GachaManagerUI* screen = GachaManagerUI::THIS.Get()) screen->ShowUiConfirmGacha(transform().GetSiblingIndex());
}

}  // namespace game
