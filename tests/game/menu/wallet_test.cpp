/*
 * Checks the player's balances and the top bar that shows them, from plain grants and spends to
 * level rewards and capsules. A grant without the effect changes the record at once while the
 * shown amount counts after it; one with the effect waits for its flight. Level rewards start at
 * CheckLevelUp and are collected by a button on the bar, after which the tests read the same
 * balances. Shown amounts and flights advance with the frames, so a test has to step the world
 * before it reads their end state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/economy/GachaController.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/menu/MovingParticle.hpp"
#include "tests/game/menu/MenuWorld.hpp"

using namespace game;

namespace {
struct Wallet : MenuWorld {
  void SetUp() override {
    MenuWorld::SetUp();
    // The balances are set before the main screen opens, so the counters start at rest on 100, 200
    // and 30.
    db().userData.Coins = 100;
    db().userData.Gems = 200;
    db().userData.NanoChips = 30;
    EnterMainScreen(9);
  }
  UserData& user() { return db().userData; }
  std::string Coins() { return TextAt("TopPanel/objTopPanel/txtCoins"); }
  // The values a counter shows, frame by frame, until it rests at its record's value.
  std::vector<std::string> CountedValues(const char* path, float seconds = 2) {
    std::vector<std::string> seen;
    // Runs for the full time instead of stopping at the target, so a counter that overshoots or
    // moves again adds values to the list.
    for (float t = 0; t < seconds; t += TestWorld::kFrame) {
      const std::string now = TextAt(path);
      // Frames with an unchanged text add nothing, so the list holds the steps and not how long
      // each was shown.
      if (seen.empty() || seen.back() != now) seen.push_back(now);
      world.Step();
    }
    return seen;
  }
  // The single-field saves waiting to go out, as "path=value".
  std::vector<std::string> FieldSaves() {
    std::vector<std::string> saves;
    for (const PendingSave& save : db().PendingSaves())
      if (save.shortCode == "UPDATE_DATA_USER") saves.push_back(save.attributes);
    return saves;
  }
};

// Both ends are included when the step meets them, and a negative step counts down: Range(190,
// 100, -10) gives ten values. A step of 0 would loop without end once from is at least to.
std::vector<std::string> Range(int from, int to, int step) {
  std::vector<std::string> values;
  for (int v = from; step > 0 ? v <= to : v >= to; v += step) values.push_back(std::to_string(v));
  return values;
}
}  // namespace

TEST_F(Wallet, SpendingMoreThanTheBalanceIsRefusedAndSpendsNothing) {
  // Saves may already wait from opening the main screen, so the test compares counts instead of
  // expecting none.
  const std::size_t savesBefore = FieldSaves().size();
  EXPECT_FALSE(bar().DecreaseGold(101));
  EXPECT_FALSE(bar().DecreaseGem(-5)) << "a negative spend would be a grant";
  EXPECT_EQ(user().Coins, 100);
  EXPECT_EQ(user().Gems, 200);
  EXPECT_EQ(FieldSaves().size(), savesBefore) << "nothing sent";
  // Gives a counter time to move, so the text would show a refused spend that had started a count.
  world.StepSeconds(1);
  EXPECT_EQ(Coins(), "100");

  EXPECT_TRUE(bar().DecreaseGold(100)) << "the whole balance may go";
  EXPECT_EQ(user().Coins, 0);
}

TEST_F(Wallet, AGrantOrSpendChangesTheRecordAtOnceAndCountsTheShownAmount) {
  bar().IncreaseGold(25, false, nullptr);
  EXPECT_EQ(user().Coins, 125) << "the record changes in the first step";
  ASSERT_FALSE(FieldSaves().empty());
  // The save carries the new balance, not the 25 added, and writes it as a string inside the JSON.
  EXPECT_NE(FieldSaves().back().find("\"PATH\":\"user.Coins\",\"VAL\":\"125\""), std::string::npos)
      << FieldSaves().back();
  std::vector<std::string> expected = Range(102, 124, 2);  // twelve steps of 2, then the last 1
  expected.push_back("125");
  // CountedValues reads before its first frame, so a list that starts at 102 and not 100 shows
  // that the first count ran inside IncreaseGold.
  EXPECT_EQ(CountedValues("TopPanel/objTopPanel/txtCoins"), expected);

  bar().DecreaseGem(100);
  EXPECT_EQ(user().Gems, 100);
  // The step grows with the amount: 2 for 25 coins, 10 for 100 gems and 1 for 7 chips.
  EXPECT_EQ(CountedValues("TopPanel/objTopPanel/txtGems"), Range(190, 100, -10));

  bar().IncreaseChip(7, false, nullptr);
  EXPECT_EQ(CountedValues("TopPanel/objTopPanel/txtChips"), Range(31, 37, 1));
  EXPECT_EQ(world.Find("TopPanel/objTopPanel/txtChips")->transform().localScale().x, 1) << "rests unscaled";
}

TEST_F(Wallet, AGrantWithTheEffectLandsAfterItsFlight) {
  GameObject* anchor = world.Find("Canvas/MainMenu/ButtonShop");
  bar().IncreaseGold(7, true, &anchor->transform());
  std::vector<MovingParticle*> effects;
  world.engine().FindObjectsOfType(effects);
  ASSERT_EQ(effects.size(), 1u) << "one effect out of the pool";
  EXPECT_EQ(effects[0]->gameObject().tag(), ObjTag::effectCollectedGold);

  // The two waits bracket the landing: nothing is paid after 1.7 seconds, and the coins are in the
  // record after 1.9.
  world.StepSeconds(1.7f);
  EXPECT_EQ(user().Coins, 100) << "still in flight";
  EXPECT_EQ(Coins(), "100");
  world.StepSeconds(0.2f);
  EXPECT_EQ(user().Coins, 107);
  // The shown amount starts to count only after the landing, so it gets a further second to go
  // from 100 to 107.
  world.StepSeconds(1);
  EXPECT_EQ(Coins(), "107");
}

TEST_F(Wallet, ExperienceRaisesOneLevelAtTheTablesThreshold) {
  struct Case {
    int level, exp;
    int levelAfter, expAfter;
  };
  // Experience must exceed the need, and the need is then taken off: at level 25, 675 changes
  // nothing while 676 leaves 676 - 675 = 1. At level 1 the need is 51, so 5000 leaves 4949. Level
  // 51 does not rise even with 99999.
  const Case cases[] = {
      {25, 675, 25, 675},  // not above the need
      {25, 676, 26, 1},    {26, 629, 27, 1}, {27, 630, 28, 1},
      {1, 5000, 2, 4949},  // one level per check, however much is left
      {50, 934, 51, 1},    {51, 99999, 51, 99999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.exp));
    user().LevelPlayer = c.level;
    user().CurrentExpPlayer = c.exp;
    // The popup of an earlier case would still be at alpha 1 and hide whether this case opened it.
    bar().cgPopupRewardReputation.Get()->alpha = 0;
    bar().CheckLevelUp();
    EXPECT_EQ(user().LevelPlayer, c.levelAfter);
    EXPECT_EQ(user().CurrentExpPlayer, c.expAfter);
    EXPECT_EQ(bar().cgPopupRewardReputation.Get()->alpha == 1, c.levelAfter != c.level);
  }
  // What each level needs, as the table holds it.
  for (auto [level, need] : {std::pair{25, 675}, {26, 628}, {27, 629}, {30, 640}, {40, 743}, {50, 933}}) {
    // GetMaxExp takes the level from the record, so it has to be set before the call.
    user().LevelPlayer = level;
    EXPECT_EQ(bar().GetMaxExp(), need) << "level " << level;
  }
}

TEST_F(Wallet, TheLevelRewardIsPaidThroughTheWalletAndShownOnTheBar) {
  // The row is that of the level reached, not of the level left.
  const ReputationLevel& row = db().listReputation.at(2);
  ASSERT_GT(row.gold, 0);
  user().LevelPlayer = 1;
  // The rise to level 2 leaves 60 - 51 = 9 experience, and level 2 needs 54, which gives the text
  // 9/54 and the same fraction as the bar's fill.
  user().CurrentExpPlayer = 60;  // level 1 needs 51
  user().userPoint = 42;
  bar().CheckLevelUp();
  EXPECT_EQ(TextAt("TopPanel/objTopPanel/objCharacterInfor/txtLevelPlayer"), "Lv:2");
  EXPECT_EQ(TextAt("TopPanel/objTopPanel/objCharacterInfor/txtExp"), "9/54");
  EXPECT_EQ(TextAt("TopPanel/objTopPanel/txtPoint"), "Vp:42");
  EXPECT_FLOAT_EQ(world.Find("TopPanel/objTopPanel/objCharacterInfor/imgExp")->GetComponent<Image>()->fillAmount,
                  9.0f / 54);
  EXPECT_EQ(TextAt("TopPanel/PopupRewardReputation/txtResourceReputation"),
            "<sprite=0> " + std::to_string(row.gems) + "\n<sprite=1> " + std::to_string(row.gold));
  EXPECT_EQ(Active("TopPanel/PopupRewardReputation/objPacks"), row.numberGacha != 0);

  ASSERT_TRUE(UiDriver::Click(world, "TopPanel/PopupRewardReputation/ButtonCollect"));
  EXPECT_EQ(bar().cgPopupRewardReputation.Get()->alpha, 0);
  bool savedWhole = false;
  // Other saves may wait beside it, so one match anywhere in the queue is enough.
  for (const PendingSave& save : db().PendingSaves()) savedWhole |= save.shortCode == "SAVE_DATA_PUBLIC_USER";
  EXPECT_TRUE(savedWhole) << "the new level goes out with the whole record";
  // The payout may take time to land, so the balances are read two seconds after the click.
  world.StepSeconds(2);
  EXPECT_EQ(user().Coins, 100 + row.gold);
  EXPECT_EQ(user().Gems, 200 + row.gems);
}

TEST_F(Wallet, TheBarFollowsItsSwitchesAndOutlivesTheScene) {
  TopPanelController* first = &bar();
  bar().TurnOnOffTopPanel(0);
  EXPECT_FALSE(Active("TopPanel/objTopPanel"));
  // Tried while the panel is hidden, so leaving it alone can be told apart from switching it on.
  bar().TurnOnOffTopPanel(-1);
  EXPECT_FALSE(Active("TopPanel/objTopPanel")) << "-1 leaves it";
  Master::OnOffTopPanelUI(true);
  EXPECT_TRUE(Active("TopPanel/objTopPanel"));

  bar().ShowMessage("Not enough gold");
  EXPECT_EQ(TextAt("TopPanel/Warning/txtWarning"), "Not enough gold");
  bar().NotEnoughResource();
  EXPECT_EQ(Top(), "NotEnoughResources");
  ASSERT_TRUE(UiDriver::Click(world, "TopPanel/NotEnoughResources/ButtonClose"));
  EXPECT_EQ(Top(), "MainMenu");

  EnterMainScreen(9);
  // The address is compared, so a new bar with the same contents would fail here.
  EXPECT_EQ(&bar(), first) << "one bar for the run";
  std::vector<TopPanelController*> bars;
  world.engine().FindObjectsOfType(bars, true);
  EXPECT_EQ(bars.size(), 1u);
}

TEST_F(Wallet, ReachingLevelFiveOpensItsCapsuleIntoThreeItems) {
  const ReputationLevel& row = db().listReputation.at(5);
  ASSERT_EQ(row.numberGacha, 1);
  GachaController* capsules = GachaController::THIS.Get();
  ASSERT_NE(capsules, nullptr) << "the main screen has its capsule engine";
  // A fixed draw makes the result repeatable: three items, each a mecha, so the roster must grow
  // by exactly 3.
  capsules->random = [] { return 100.0f; };  // a mecha each time
  std::vector<int> slots;
  GachaController::showSlot = [&](int index, const ListCapsult&, int) { slots.push_back(index); };
  const std::size_t mechas = db().characterManager.listCharacterTeam.size();
  const int coins = user().Coins;

  user().LevelPlayer = 4;
  // The need is read after the level is set to 4, and the 1 on top is required because meeting it
  // exactly does not raise the level.
  user().CurrentExpPlayer = bar().GetMaxExp() + 1;
  bar().CheckLevelUp();
  ASSERT_EQ(user().LevelPlayer, 5);
  bar().btnCollectGacha.Get()->Press();
  world.StepSeconds(2);
  // The callback is static and refers to the local slots, so it must be cleared before this
  // function returns, or a later capsule would write into a vector that is gone.
  GachaController::showSlot = nullptr;

  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(db().characterManager.listCharacterTeam.size(), mechas + 3);
  const ElementCharacter& last = db().characterManager.listCharacterTeam.back();
  EXPECT_GT(last.CurrentExp, 0) << "a capsule mecha comes with its experience";
  EXPECT_EQ(user().Coins, coins + row.gold);
  EXPECT_EQ(bar().numberPack, 0);

  // The roster waiting to be saved is the one with the mechas as granted.
  const PendingSave* roster = nullptr;
  // The loop runs on after a match, so the last roster save in the queue is the one compared.
  for (const PendingSave& save : db().PendingSaves())
    if (save.key == "listPlayer") roster = &save;
  ASSERT_NE(roster, nullptr);
  // Both sides are parsed, so spacing and key order do not matter. A save queued before the last
  // grant would lack a mecha and differ.
  EXPECT_EQ(nlohmann::json::parse(roster->attributes)["listPlayer"],
            nlohmann::json::parse(ToJson(db().characterManager)));
}
