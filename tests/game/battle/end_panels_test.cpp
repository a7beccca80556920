// Every end of every battle mode shows a panel the player can leave with its button, also when the
// end comes while the quit dialog or the team panel stands time still; after an end nothing else acts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CanvasInformation.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/battle/PopupGameOver.hpp"
#include "game/data/MapInformation.hpp"
#include "tests/game/bosses/BossWorld.hpp"
#include "tests/support/UiDriver.hpp"

using game::GameManagers;

namespace {

enum class End { Win, Death, TimeOut, TimeOutInQuitDialog, TimeOutInTeamPanel, VerifiedBase };

class EndPanels : public boss_fixture::BossWorld {
 protected:
  void SetUp() override {
    BossWorld::SetUp();
    Base({{22, 1, 0, 30, 2}});  // a turret far off, so that the battle has a creep to start
    db().mapInformation = db().mapInformationFinding;
    db().userOtherData.LevelPlayer = 1;
    // A second member, so that the switch button opens the team panel.
    game::ElementCharacter second = db().characterManager.listCharacterTeam[0];
    second.ObjectId = 101;
    second.IndexOfChooseManager = 1;
    db().characterManager.listCharacterTeam.push_back(second);
  }

  void StartMode(int mode) {
    game::Master::typeMap = mode;
    if (mode == GameManagers::kModeBossTest) {
      Build();
      ASSERT_TRUE(world.StepUntil([&] { return mecha() && battle()->isPlayerSpawn; }, 5));
      world.Step(3);
    } else {
      StartBattle();
    }
  }

  void Bring(End end) {
    switch (end) {
      case End::Win:
        battle()->PlayerWinFindMatch();  // what a boss's death or the campaign's end point does
        return;
      case End::Death:
        // The other member is down already: the death of the one on the field ends the battle.
        // (An earlier visit to the main screen may have reordered the roster.)
        for (game::ElementCharacter& member : db().characterManager.listCharacterTeam)
          if (member.IndexOfChooseManager != battle()->indexMecha) {
            member.CurrentHealth = 0;
            if (GameManagers::IsTeamSlot(member.IndexOfChooseManager))
              battle()->healtInTestGame[static_cast<std::size_t>(member.IndexOfChooseManager)] = 0;
          }
        mecha()->TakeDamage(1e7f);
        ASSERT_TRUE(world.StepUntil([&] { return battle()->isEndBattle(); }, 6));
        return;
      case End::TimeOutInQuitDialog:
        // The verification run's quit button leads back to the editor.
        ASSERT_TRUE(UiDriver::Click(world, game::Master::typeMap == GameManagers::kModeBaseTest
                                               ? "BattleCanvas/EditMap"
                                               : "BattleCanvas/Surrenderer"));
        ASSERT_FLOAT_EQ(battle()->cgStopProgress->alpha, 1);
        break;
      case End::TimeOutInTeamPanel:
        world.engine().FindObjectOfType<game::CanvasInformation>()->ChangeMechaAnim();  // the switch button
        ASSERT_TRUE(world.engine().FindObjectOfType<game::CanvasInformation>()->isShow);
        break;
      case End::TimeOut:
        break;
      case End::VerifiedBase:
        Prefs::SetString(game::CheckPointEnd::kEditedBaseKey, game::ToJson(db().mapInformation));
        mecha()->transform().SetPosition({33.5f, 2});
        world.Hold("Horizontal", 1);
        ASSERT_TRUE(world.StepUntil([&] { return battle()->txtPopUpSaveMap->text == "NEW BASE BUILD COMPLETE!"; }, 3));
        world.Hold("Horizontal", 0);
        return;
    }
    if (end != End::TimeOut) ASSERT_FLOAT_EQ(Time::timeScale(), 0) << "time stands still";
    battle()->timeCountDown = 2;
    world.StepSeconds(3);
    ASSERT_TRUE(battle()->isEndBattle());
  }
};

TEST_F(EndPanels, EveryEndOfEveryModeIsLeftWithItsButton) {
  struct Case {
    const char* name;
    int mode;
    End end;
    const char* button;
    const char* scene;
  };
  const char* kLose = "BattleCanvas/PopUpLoseFindMatch/Lose";
  const char* kLeave = "BattleCanvas/PopUpSaveMap/Leave";
  const char* kWin = "BattleCanvas/PopUpWinFindMatch/Win";
  const Case cases[] = {
      {"campaign win", GameManagers::kModeCampaign, End::Win, kWin, "MainScreen"},
      {"campaign loss", GameManagers::kModeCampaign, End::Death, kLose, "MainScreen"},
      {"campaign time-out in the quit dialog", GameManagers::kModeCampaign, End::TimeOutInQuitDialog, kLose,
       "MainScreen"},
      {"raid win", GameManagers::kModeRaid, End::Win, kWin, "MainScreen"},
      {"raid time-out in the team panel", GameManagers::kModeRaid, End::TimeOutInTeamPanel, kLose, "MainScreen"},
      {"verification run timed out, back to the editor", GameManagers::kModeBaseTest, End::TimeOutInQuitDialog,
       "BattleCanvas/StopProgress/FailSaveBase/EditMap", "EditMap"},
      {"verification run timed out, run again", GameManagers::kModeBaseTest, End::TimeOut,
       "BattleCanvas/StopProgress/FailSaveBase/ReloadScene", "Campain"},
      {"verified base", GameManagers::kModeBaseTest, End::VerifiedBase, kLeave, "MainScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartMode(c.mode));
    ASSERT_NO_FATAL_FAILURE(Bring(c.end));
    // The button shows once the panel has faded in and the results have paid.
    ASSERT_TRUE(world.StepUntil([&] { return world.Find(c.button) && world.Find(c.button)->activeInHierarchy(); },
                                10));
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the end lets time run again";
    ASSERT_TRUE(UiDriver::Click(world, c.button));
    ASSERT_TRUE(world.StepUntil(
        [&] {
          return world.engine().activeSceneName() == c.scene && (battle() == nullptr || !battle()->isEndBattle());
        },
        5))
        << "left through " << c.button;
    EXPECT_FALSE(game::Master::isLockBack) << "the back key works again";
  }
}

TEST_F(EndPanels, NeitherASwitchNorAQuitActsBetweenARaidWinAndItsPanel) {
  StartMode(GameManagers::kModeRaid);
  game::PlayerController* onField = mecha();
  const int coins = db().userData.Coins;
  battle()->PlayerWinFindMatch();
  world.Step();

  ASSERT_TRUE(UiDriver::Click(world, "BattleCanvas/ChangeMecha"));
  auto* panel = world.engine().FindObjectOfType<game::CanvasInformation>();
  EXPECT_FALSE(panel->isShow) << "the team panel stays shut";
  panel->SelectedNewMecha(1);
  world.StepSeconds(0.5f);
  EXPECT_EQ(battle()->indexMecha, 0);
  EXPECT_EQ(mecha(), onField) << "no new mecha";

  ASSERT_TRUE(UiDriver::Click(world, "BattleCanvas/Surrenderer"));
  EXPECT_FLOAT_EQ(battle()->cgStopProgress->alpha, 0) << "no quit dialog";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  battle()->BtnYesPopUp();
  world.Step(2);
  EXPECT_EQ(world.engine().activeSceneName(), "Campain");

  game::PopupGameOver* results = battle()->scriptGameOver.Get();
  ASSERT_TRUE(world.StepUntil([&] { return results->isRewardPaid(); }, 15)) << "the raid reward is still paid";
  EXPECT_GT(db().userData.Coins, coins);
}

}  // namespace
