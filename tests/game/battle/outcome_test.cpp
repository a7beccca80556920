// How a battle ends: the campaign end point, the two losses and the single end per battle.
#include "engine/core/Prefs.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/battle/PopupGameOver.hpp"
#include "tests/game/battle/BattleWorld.hpp"

using namespace game;

namespace {
// Plays campaign battles to their end with small known balances, so that each payout can be read
// off as a difference.
class Outcome : public battle_fixture::BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    // These are static and outlast a test, so the chosen level is set again for each one.
    Master::intLevelEditCampaign = 0;
    Master::indexCampaign = 0;
    db().userData.numberCampaignUnlocked = 0;
    db().userData.Coins = 10;
    db().userData.Gems = 1;
    // As the tests below show, the first four numbers are 5 player experience, the mecha's
    // experience, 100 coins and 7 gems: 10 coins become 110 and 1 gem becomes 8.
    db().rewardCampaignWins.assign(36, RewardCampaignWin{5, 0, 100, 7, 3});
    db().progressCampaign.listMissionCampaigns.assign(36, MisionCampaign{false, false, false, 120, 0.75f});
    db().progressCampaign.starCollectedCampaigns.assign(4, 0);
  }

  // The level's exit, a little to the right of the start point.
  void AddEndPoint(float x) {
    GameObject& end = world.engine().CreateGameObject("EndPoint");
    end.transform().SetPosition({x, 1});
    auto& box = end.AddComponent<BoxCollider2D>();
    box.SetSize({1, 3});
    // As a trigger the box reports the mecha without stopping it.
    box.SetTrigger(true);
    end.AddComponent<CheckPointEnd>();
  }

  bool Pending(const std::string& shortCode) {
    for (const PendingSave& save : db().PendingSaves())
      if (save.shortCode == shortCode) return true;
    return false;
  }

  // Walks the mecha into an exit just right of the start and waits for the results to pay.
  PopupGameOver* WinAtTheEndPoint() {
    // The end point is added only after this, once the battle scene is loaded. The helper returns
    // a value, where ASSERT macros cannot be used, so it records failures with EXPECT and callers
    // check HasFailure() before they go on.
    StartBattle();
    AddEndPoint(3);
    world.Hold("Horizontal", 1);
    EXPECT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 5));
    world.Hold("Horizontal", 0);
    PopupGameOver* results = battle()->scriptGameOver.Get();
    EXPECT_TRUE(world.StepUntil([&] { return results->isRewardPaid(); }, 10));
    return results;
  }

  // Neither lookup is checked for null, so the name must belong to a panel of the loaded scene.
  CanvasGroup* Panel(const char* name) { return world.Find(name)->GetComponent<CanvasGroup>(); }
};
}  // namespace

TEST_F(Outcome, ACampaignLevelWonAtTheEndPointPaysSavesAndReturnsToTheMainScreen) {
  PopupGameOver* results = WinAtTheEndPoint();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(db().userData.numberCampaignUnlocked, 1) << "the next level opens";
  EXPECT_EQ(db().userData.Coins, 110);
  EXPECT_EQ(db().userData.Gems, 8) << "the first clear pays gems";
  EXPECT_EQ(db().userData.CurrentExpPlayer, 5);
  EXPECT_TRUE(db().progressCampaign.listMissionCampaigns[0].isClearCampaign);
  EXPECT_TRUE(Pending("SAVE_DATA_PUBLIC_CAMEPANGEA")) << "the progress goes out with the reward";
  EXPECT_TRUE(Pending("SAVE_DATA_PUBLIC_USER"));
  EXPECT_FALSE(battle()->isEndBattle() && Panel("PopUpLoseFindMatch")->alpha > 0);

  GameObject* leave = world.Find("BattleCanvas/PopUpWinFindMatch/Win");
  ASSERT_TRUE(leave && leave->activeInHierarchy());
  // Called directly instead of through a click, which is why the lines above check that the button
  // can be seen.
  results->Win();
  ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == "MainScreen"; }, 5));
  EXPECT_FALSE(Master::isLockBack);
}

TEST_F(Outcome, LosingEveryMechaAndTheCountdownBothLoseOnce) {
  for (const bool byCountdown : {false, true}) {
    SCOPED_TRACE(byCountdown ? "countdown" : "every mecha dead");
    SetTeam({{1, 0, 101}});
    StartBattle();
    if (byCountdown) {
      // Two seconds are left and three are played, so the countdown runs out by itself while the
      // mecha is still alive.
      battle()->timeCountDown = 2;
      world.StepSeconds(3);
    } else {
      db().characterManager.listCharacterTeam[0].CurrentHealth = 0;
      battle()->CheckPlayerDead();
    }
    ASSERT_TRUE(battle()->isEndBattle());
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Panel("PopUpLoseFindMatch")->alpha, 1);
    EXPECT_TRUE(Master::isLockBack);
    EXPECT_EQ(db().userData.IndexSelectedTeamManager, byCountdown ? 0 : -1)
        << "only the death of the last mecha clears the chosen slot";
    // A leftover shot that kills the boss afterwards wins nothing.
    battle()->PlayerWinFindMatch();
    // Gives a wrongly opened win panel time to appear before its alpha is checked.
    world.StepSeconds(2);
    EXPECT_FALSE(battle()->isWin);
    EXPECT_FLOAT_EQ(Panel("PopUpWinFindMatch")->alpha, 0);
    EXPECT_EQ(db().userData.numberCampaignUnlocked, 0);
    // The first pass leaves -1 here, and the second needs a chosen mecha to start its battle.
    db().userData.IndexSelectedTeamManager = 0;
  }
}

// One pass has no edited base under the key, the other has text that does not parse. Both still
// end the battle at the exit, but the base, the coins and the save queue stay untouched.
TEST_F(Outcome, AVerificationRunWithoutAReadableEditedBaseSavesNothing) {
  for (const char* stored : {"", "{not a base"}) {
    SCOPED_TRACE(stored);
    Master::typeMap = GameManagers::kModeBaseTest;
    if (*stored)
      Prefs::SetString(CheckPointEnd::kEditedBaseKey, stored);
    else
      Prefs::DeleteKey(CheckPointEnd::kEditedBaseKey);
    const MapInformation before = db().mapInformation;
    const int coins = db().userData.Coins;
    StartBattle();
    AddEndPoint(3);
    world.Hold("Horizontal", 1);
    ASSERT_TRUE(world.StepUntil([&] { return battle()->isEndBattle(); }, 5));
    world.Hold("Horizontal", 0);
    world.Step(2);
    EXPECT_TRUE(db().mapInformation == before) << "the real base stays";
    EXPECT_EQ(db().userData.Coins, coins);
    EXPECT_FALSE(Pending("SAVE_DATA_PUBLIC_MAP"));
    EXPECT_EQ(battle()->txtStopProgress->text, "FAIL SAVE YOUR BASE.EDIT YOUR BASE AND TRY SAVE IT AGAIN!");
  }
}

TEST_F(Outcome, TheResultsCountExperienceIntoLevelUpsUpToTheStarCap) {
  // The fixture's growth makes every level need the kind's Exp plus 1: 100 here.
  for (PlayerData& kind : db().playerDatas) kind.Exp = 99;
  struct Case {
    const char* name;
    float exp;
    int level;
    int gain;
    int levelAfter;
    float expAfter;
  };
  // Each level costs 100. In the second case 60 + 250 = 310 pays for three levels and leaves 10.
  // In the third, one level reaches the cap of 10 and the other 150 are kept unspent.
  const Case cases[] = {
      {"below the next level", 0, 1, 50, 1, 50},
      {"three levels at once", 60, 1, 250, 4, 10},
      {"stops at ten levels per star and keeps the rest", 0, 9, 250, 10, 150},
      {"already at the cap", 40, 10, 30, 10, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTeam({{1, 0, 101}});
    ElementCharacter& member = db().characterManager.listCharacterTeam[0];
    member.Level = c.level;
    member.CurrentExp = c.exp;
    db().rewardCampaignWins.assign(36, RewardCampaignWin{5, c.gain, 100, 7, 3});
    // Marks the levels as not cleared again, so that each pass is a first clear like the one
    // before.
    db().progressCampaign.listMissionCampaigns.assign(36, MisionCampaign{false, false, false, 120, 0.75f});
    PopupGameOver* results = WinAtTheEndPoint();
    ASSERT_FALSE(HasFailure());
    // Looked up again after the battle instead of relying on the reference taken before it.
    const ElementCharacter& after = db().characterManager.listCharacterTeam[0];
    EXPECT_EQ(after.Level, c.levelAfter);
    EXPECT_FLOAT_EQ(after.CurrentExp, c.expAfter);
    EXPECT_EQ(results->txtCurrentLevel[0]->text, "Lv." + std::to_string(c.levelAfter)) << "what the row shows";
  }
}
