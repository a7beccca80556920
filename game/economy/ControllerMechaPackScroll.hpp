#pragma once
#include "engine/core/Object.hpp"
#include "game/menu/ScrollListController.hpp"

class Button;

namespace game {

// The mecha pack popup: a snapping list that shows one pack a page, with previous and next buttons.
class ControllerMechaPackScroll : public ScrollListController {
 public:
  static constexpr float kPageSize = 930;
  static constexpr float kButtonWait = 0.3f;

  Handle<Button> btnNextPack, btnPrevPack;

  // Reads the packs again and shows the first.
  void ShowData();
  void NextPack();
  void PrevPack();
  // The page in view.
  int CurrentPage() const;

  int GetNumberOfCells(RecyclingList& list) override;
  float GetCellSize(RecyclingList&, int) override { return kPageSize; }
  GameObject& CreateCellView(RecyclingList& list) override;
  void SetCellView(RecyclingList& list, GameObject& cell, int index) override;

  void Start() override;

 private:
  void Scrolled();
  void JumpTo(int page);
  bool PageVisible(int page) const;
};

}  // namespace game
