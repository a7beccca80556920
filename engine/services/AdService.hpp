#pragma once
#include <string>

#include "engine/core/Event.hpp"
#include "engine/services/ServiceScope.hpp"

struct AdReward {
  std::string name;
  int amount = 0;
};

// Interstitial adverts and rewarded videos. Events are raised on the logic thread, never inside
// the call that caused them. A reward is paid once per rewarded video the game itself started:
// a provider's reward report with no such video, or a second one for the same video, raises nothing.
class AdService {
 public:
  AdService();
  virtual ~AdService() = default;

  virtual bool IsInterstitialReady() const = 0;
  // Shown only when one is ready; nothing happens otherwise.
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Without a video available, rewardedVideoShowFailed is raised.
  void ShowRewardedVideo();

  Event<bool> rewardedVideoAvailabilityChanged;
  Event<> rewardedVideoOpened;
  Event<> rewardedVideoStarted;
  Event<> rewardedVideoEnded;
  Event<> rewardedVideoClosed;
  Event<> rewardedVideoClicked;
  Event<const AdReward&> rewarded;
  Event<const std::string&> rewardedVideoShowFailed;
  Event<> interstitialClosed;

 protected:
  // The provider starts playing; false (with reason set) when it cannot, reported as a failed show.
  virtual bool PlayRewardedVideo(std::string& reason) = 0;
  // Posts tasks for the logic thread that are dropped with this service.
  const ServiceScope& scope() const { return scope_; }
  // The provider's report that a video earned its reward.
  void ReportReward(const AdReward& reward);

 private:
  ServiceScope scope_;
  bool rewardOwed_ = false;
};
