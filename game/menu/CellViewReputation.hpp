#pragma once
#include "engine/core/Component.hpp"
#include "game/data/LeagueTables.hpp"

class Text;

namespace game {

// One row of the reputation list: the reward of a player level, coloured by how far the player is.
class CellViewReputation : public Behaviour {
 public:
  Handle<Text> txtInfor;

  void SetData(const ReputationLevel& reward, int index);
};

}  // namespace game
