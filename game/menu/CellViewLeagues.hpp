#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "game/data/LeagueTables.hpp"

class Image;
class Text;

namespace game {

// One row of the league list; the player's own league is highlighted with its raid bonus.
class CellViewLeagues : public Behaviour {
 public:
  std::vector<int> sprOnOffView{0, 1};  // plain, highlighted
  Handle<Image> imgBackground, imgRank;
  Handle<Text> txtName, txtBounds, txtBonus;
  Handle<GameObject> objBonus;

  void SetData(const RankLeaderBoard& league, int index);
};

}  // namespace game
