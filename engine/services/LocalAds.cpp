/*
 * Plays adverts as timed waits: showing one sets a flag, and a delayed callback clears it and
 * raises the closing event. The same flag bars both kinds of advert while one runs, so they never
 * overlap. Events are raised from callbacks posted to the scope.
 */
#include "engine/services/LocalAds.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

namespace {
constexpr float kDefaultVideoSeconds = 2.0f;
constexpr float kDefaultInterstitialSeconds = 1.0f;
}  // namespace

void LocalAds::SetAvailable(bool available) {
  if (available == available_) return;
  available_ = available;
  // Availability is worked out when the callback runs, so an advert showing by then is reported as
  // unavailable.
  scope().Post([this] { rewardedVideoAvailabilityChanged.Raise(IsRewardedVideoAvailable()); });
}

void LocalAds::ShowInterstitial() {
  if (!IsInterstitialReady()) return;
  showing_ = true;
  Log::Info("ads: interstitial shown");
  scope().PostAfter(Settings::GetFloat("ads.localInterstitialSeconds", kDefaultInterstitialSeconds), [this] {
    showing_ = false;
    interstitialClosed.Raise();
  });
}

bool LocalAds::PlayRewardedVideo(std::string& reason) {
  if (showing_) {
    reason = "an advert is already showing";
    return false;
  }
  showing_ = true;
  Log::Info("ads: rewarded video shown");
  scope().Post([this] {
    rewardedVideoAvailabilityChanged.Raise(false);
    rewardedVideoOpened.Raise();
    rewardedVideoStarted.Raise();
  });
  scope().PostAfter(Settings::GetFloat("ads.localVideoSeconds", kDefaultVideoSeconds), [this] {
    rewardedVideoEnded.Raise();
    ReportReward({kRewardName, 1});
    // Cleared before rewardedVideoClosed, so a handler of that event can already show the next
    // advert.
    showing_ = false;
    rewardedVideoClosed.Raise();
    rewardedVideoAvailabilityChanged.Raise(IsRewardedVideoAvailable());
  });
  return true;
}

void LocalAds::InjectRewardReport(const AdReward& reward) {
  scope().Post([this, reward] { ReportReward(reward); });
}
