/*
 * Offers the rewarded videos and pays for them, with the ad service's events deciding the outcome.
 * A click stores its index in showIndex_ and asks for the video; the reward event takes that index
 * and pays through the wallet, while a close or a failed show clears it. A set showIndex_
 * therefore means a video is still owed, and it also blocks a second start. The remaining events
 * are just logged.
 */
#include "game/economy/ShowRewardedVideoScript.hpp"

#include "engine/core/Log.hpp"
#include "engine/services/AdService.hpp"
#include "engine/services/Services.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/TopPanelController.hpp"

namespace game {

namespace {
constexpr int kStageFinished = 9;
}  // namespace

void ShowRewardedVideoScript::Awake() {
  THIS = this;
  AdService& ads = Services::Ads();
  rewarded_ = ads.rewarded.Subscribe(*this, [this](const AdReward& reward) {
    Log::Info("ads: reward reported: ", reward.amount, " ", reward.name);
    Rewarded();
  });
  failed_ = ads.rewardedVideoShowFailed.Subscribe(*this, [this](const std::string& reason) {
    Log::Info("ads: rewarded video failed to show: ", reason);
    showIndex_.reset();
  });
  // A video closed without its reward owes nothing any more.
  closed_ = ads.rewardedVideoClosed.Subscribe(*this, [this] {
    Log::Info("ads: rewarded video closed");
    showIndex_.reset();
  });
  availability_ = ads.rewardedVideoAvailabilityChanged.Subscribe(
      *this, [](bool available) { Log::Info("ads: rewarded video available: ", available ? "yes" : "no"); });
  opened_ = ads.rewardedVideoOpened.Subscribe(*this, [] { Log::Info("ads: rewarded video opened"); });
  started_ = ads.rewardedVideoStarted.Subscribe(*this, [] { Log::Info("ads: rewarded video started"); });
  ended_ = ads.rewardedVideoEnded.Subscribe(*this, [] { Log::Info("ads: rewarded video ended"); });
  clicked_ = ads.rewardedVideoClicked.Subscribe(*this, [] { Log::Info("ads: rewarded video clicked"); });
}

void ShowRewardedVideoScript::OnDestroy() {
  // Awake overwrites THIS without a test, so a later instance may own it by now; that handle must
  // survive this one's end.
  if (THIS.Get() == this) THIS.Reset();
}

void ShowRewardedVideoScript::ShowRewardedVideoButtonClicked(int index) {
  const DatabaseManager* db = Master::DataBase.Get();
  // Videos are offered once saves begin, at the end of the tutorial.
  if (!db || db->userData.IndexProgressTutorial < kStageFinished) return;
  AdService& ads = Services::Ads();
  // A second click during a running video would replace the index still owed, so it gets the same
  // message as a missing video.
  if (showIndex_ || !ads.IsRewardedVideoAvailable()) {
    if (TopPanelController* wallet = Master::m_TopPanelController.Get()) wallet->ShowMessage(kNotAvailable);
    return;
  }
  indexReward = index;
  // Set before the call, so an event raised from inside ShowRewardedVideo already finds the index.
  showIndex_ = index;
  ads.ShowRewardedVideo();
}

void ShowRewardedVideoScript::Rewarded() {
  if (!showIndex_) {
    Log::Warning("ads: a reward for a video this screen did not start; nothing paid");
    return;
  }
  const int index = *showIndex_;
  // Cleared before paying: a repeated reward event for the same show finds nothing owed and pays
  // nothing.
  showIndex_.reset();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  if (!wallet) {
    Log::Error("ads: no wallet for the video's reward");
    return;
  }
  if (index == 0)
    wallet->IncreaseGold(kGoldReward, true, &transform());
  else if (index == 1)
    wallet->IncreaseGem(kGemsReward, true, &transform());
  else
    wallet->IncreaseChip(kChipsReward, true, &transform());
}

}  // namespace game
