/*
 * Checks that the local ad service pays only for a video that was shown, and once per showing.
 * Watch counts three of the service's events while the tests advance the world's clock, because
 * the outcome of ShowRewardedVideo arrives as an event and not as a return value.
 */
#include <gtest/gtest.h>

#include "engine/core/Settings.hpp"
#include "engine/services/LocalAds.hpp"
#include "tests/engine/services/ServicesWorld.hpp"

namespace {
struct Watch {
  int rewards = 0;
  int closed = 0;
  int failed = 0;
  // The handlers capture this, so a Watch must stay where it was built while these subscriptions
  // are live.
  Subscription a, b, c;
  explicit Watch(AdService& ads)
      : a(ads.rewarded.Subscribe([this](const AdReward&) { ++rewards; })),
        b(ads.rewardedVideoClosed.Subscribe([this] { ++closed; })),
        c(ads.rewardedVideoShowFailed.Subscribe([this](const std::string&) { ++failed; })) {}
};
}  // namespace

TEST(Ads, ARewardIsPaidOncePerVideoTheGameShowed) {
  ServicesWorld w;
  Settings::Set("ads.localVideoSeconds", "1.5");
  auto ads = std::make_shared<LocalAds>();
  Watch watch(*ads);

  ads->InjectRewardReport({"reward", 1});  // no video was shown
  w.Step(3);
  EXPECT_EQ(watch.rewards, 0);

  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  ads->ShowRewardedVideo();
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
  // The video lasts 1.5 seconds: after 1.0 it is still running, and the next second takes the
  // total to 2.0, past its end.
  w.world.StepSeconds(1.0f);
  EXPECT_EQ(watch.rewards, 0);  // still playing
  w.world.StepSeconds(1.0f);
  EXPECT_EQ(watch.rewards, 1);
  EXPECT_EQ(watch.closed, 1);
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());

  ads->InjectRewardReport({"reward", 1});  // a second report for the same video
  w.Step(3);
  EXPECT_EQ(watch.rewards, 1);
}

TEST(Ads, WithoutAVideoTheShowFailsAndPaysNothing) {
  ServicesWorld w;
  auto ads = std::make_shared<LocalAds>();
  Watch watch(*ads);
  ads->SetAvailable(false);
  ads->ShowRewardedVideo();
  w.world.StepSeconds(5.0f);
  EXPECT_EQ(watch.failed, 1);
  EXPECT_EQ(watch.rewards, 0);
  // The failed show left no payment owed, so this report grants nothing.
  ads->InjectRewardReport({"reward", 1});
  w.Step(3);
  EXPECT_EQ(watch.rewards, 0);
}
