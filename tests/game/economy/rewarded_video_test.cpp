#include <gtest/gtest.h>

#include "engine/services/LocalAds.hpp"
#include "engine/services/Services.hpp"
#include "game/economy/ShowRewardedVideoScript.hpp"
#include "tests/game/economy/ShopWorld.hpp"

using namespace game;

namespace {
struct RewardedVideo : ShopWorld {
  LocalAds& ads() { return dynamic_cast<LocalAds&>(Services::Ads()); }
  struct Wallet {
    int gold, gems, chips;
    friend bool operator==(const Wallet&, const Wallet&) = default;
  };
  Wallet Balance() { return {user().Coins, user().Gems, user().NanoChips}; }
  // The video plays (2 s of real time), pays, and the wallet's flight lands.
  void Watch() { world.StepSeconds(5); }
};
}  // namespace

TEST_F(RewardedVideo, EachButtonPaysItsRewardOnceByTheIndexOfItsShow) {
  struct Case {
    int index;
    Wallet paid;
  };
  Enter(9);
  for (const Case& c : {Case{0, {100, 0, 0}}, Case{1, {0, 5, 0}}, Case{2, {0, 0, 20}}, Case{7, {0, 0, 20}}}) {
    SCOPED_TRACE(c.index);
    const Wallet before = Balance();
    shop().ShowRewardAds(c.index);
    // Another button while the video plays neither starts one nor changes what this one pays.
    shop().ShowRewardAds(c.index == 0 ? 1 : 0);
    EXPECT_EQ(TextAt("TopPanel/Warning/txtWarning"), "Ads are not available now!");
    Watch();
    // A second report for the same show pays nothing.
    ads().InjectRewardReport({"reward", 1});
    Watch();
    const Wallet after = Balance();
    EXPECT_EQ((Wallet{after.gold - before.gold, after.gems - before.gems, after.chips - before.chips}), c.paid);
  }
}

TEST_F(RewardedVideo, WithNoVideoTheButtonSaysSoAndAReportOfNoShowOfOursPaysNothing) {
  Enter(9);
  const Wallet before = Balance();
  ads().SetAvailable(false);
  world.Step();
  shop().ShowRewardAds(0);
  EXPECT_EQ(TextAt("TopPanel/Warning/txtWarning"), "Ads are not available now!");
  ads().SetAvailable(true);
  ads().InjectRewardReport({"reward", 1});
  Watch();
  EXPECT_EQ(Balance(), before);
}

TEST_F(RewardedVideo, VideosWaitForTheEndOfTheTutorial) {
  Enter(8);
  const Wallet before = Balance();
  shop().ShowRewardAds(0);
  Watch();
  EXPECT_EQ(Balance(), before);
  EXPECT_FALSE(ads().showing());
}
