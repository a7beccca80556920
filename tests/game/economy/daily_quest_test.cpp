/*
 * Checks the daily quests from progress to payment: game events advance running quests, reaching
 * the target makes them claimable, and a claim pays once. SetQuests writes the player's list
 * directly, then the tests open the panel on the main screen and compare its texts, buttons and
 * payments with the quest table. Opening the panel sorts that same list, so a quest's position and
 * its number are different things afterwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "game/economy/DailyQuest.hpp"
#include "tests/game/economy/ShopWorld.hpp"

using namespace game;

namespace {
struct DailyQuests : ShopWorld {
  DailyQuest& panel() { return *DailyQuest::THIS.Get(); }
  // Every quest in progress at 0, but those given as {quest, progress, state}.
  void SetQuests(std::vector<CurrentProgressDaily> changed = {}) {
    user().currentQuest.clear();
    for (int q = 0; q < 9; ++q) user().currentQuest.push_back({q, 0, DailyQuest::kStateRunning});
    for (const CurrentProgressDaily& c : changed) user().currentQuest[static_cast<std::size_t>(c.IndexQuest)] = c;
  }
  // Looks the quest up by its number, so it still works after the panel has sorted the list. The
  // quest must be in the list, since the result is dereferenced.
  const CurrentProgressDaily& Quest(int q) { return *db().GetCurrnetProgressDaily(q); }
  const QuestData& Row(int q) { return *db().GetQuestData(q); }
  // Gives the quest number at each position; the panel's Row0 shows the first of them.
  std::vector<int> Order() {
    std::vector<int> order;
    for (const CurrentProgressDaily& q : user().currentQuest) order.push_back(q.IndexQuest);
    return order;
  }
  std::string RowText(int row, const char* part) {
    return TextAt(("Canvas/Daily Quest/Rows/Row" + std::to_string(row) + "/" + part).c_str());
  }
  void OpenPanel() {
    hub().LoadDailyQuest();
    world.Step();
  }
};
}  // namespace

TEST_F(DailyQuests, ProgressCountsOnlyRunningQuestsAndQuestEightOncePerStep) {
  SetQuests();
  Enter(9);
  const int raidTarget = Row(0).CompleteProgress;
  ASSERT_EQ(raidTarget, 1);
  Master::CompleteDailyQuest(0);
  EXPECT_EQ(Quest(0).CheckState, DailyQuest::kStateClaimable);
  EXPECT_EQ(Quest(8).CurrentProgress, 1);
  // One call with 0 advances quests 0 and 1 together. Quest 0 reached its target of 1 on the first
  // call and stays there, while quest 1 goes on to 2.
  Master::CompleteDailyQuest(0);
  EXPECT_EQ(Quest(0).CurrentProgress, 1) << "a claimable quest is not advanced further";
  EXPECT_EQ(Quest(1).CurrentProgress, 2);
  // Two quests becoming claimable at once advance quest 8 by one.
  SetQuests({{2, Row(2).CompleteProgress - 1, 1}, {3, Row(3).CompleteProgress - 1, 1}});
  // Both quests are one short of their targets and this single call completes them. Quest 8 goes
  // from 0 to 1, not to 2.
  Master::CompleteDailyQuest(3);
  EXPECT_EQ(Quest(2).CheckState, DailyQuest::kStateClaimable);
  EXPECT_EQ(Quest(3).CheckState, DailyQuest::kStateClaimable);
  EXPECT_EQ(Quest(8).CurrentProgress, 1);
}

TEST_F(DailyQuests, ThePanelSortsClaimableFirstAndClaimedLastAndCountsTheDone) {
  SetQuests({{5, 1, DailyQuest::kStateClaimed}, {6, 1, DailyQuest::kStateClaimable}});
  Enter(9);
  OpenPanel();
  const std::vector<int> order = Order();
  EXPECT_EQ(order.front(), 6);
  EXPECT_EQ(order.back(), 5);
  // The claimable quest is at position 0 and the claimed one at 8, so only the neighbours from 1
  // to 7 are compared.
  for (std::size_t i = 2; i + 1 < order.size(); ++i)
    EXPECT_LE(Row(order[i - 1]).CompleteProgress, Row(order[i]).CompleteProgress) << "running ones by target";
  // Quests 5 and 6 are both counted: a quest is done once it is claimable, whether or not it has
  // been claimed.
  EXPECT_EQ(TextAt("Canvas/Daily Quest/txtQuestDone"), "QUEST DONE:<color=green>2</color>/9");
  EXPECT_EQ(RowText(0, "ButtonAction/Text"), "CLAIM");
  EXPECT_EQ(RowText(1, "ButtonAction/Text"), "GO");
  EXPECT_FALSE(Active("Canvas/Daily Quest/Rows/Row8/ButtonAction")) << "a claimed quest has no button";
  EXPECT_EQ(RowText(0, "txtDetail"), "<color=yellow>" + Row(6).DailyNameQuest + "</color>\n" + Row(6).DailyQuestDetail +
                                         "\nProgress:1/" + std::to_string(Row(6).CompleteProgress));
  EXPECT_TRUE(Active("Canvas/MainMenu/functionTabLeft/ButtonDailyQuest/dotObj"));

  SetQuests();
  for (auto& q : user().currentQuest) q.CheckState = DailyQuest::kStateClaimed;
  // The list was changed behind the open panel, so it has to be filled again before its texts are
  // read.
  panel().InitData();
  EXPECT_EQ(TextAt("Canvas/Daily Quest/txtQuestDone"), "QUEST DONE:<color=green>9</color>/9");
  EXPECT_FALSE(world.Find("Canvas/Daily Quest/ButtonClaimAll")->GetComponent<Button>()->interactable);
}

TEST_F(DailyQuests, AClaimPaysOnlyFromClaimableAndClaimAllPaysTheSumOnce) {
  SetQuests({{0, 1, DailyQuest::kStateClaimable}, {2, 1, DailyQuest::kStateClaimable}, {4, 1, DailyQuest::kStateClaimable}});
  Enter(9);
  OpenPanel();
  const int gold = user().Coins, gems = user().Gems;
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Daily Quest/Rows/Row0/ButtonAction"));
  world.StepSeconds(2.5f);
  // Which of the three claimable quests stands first depends on the sorting, so it is read from
  // the list. A claim does not move the quest, so it is still at position 0.
  const int firstQuest = Order()[0];
  EXPECT_EQ(Quest(firstQuest).CheckState, DailyQuest::kStateClaimed);
  EXPECT_EQ(user().Coins, gold + Row(firstQuest).GoldReward);
  // These calls bypass the buttons: the first quest is already claimed and quest 7 is still
  // running, so the state check itself must refuse both.
  panel().GetRewardClaim(firstQuest);
  panel().GetRewardClaim(7);
  world.StepSeconds(2.5f);
  EXPECT_EQ(user().Coins, gold + Row(firstQuest).GoldReward) << "claimed or running quests pay nothing";

  // Claim all must pay only the two quests still claimable, so the one already paid is left out of
  // the sum.
  int sumGold = 0, sumGems = 0;
  for (int q : {0, 2, 4})
    if (q != firstQuest) {
      sumGold += Row(q).GoldReward;
      sumGems += Row(q).GemsReward;
    }
  const int goldBefore = user().Coins, gemsBefore = user().Gems;
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Daily Quest/ButtonClaimAll"));
  world.StepSeconds(2.5f);
  EXPECT_EQ(user().Coins, goldBefore + sumGold);
  EXPECT_EQ(user().Gems, gemsBefore + sumGems);
  EXPECT_EQ(TextAt("Canvas/Daily Quest/animatorCollect/txtNotification"),
            "REWARD \n\n <sprite=0>" + std::to_string(sumGems) + "<sprite=1>" + std::to_string(sumGold));
  EXPECT_FALSE(Active("Canvas/MainMenu/functionTabLeft/ButtonDailyQuest/dotObj"));
  (void)gems;
}

TEST_F(DailyQuests, EachGoButtonOpensTheScreenWhereItsQuestAdvances) {
  struct Case {
    int quest;
    const char* top;
  };
  // Quest 8 has no case, as it advances through the other quests and not on a screen of its own.
  const Case cases[] = {{0, "Find Match"}, {1, "Find Match"}, {2, "Campaign"},        {3, "Campaign"},
                        {4, "Fusion Core"}, {5, "Upgrade Building"}, {6, "Upgrade Building"}, {7, "Upgrade Building"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quest);
    SetQuests();
    // The buildings are not ready: their GO opens the building's page.
    for (std::string* harvest : {&user().TimeGetMinerShop, &user().TimeGetMakerShop, &user().TimeGetCryptoBankShop})
      *harvest = kNow.AddSeconds(3600).ToString();
    Enter(9);
    OpenPanel();
    // Buttons are named by row, not by quest, so the row is looked up after the panel has sorted
    // the list. The search ends because SetQuests puts all nine quests in.
    int row = 0;
    while (Order()[static_cast<std::size_t>(row)] != c.quest) ++row;
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/Daily Quest/Rows/Row" + std::to_string(row) + "/ButtonAction"));
    world.Step();
    EXPECT_EQ(Top(), c.top);
  }
}
