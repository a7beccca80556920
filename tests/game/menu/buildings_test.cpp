/*
 * Checks the three resource buildings from countdown to payout and upgrade, against a server time
 * that the fixture sets. SetUp writes levels, harvest times and a wallet into the user data, and
 * EnterMainScreen turns them into running countdowns, so a test changes its start values before
 * that call. From there world steps drive the clocks, effects and animations, taps go straight to
 * the hub or page methods, and results are read from texts, user data and the save queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/services/LocalNotifications.hpp"
#include "engine/services/Services.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/frame/PauseTimers.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/menu/UpgradeBuilding.hpp"
#include "tests/game/menu/MenuWorld.hpp"

using namespace game;

namespace {
const DateTime kNow = *DateTime::FromParts(2026, 3, 1, 12, 0, 0);

// The main screen with the net miner 10 s from its harvest, the chip maker past it and the
// crypto bank an hour away, on a fixed server time.
struct Buildings : MenuWorld {
  // Each building starts at level 0, where a cycle lasts 4 hours for the net miner, 6 for the chip
  // maker and 12 for the crypto bank, and yields 300 coins, 40 chips or 5 gems.
  void SetUp() override {
    MenuWorld::SetUp();
    Master::dateTimeNow = kNow;
    user().Coins = 100;
    user().Gems = 15;
    user().NanoChips = 0;
    user().LevelNetMinerShop = 0;
    user().LevelChipMakerShop = 0;
    user().LevelCryptoBankShop = 0;
    user().TimeGetMinerShop = kNow.AddSeconds(10).ToString();
    user().TimeGetMakerShop = kNow.AddSeconds(-3600).ToString();
    user().TimeGetCryptoBankShop = kNow.AddSeconds(3600).ToString();
  }
  UserData& user() { return db().userData; }
  UpgradeBuilding& page() { return *hub().upgradePage.Get(); }
  std::string Countdown(int slot) {
    const Handle<Text>& text = slot == 0 ? hub().txtTimeMiner : slot == 1 ? hub().txtTimeChipmaker : hub().txtTimeCryptobank;
    return text.Get()->text;
  }
  bool Saved(const std::string& path, const std::string& value) {
    // This is a plain text search, so it matches only when VAL directly follows PATH with no space
    // and the value is stored as a string.
    const std::string wanted = "\"PATH\":\"" + path + "\",\"VAL\":\"" + value + "\"";
    for (const PendingSave& save : db().PendingSaves())
      if (save.attributes.find(wanted) != std::string::npos) return true;
    return false;
  }
};
}  // namespace

// 3725 seconds are 1 hour, 2 minutes and 5 seconds. The hours wrap at 24, so 25 hours read as 1,
// and a fraction is cut off: 59.9 does not round up to a minute.
TEST(BuildingTime, CountdownTextsKeepTheHoursOfOneDay) {
  EXPECT_EQ(MainMenuCanvas::timeString(3725), "1:02:05");
  EXPECT_EQ(MainMenuCanvas::timeString(25 * 3600), "1:00:00");
  EXPECT_EQ(MainMenuCanvas::timeString(59.9), "0:00:59");
}

TEST_F(Buildings, ACycleCountsDownToOneRewardThatWaitsUntilCollected) {
  EnterMainScreen(9);
  EXPECT_EQ(Countdown(0), "0:00:09") << "the start ticks once";
  EXPECT_EQ(Countdown(1), "Reward:40") << "a harvest time in the past is ready at once";
  EXPECT_TRUE(hub().isCanGetChipMaker);
  EXPECT_EQ(Countdown(2), "0:59:59");

  // From 9, five and a half seconds hold five whole ticks and leave 4; the next four seconds bring
  // it to zero.
  world.StepSeconds(5.5f);
  EXPECT_EQ(Countdown(0), "0:00:04");
  EXPECT_EQ(hub().txtTimeMiner2.Get()->text, "0:00:04") << "the page counts along";
  world.StepSeconds(4);
  EXPECT_TRUE(hub().isCanGetMiner);
  EXPECT_EQ(Countdown(0), "Reward:300");
  EXPECT_TRUE(hub().objGiftNetMiner.Get()->activeSelf());

  world.StepSeconds(600, 1);
  EXPECT_EQ(hub().numberMiner, 300) << "a waiting reward never grows past one cycle";
  EXPECT_EQ(Countdown(0), "Reward:300");
  EXPECT_EQ(user().Coins, 100) << "nothing is paid before the tap";
}

TEST_F(Buildings, CollectingPaysThroughTheWalletAndStartsTheNextCycle) {
  // A harvest time equal to now counts as ready, so the last part of the test has gems to collect.
  user().TimeGetCryptoBankShop = kNow.ToString();
  EnterMainScreen(9);
  ASSERT_TRUE(hub().isCanGetChipMaker);
  hub().GetChipMaker();
  EXPECT_FALSE(hub().isCanGetChipMaker);
  EXPECT_EQ(user().NanoChips, 0) << "the chips land with their flying effect";
  world.StepSeconds(2);
  EXPECT_EQ(user().NanoChips, 40);
  // The next cycle runs from the moment of the tap, not from the old harvest time: noon plus 6
  // hours is 18:00, although the chips had been ready since 11:00.
  const std::string next = kNow.AddSeconds(6 * 3600).ToString();
  EXPECT_EQ(user().TimeGetMakerShop, next);
  EXPECT_TRUE(Saved("user.TimeGetMakerShop", next));
  EXPECT_FALSE(hub().objGiftChipMaker.Get()->activeSelf());

  hub().GetChipMaker();
  world.StepSeconds(2);
  EXPECT_EQ(user().NanoChips, 40) << "a second tap pays nothing";
  EXPECT_EQ(Top(), "Upgrade Building") << "a building that is not ready opens its page";

  auto& notes = dynamic_cast<LocalNotifications&>(Services::Notifications());
  // Counted right before the tap, so whatever was scheduled earlier does not matter. The delay
  // below is the crypto bank's full cycle at level 0.
  const std::size_t before = notes.scheduled().size();
  ASSERT_TRUE(hub().isCanGetCryptobank);
  hub().GetCryptobank();
  world.StepSeconds(2);
  EXPECT_EQ(user().Gems, 15 + 5);
  ASSERT_EQ(notes.scheduled().size(), before + 1) << "only the crypto bank notifies";
  EXPECT_EQ(notes.scheduled().back().notification.delaySeconds, 12 * 3600);
  EXPECT_EQ(notes.scheduled().back().notification.title, "Cryptobank Machine");
}

TEST_F(Buildings, AnUpgradeNeedsTheGemsAndShiftsTheRunningCycle) {
  EnterMainScreen(9);
  page().ClickBuilding(static_cast<int>(BuildingClick::Cryptobank));
  EXPECT_EQ(page().txtNameMachine.Get()->text, "CRYPTOBANK");
  EXPECT_EQ(page().txtGemsUpgrade.Get()->text, "<sprite=0>25");
  // timeRunGifts follows the order of Countdown's slots: 0 is the net miner, 2 the crypto bank.
  // The value is noted to show that a refused upgrade leaves the clock alone.
  const double left = PauseTimers::timeRunGifts[2];
  page().UpgradeMachine();
  EXPECT_EQ(user().LevelCryptoBankShop, 0) << "15 gems do not buy a 25-gem upgrade";
  EXPECT_EQ(user().Gems, 15);
  EXPECT_EQ(PauseTimers::timeRunGifts[2], left);
  EXPECT_EQ(Top(), "NotEnoughResources");
  Master::BackClick(false);

  page().ClickBuilding(static_cast<int>(BuildingClick::Netminer));
  EXPECT_EQ(page().txtLevel.Get()->text, "Lv.0> > Lv.<#33FF00FF>1</color>");
  EXPECT_EQ(page().txtTime.Get()->text, "<sprite=6>4h><#33FF00FF>3.75h</color>");
  EXPECT_EQ(page().txtCollect.Get()->text, "<sprite=1>Produce:300><#33FF00FF>390</color>");
  // The first upgrade takes the cycle from 4 to 3.75 hours. Those 900 seconds come off the time
  // left, so the running cycle goes on instead of starting over. The price of 10 leaves 5 of the
  // 15 gems.
  const double minerLeft = PauseTimers::timeRunGifts[0];
  page().UpgradeMachine();
  EXPECT_EQ(user().LevelNetMinerShop, 1);
  EXPECT_EQ(user().Gems, 5);
  EXPECT_DOUBLE_EQ(PauseTimers::timeRunGifts[0], minerLeft - 900) << "the cycle is a quarter hour shorter";
  EXPECT_TRUE(Saved("user.LevelNetMinerShop", "1"));
  EXPECT_EQ(page().txtLevel.Get()->text, "Lv.1> > Lv.<#33FF00FF>2</color>");

  // Set directly, so ShowNetMiner has to redraw the page. With 1000 gems it is the level cap, not
  // the price, that refuses the upgrade.
  user().LevelNetMinerShop = 10;
  user().Gems = 1000;
  page().ShowNetMiner(10);
  page().UpgradeMachine();
  EXPECT_EQ(user().LevelNetMinerShop, 10) << "10 is the top level";
  EXPECT_EQ(user().Gems, 1000);
  EXPECT_EQ(page().txtLevel.Get()->text, "Lv.10");
  EXPECT_FALSE(page().objShowUpgrade.Get()->activeSelf());
  EXPECT_TRUE(page().objUpgradeFull.Get()->activeSelf());
}

TEST_F(Buildings, MissingRowsAndBadTimesAreLoggedAndPayOrSellNothing) {
  user().TimeGetMinerShop = "not a time";
  user().Gems = 1000;
  // Three rows cover levels 0 to 2, so level 3 has no yield to look up. The unreadable time makes
  // the miner ready at once, but with a reward of 0.
  db().netMinerBuilding.resize(3);
  user().LevelNetMinerShop = 3;
  Log::ClearCaptured();
  EnterMainScreen(9);
  EXPECT_NE(Log::Captured().find("bad harvest time"), std::string::npos);
  EXPECT_NE(Log::Captured().find("no table row for level 3"), std::string::npos);
  EXPECT_TRUE(hub().isCanGetMiner);
  EXPECT_EQ(hub().numberMiner, 0);

  // Level 2 has a row and level 3 has none; an upgrade needs both, so nothing is charged despite
  // the 1000 gems.
  user().LevelNetMinerShop = 2;
  page().ShowNetMiner(2);
  page().UpgradeMachine();
  EXPECT_EQ(user().LevelNetMinerShop, 2) << "the next level is not in the table";
  EXPECT_EQ(user().Gems, 1000);
  EXPECT_NE(Log::Captured().find("no table rows to upgrade from level 2"), std::string::npos);
}

TEST_F(Buildings, AReadyRewardShakesUntilItsTapPlaysTheCollectSoundAndFloatsTheAmount) {
  EnterMainScreen(9);
  ASSERT_TRUE(hub().isCanGetChipMaker);
  GameObject& icon = *hub().objGetRewardChip.Get();
  EXPECT_TRUE(Tweens::IsTweening("Chips")) << "the ready chip maker's icon shakes";
  EXPECT_FALSE(Tweens::IsTweening("Golds")) << "the counting net miner's does not";
  float widest = 0;
  // The scale is sampled over 120 frames because a single one could catch the shake near its rest
  // size. The largest deviation on either axis is kept.
  for (int frame = 0; frame < 120; ++frame) {
    world.Step();
    const Vector2 scale = icon.transform().localScale();
    widest = std::max({widest, std::abs(scale.x - 1), std::abs(scale.y - 1)});
  }
  EXPECT_GT(widest, 0.01f);
  EXPECT_LE(widest, 0.3f + 1e-4f) << "within the shake's strength";

  int collectSounds = 0;
  SoundController* sound = SoundController::THIS.Get();
  ASSERT_NE(sound, nullptr);
  const std::string clip = sound->coinChipGemsAudio.name();
  // The callback refers to locals above it; declared after them, the subscription is destroyed
  // first and cannot outlive them.
  Subscription listen = AudioSource::played.Subscribe(
      [&](const AudioSource&, const AudioClip& played) { collectSounds += played.name() == clip ? 1 : 0; });
  hub().GetChipMaker();
  world.Step();
  EXPECT_EQ(collectSounds, 1);
  EXPECT_FALSE(Tweens::IsTweening("Chips"));
  EXPECT_EQ(icon.transform().localScale(), Vector2::One()) << "the icon back at its size";
  std::vector<HealthSub*> labels;
  world.engine().FindObjectsOfType(labels);
  const auto shown = std::find_if(labels.begin(), labels.end(), [](HealthSub* label) {
    return label->gameObject().activeInHierarchy() && label->txtHealth && label->txtHealth->label == "+40";
  });
  ASSERT_NE(shown, labels.end()) << "a floating \"+40\"";
  EXPECT_EQ((*shown)->transform().position(), TopPanelController::WorldPointOf(hub().txtTimeChipmaker->transform()))
      << "where the reward flies from";

  hub().GetChipMaker();  // counting again: it opens the page instead
  world.Step();
  EXPECT_EQ(collectSounds, 1);
}

TEST_F(Buildings, AnUpgradePlaysOnTheBuildingsFigureBehindALockAndOnlyTheNetMinerHoldsTheBackKey) {
  user().Gems = 1000;
  EnterMainScreen(9);
  auto figure = [&](BuildingClick click) { return page().skeletonGraphics[static_cast<std::size_t>(click)].Get(); };
  auto playing = [&](BuildingClick click) { return figure(click)->state().GetCurrent(0)->animationName(); };
  ASSERT_NE(figure(BuildingClick::Netminer), nullptr);
  EXPECT_EQ(figure(BuildingClick::Netminer)->skeleton().skinName(), "GoldFactoryon") << "the page starts on it";
  GameObject& lock = *page().objLockPanel.Get();

  struct Case {
    BuildingClick click;
    const char* selectedSkin;
    bool holdsBackKey;
  };
  for (const Case c : {Case{BuildingClick::Netminer, "GoldFactoryon", true},
                       Case{BuildingClick::Chipmaker, "ChipFactoryon", false},
                       Case{BuildingClick::Cryptobank, "GemFactoryon", false}}) {
    SCOPED_TRACE(c.selectedSkin);
    // Read before the click, which changes currentClick. In the first case both are the net miner,
    // and a building that stays selected keeps its selected skin, so the check on the previous
    // figure is skipped.
    const BuildingClick previous = page().currentClick;
    page().ClickBuilding(static_cast<int>(c.click));
    EXPECT_EQ(figure(c.click)->skeleton().skinName(), c.selectedSkin);
    // BuildingClick puts the crypto bank before the chip maker, unlike the slots of Countdown and
    // timeRunGifts, so the two kinds of index are not interchangeable.
    const char* const unselected[] = {"GoldFactoryoff", "GemFactoryoff", "ChipFactoryoff"};  // by page index
    if (previous != c.click)
      EXPECT_EQ(figure(previous)->skeleton().skinName(), unselected[static_cast<std::size_t>(previous)]);
    page().UpgradeMachine();
    EXPECT_TRUE(lock.activeSelf()) << "no input while it upgrades";
    EXPECT_EQ(Master::isLockBack, c.holdsBackKey);
    EXPECT_EQ(playing(c.click), UpgradeBuilding::kUpgradeAnimation);
    // Two seconds are enough for the upgrade animation to end, so the next case starts from an
    // unlocked page.
    world.StepSeconds(2);
    EXPECT_FALSE(lock.activeSelf()) << "the animation's end frees the page";
    EXPECT_FALSE(Master::isLockBack);
    EXPECT_EQ(playing(c.click), UpgradeBuilding::kIdleAnimation);
  }
}
