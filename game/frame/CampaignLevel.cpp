/*
 * Checks a campaign level index and writes it to the shared Master state for the next battle; a
 * rejected index changes nothing there.
 */
#include "game/frame/CampaignLevel.hpp"

#include "engine/core/Log.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
constexpr int kModeCampaign = 2;
}  // namespace

bool CampaignLevel::Choose(int level) {
  if (level < 0 || level >= kLevelCount) {
    Log::Error("campaign: there is no level ", level, "; the next battle stays as it was");
    return false;
  }
  Master::typeMap = kModeCampaign;
  Master::IndexCampaignWorld = WorldOf(level);
  Master::intLevelEditCampaign = level;
  Master::indexCampaign = level;
  return true;
}

std::string CampaignLevel::Label(int level) {
  // Indices count from 0 and labels from 1, so level 0 ends in "-1".
  return std::to_string(WorldOf(level) + 1) + "-" + std::to_string(level % kLevelsPerWorld + 1);
}

}  // namespace game
