#pragma once
#include "engine/core/Component.hpp"
#include "game/data/ManagerRevenger.hpp"

namespace game {

// One row of the revenge list: the raid it shows and its attack button.
class CellViewRevenge : public Behaviour {
 public:
  static constexpr int kRevengeStage = 9;
  static constexpr const char* kOnlineMessage = "Can attack player online!";

  AttackPlayerInfor infor;

  // Asks whether the raider is online; only an offline raider can be raided back.
  void Check_Online();
};

}  // namespace game
