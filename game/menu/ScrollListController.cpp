#include "game/menu/ScrollListController.hpp"

namespace game {

void ScrollListController::Start() {
  if (RecyclingList* l = list.Get()) l->dataSource = this;
}

void ScrollListController::OnDestroy() {
  if (RecyclingList* l = list.Get(); l && l->dataSource == this) l->dataSource = nullptr;
}

void ScrollListController::Reload(int jumpTo) {
  RecyclingList* l = list.Get();
  if (!l) return;
  l->dataSource = this;  // a list may be filled before its controller has started
  l->ReloadData();
  if (jumpTo >= 0 && jumpTo < l->numberOfCells()) l->JumpToIndex(jumpTo);
}

}  // namespace game
