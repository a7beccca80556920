#pragma once
#include <string>
#include <vector>

#include "game/menu/CellViewRank.hpp"
#include "game/menu/ScrollListController.hpp"

class Image;
class Text;

namespace game {

// The first entries of the online leaderboard and the player's own place.
class ControllerRankScroll : public ScrollListController {
 public:
  static constexpr float kRowHeight = 100;
  static constexpr int kEntryCount = 100;
  static constexpr const char* kLeaderboard = "HIGHSCORE_LEADERBOARD";

  std::vector<DataRank> listDataRank;
  Handle<Image> imgRank;  // the own league
  Handle<Text> txtInfor;  // the own place
  Handle<GameObject> objLoadingCircle;

  void ShowLeaderboard() { GetLeaderboard(kEntryCount); }
  void GetLeaderboard(int entryCount);
  void GetYourRank();

  int GetNumberOfCells(RecyclingList& list) override;
  float GetCellSize(RecyclingList&, int) override { return kRowHeight; }
  GameObject& CreateCellView(RecyclingList& list) override;
  void SetCellView(RecyclingList& list, GameObject& cell, int index) override;

 private:
  void ShowOwnPlace(bool on);
};

}  // namespace game
