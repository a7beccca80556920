#pragma once
#include <string>

namespace game {

// The campaign level the next battle plays: the battle builds the level of Master::intLevelEditCampaign
// in the look of Master::IndexCampaignWorld and books the missions and rewards of Master::indexCampaign,
// so all of them, and the battle mode, are set here together from one level number.
struct CampaignLevel {
  static constexpr int kLevelsPerWorld = 9;
  static constexpr int kWorldCount = 4;
  static constexpr int kLevelCount = kLevelsPerWorld * kWorldCount;

  // Makes level (0 to 35) the next battle; false, with nothing changed and an error logged, for a
  // number that names no level.
  static bool Choose(int level);
  static int WorldOf(int level) { return level / kLevelsPerWorld; }
  // The level as the player reads it: world and level from 1, "2-2" for level 10.
  static std::string Label(int level);
};

}  // namespace game
