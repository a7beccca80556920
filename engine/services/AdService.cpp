/*
 * Allows one reward per started video: a successful start sets the debt and the first report
 * clears it.
 */
#include "engine/services/AdService.hpp"

#include "engine/core/Log.hpp"
#include "engine/services/Services.hpp"

AdService::AdService() : scope_(Services::SharedQueue()) {}

void AdService::ShowRewardedVideo() {
  std::string reason = "no rewarded video available";
  if (!IsRewardedVideoAvailable() || !PlayRewardedVideo(reason)) {
    scope_.Post([this, reason] { rewardedVideoShowFailed.Raise(reason); });
    return;
  }
  rewardOwed_ = true;
}

void AdService::ReportReward(const AdReward& reward) {
  if (!rewardOwed_) {
    Log::Warning("ads: a reward report with no video of ours to pay; ignored");
    return;
  }
  // Cleared before the event, so a handler that starts another video keeps the new debt.
  rewardOwed_ = false;
  Log::Info("ads: rewarded ", reward.amount, " ", reward.name);
  rewarded.Raise(reward);
}
