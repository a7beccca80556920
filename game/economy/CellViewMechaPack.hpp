#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/EconomyTables.hpp"

class Image;
class Text;

namespace game {

// One page of the mecha pack popup: the pack's picture, name, gold and gems, the mecha's level with
// its stars, the store price and the old price.
class CellViewMechaPack : public Behaviour {
 public:
  MechaPack m_mechaPack;
  Handle<Image> sprPack;
  Handle<Text> txtName, txtGolds, txtGems, txtPrice, txtOldPrice, txtInfor;
  std::array<Handle<GameObject>, 5> objStar;

  void SetData(const MechaPack& row);
  // Buys the shown pack through the shop's store button.
  void BuyMechaPack_OnClick();
  void ClosePack();
};

}  // namespace game
