#pragma once
#include "engine/core/Component.hpp"
#include "game/data/ManagerRevenger.hpp"

class Image;
class Text;

namespace game {

// One row of the revenge list: the raid it shows and its attack button.
class CellViewRevenge : public Behaviour {
 public:
  static constexpr int kRevengeStage = 9;
  static constexpr const char* kOnlineMessage = "Can attack player online!";

  AttackPlayerInfor infor;
  Handle<Text> txtName, txtLost, txtPointLost, txtRankPoint;
  Handle<Image> imgRank, imgResult;

  // Shows the raid and keeps it for the attack button.
  void SetData(const AttackPlayerInfor& raid);

  // Asks whether the raider is online; only an offline raider can be raided back.
  void Check_Online();
};

}  // namespace game
