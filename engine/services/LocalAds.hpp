#pragma once
#include "engine/services/AdService.hpp"

// Adverts on this machine: a "video" is a wait on the real-time clock ("ads.localVideoSeconds",
// "ads.localInterstitialSeconds") with the provider's callbacks in their usual order.
class LocalAds : public AdService {
 public:
  static constexpr const char* kRewardName = "reward";

  bool IsInterstitialReady() const override { return available_ && !showing_; }
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override { return available_ && !showing_; }

  // Scripts for tests and the lead's wiring.
  void SetAvailable(bool available);
  // A reward report from the provider's side, with or without a video playing.
  void InjectRewardReport(const AdReward& reward);
  bool showing() const { return showing_; }

 protected:
  bool PlayRewardedVideo(std::string& reason) override;

 private:
  bool available_ = true;
  bool showing_ = false;
};
