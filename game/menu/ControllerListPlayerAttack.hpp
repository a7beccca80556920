#pragma once
#include "game/menu/ScrollListController.hpp"

namespace game {

// The raids on the player, asked for again at every showing.
class ControllerListPlayerAttack : public ScrollListController {
 public:
  static constexpr float kRowHeight = 180;
  Handle<GameObject> objNoHistory;  // shown when there is nothing to list

  void ShowData();

  int GetNumberOfCells(RecyclingList& list) override;
  float GetCellSize(RecyclingList&, int) override { return kRowHeight; }
  GameObject& CreateCellView(RecyclingList& list) override;
  void SetCellView(RecyclingList& list, GameObject& cell, int index) override;
};

}  // namespace game
