#pragma once
#include "game/menu/ScrollListController.hpp"

namespace game {

// The ten leagues, standing at the player's own.
class ControllerLeaguesScroll : public ScrollListController {
 public:
  static constexpr float kRowHeight = 380;

  void ShowData();

  int GetNumberOfCells(RecyclingList& list) override;
  float GetCellSize(RecyclingList&, int) override { return kRowHeight; }
  GameObject& CreateCellView(RecyclingList& list) override;
  void SetCellView(RecyclingList& list, GameObject& cell, int index) override;
};

}  // namespace game
