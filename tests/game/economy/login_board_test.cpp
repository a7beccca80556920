/*
 * Checks when the daily reward board opens, what a claim pays and how the round of 28 days starts
 * over. The tests set the player's cell index and last reward time in the user data and then enter
 * the main screen, where the board makes its check and comes up on top if a claim is open. That
 * state has to be in place before Enter, because the check reads it there. Balances and cell marks
 * are read after Claim.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Prefs.hpp"
#include "game/economy/DailyRewardController.hpp"
#include "game/economy/ManagerUIOpen.hpp"
#include "tests/game/economy/ShopWorld.hpp"

using namespace game;

namespace {
struct LoginBoard : ShopWorld {
  DailyRewardController& board() { return *DailyRewardController::THIS.Get(); }
  // Days count from 1 here while IndexDailyGet counts from 0, so a claim made at index 4 marks
  // Day5.
  bool Collected(int day) { return Active(("Canvas/Daily Reward/Cells/Day" + std::to_string(day) + "/objCollected").c_str()); }
  // The value of the field's update waiting to go, or "" when none waits.
  std::string FieldSent(const std::string& path) {
    // The attributes are JSON text with the new value under VAL as a string, so a counter set to
    // zero reads as "0" and stays apart from the empty result.
    for (const PendingSave& save : db().PendingSaves())
      if (save.key == "field::" + path) return nlohmann::json::parse(save.attributes).value("VAL", "");
    return "";
  }
  // The wait lets the wallet's flight land before a test compares balances. A failed click ends
  // only this helper, since ASSERT returns from the function it stands in.
  void Claim() {
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/Daily Reward/ButtonClaim"));
    world.StepSeconds(2.5f);
  }
};
}  // namespace

TEST_F(LoginBoard, ADayOpensAClaimOnlyAfterAWholeDayAndResetsTheShopsCounters) {
  struct Case {
    double secondsAgo;
    bool open;
  };
  // Both sides of the limit: 86340 seconds ago is one minute short and keeps the board closed,
  // 86400 opens it.
  for (const Case& c : {Case{86400 - 60, false}, Case{86400, true}}) {
    SCOPED_TRACE(c.secondsAgo);
    user().IndexDailyGet = 3;
    user().listBuyCapsults = {4, 5, 6};
    user().DailyRewardTime = kNow.AddSeconds(-c.secondsAgo).ToString();
    // An open claim is kept in the preferences and would bring the board up by itself, so it is
    // cleared to let the elapsed time decide.
    Prefs::DeleteKey(DailyRewardController::kOpenClaimKey);
    Enter(9);
    EXPECT_EQ(Top() == "Daily Reward", c.open);
    EXPECT_EQ(board().isHaveReward, c.open);
    const std::vector<int> counters = c.open ? std::vector<int>{1, 1, 1} : std::vector<int>{4, 5, 6};
    EXPECT_EQ(user().listBuyCapsults, counters);
    EXPECT_EQ(user().DailyRewardTime, c.open ? kNow.ToString() : kNow.AddSeconds(-c.secondsAgo).ToString());
    if (c.open) {
      EXPECT_EQ(board().trnHightLight.Get()->transform().parent()->gameObject().name(), "Day4");
    }
  }
}

TEST_F(LoginBoard, TheFirstCellOpensAtOnceAfterTheTutorialAndAReloadKeepsAnOpenClaim) {
  user().IndexDailyGet = 0;
  const std::string time = user().DailyRewardTime;
  Enter(8);
  EXPECT_NE(Top(), "Daily Reward") << "not during the tutorial";
  Enter(9);
  ASSERT_EQ(Top(), "Daily Reward");
  EXPECT_EQ(user().DailyRewardTime, time) << "the first cell needs no time rule";

  // Closed unclaimed, the main screen is left and comes back: the claim is still open.
  Master::BackClick(false);
  // Away from index 0 the first-cell rule no longer applies, so the board has to come up from the
  // kept claim.
  user().IndexDailyGet = 5;
  Enter(9);
  EXPECT_EQ(Top(), "Daily Reward");
  const int gold = user().Coins;
  Claim();
  EXPECT_EQ(user().IndexDailyGet, 6);
  EXPECT_EQ(Prefs::GetString(DailyRewardController::kOpenClaimKey), "");
  EXPECT_GE(user().Coins + user().Gems + user().NanoChips, gold) << "day 6 paid";

  // Nothing open: the claim button only closes the board.
  hub().ShowDailyReward();
  const int index = user().IndexDailyGet;
  Claim();
  EXPECT_EQ(user().IndexDailyGet, index);
  EXPECT_NE(Top(), "Daily Reward");
}

TEST_F(LoginBoard, AfterDay28TheBoardStartsAgainAtDayOne) {
  // Index 27 is the last cell; claiming it gives 28, one past the end, which the next check turns
  // into 0.
  user().IndexDailyGet = 27;
  user().DailyRewardTime = kNow.AddSeconds(-86400).ToString();
  Enter(9);
  ASSERT_EQ(Top(), "Daily Reward");
  Claim();
  EXPECT_EQ(user().IndexDailyGet, 28);
  Enter(9);
  EXPECT_EQ(FieldSent("user.IndexDailyGet"), "0");
  EXPECT_FALSE(Collected(1));
  EXPECT_FALSE(Collected(28));
  EXPECT_EQ(Top(), "Daily Reward") << "day 1 opens at once";

  // The same when the main screen stayed open.
  user().IndexDailyGet = 28;
  hub().ShowDailyReward();
  EXPECT_EQ(user().IndexDailyGet, 0);
  EXPECT_TRUE(board().isHaveReward);
}

TEST_F(LoginBoard, EachRewardTypePaysWhatItsRowSays) {
  struct Case {
    DailyRewardType type;
    int amount;
    int gold, chips, gems;
    std::vector<int> items;  // experience items added: small, large, big
    int reveal;              // items on the reveal table, 0 for none
  };
  // An amount goes to a single balance or slot, except for ExpBig, where a row of 2 is expected to
  // turn 10, 10, 10 into 10, 12, 12.
  const Case cases[] = {
      {DailyRewardType::Gold, 500, 500, 0, 0, {0, 0, 0}, 0},
      {DailyRewardType::Chips, 40, 0, 40, 0, {0, 0, 0}, 0},
      {DailyRewardType::Gems, 7, 0, 0, 7, {0, 0, 0}, 0},
      {DailyRewardType::ExpSmall, 3, 0, 0, 0, {3, 0, 0}, 0},
      {DailyRewardType::ExpLarge, 2, 0, 0, 0, {0, 2, 0}, 0},
      {DailyRewardType::ExpBig, 2, 0, 0, 0, {0, 2, 2}, 0},
      {DailyRewardType::RandomCrepTrap, 1, 0, 0, 0, {0, 1, 0}, 5},
      {DailyRewardType::RandomCharacter, 1, 0, 0, 0, {0, 1, 0}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    user().IndexDailyGet = 4;
    user().DailyRewardTime = kNow.AddSeconds(-2 * 86400).ToString();
    user().ObjLevelUpHave = {10, 10, 10};
    db().dailyRewards[4] = {static_cast<int>(c.type), c.amount};
    Prefs::SetInt(MainMenuCanvas::kMechaPackKey, 1);  // no pack offer over the board
    Enter(9);
    // Something else was revealed before: the board's reveal shows only its own.
    GachaController::THIS.Get()->listObjectReward.assign(3, ListCapsult(4, 0));
    ASSERT_EQ(Top(), "Daily Reward");
    const int gold = user().Coins, chips = user().NanoChips, gems = user().Gems;
    Claim();
    EXPECT_EQ(user().Coins - gold, c.gold);
    EXPECT_EQ(user().NanoChips - chips, c.chips);
    EXPECT_EQ(user().Gems - gems, c.gems);
    EXPECT_EQ(user().ObjLevelUpHave, (std::vector<int>{10 + c.items[0], 10 + c.items[1], 10 + c.items[2]}));
    // The three leftovers must not be counted: 5 stays 5 and does not become 8.
    if (c.reveal > 0) {
      EXPECT_EQ(ManagerUIOpen::THIS.Get()->maxOpen, c.reveal);
    }
    EXPECT_TRUE(Collected(5));
  }
}
