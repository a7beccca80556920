/*
 * Plays the battle lessons with taps on the dim panel and with direct calls to the TutCampaign
 * hooks that a battle would trigger. A saved stage picks the lesson and step is the position
 * inside it, so the stage is set before the battle starts. Boss dialogues set the time scale to 0
 * and a tap sets it back to 1. StepSeconds counts real time, so typed text and locks move on while
 * the game stands still.
 */
#include "engine/render/FollowCamera2D.hpp"
#include "game/tutorial/TutCampaign.hpp"
#include "game/tutorial/TutInCampaign.hpp"
#include "tests/game/battle/BattleWorld.hpp"
#include "tests/game/tutorial/TutorialWorld.hpp"

using namespace game;
using namespace tutorial_test;

namespace {
struct BattleLesson : battle_fixture::BattleWorld {
  // The stage is written before the battle starts, because the lesson is chosen from it as the
  // scene comes up.
  void StartAt(int stage) {
    db().userData.IndexProgressTutorial = stage;
    StartBattle();
  }
  // A world's last level, never cleared, at stage 9.
  void StartWorldsLastLevel(int w) {
    Master::IndexCampaignWorld = w;
    // A world has nine levels and the last has index 8, so world 1 gives 1 * 9 + 8 = 17. The
    // unlocked number is also 17, which means reached but not beaten; 18 would mean beaten.
    Master::intLevelEditCampaign = w * 9 + 8;
    db().userData.numberCampaignUnlocked = w * 9 + 8;
    StartAt(9);
  }
  // Asks THIS on each call, because tests start several battles and a kept reference would point
  // into the previous one.
  TutCampaign& tut() { return *TutCampaign::THIS.Get(); }
  PanelView view() { return {tut().panel}; }
  std::string boss() { return tut().txtBoss.Get()->text; }
  bool On(const Handle<GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
  // Taps until the game runs again; how many it took, or -1.
  int TapsToResume(int most = 5) {
    for (int tap = 1; tap <= most; ++tap) {
      world.StepSeconds(3.1f);  // longer than any typing or the death lines' lock, in real time
      TapPanel(world);
      if (Time::timeScale() == 1) return tap;
    }
    return -1;
  }
};
}  // namespace

TEST_F(BattleLesson, TheControlLessonWalksToTheArrowWhichCountsOnce) {
  StartAt(1);
  EXPECT_EQ(view().bubble(), "Welcome to the tutorial, you will learn basic control from here");
  EXPECT_EQ(tut().step, 1);
  struct Row {
    const char* text;
    bool left;
  } rows[] = {
      {"You can move by pressing these button", false},
      {"You can jump by pressing this button.When in air, press the second time to jump higher.", true},
      {"Choose the perfect time to make the highest jump.", true},
      {"You can attack by pressing or hold this button.", true},
      {"This is the ultimate, consuming energy to use and have time cooldown.", true},
      {"Dash foward for a short distance,not use energy", true},
  };
  // The welcome is already on screen, so a round taps first and then reads the row that the tap
  // brought up.
  for (const Row& row : rows) {
    TapPanel(world);
    EXPECT_EQ(view().bubble(), row.text);
    EXPECT_EQ(view().left(), row.left);
    EXPECT_TRUE(view().hand()) << "pointing at its button";
    EXPECT_EQ(Time::timeScale(), 1) << "the game runs under the lesson";
  }
  GameObject& arrow = *tut().objArrow.Get();
  // Puts the arrow 3 to the right and 1 up from the mecha, near enough to be reached within the 3
  // seconds allowed below.
  arrow.GetComponent<TutInCampaign>()->posAppears = {position() + Vector2{3, 1}};
  TapPanel(world);
  EXPECT_FALSE(view().shown());
  EXPECT_EQ(tut().step, -1) << "while the camera travels";
  EXPECT_TRUE(arrow.activeSelf());
  FollowCamera2D& camera = *tut().followCamera.Get();
  // The camera follows with the far value while it travels to the arrow, and the tap on the next
  // bubble brings the near value back.
  EXPECT_FLOAT_EQ(camera.horizontalFollowSmoothness, TutCampaign::kSmoothFar);
  world.StepSeconds(1.05f);
  EXPECT_EQ(view().bubble(), " Now you can move to the arrow.");
  TapPanel(world);
  EXPECT_EQ(tut().step, 9);
  EXPECT_FLOAT_EQ(camera.horizontalFollowSmoothness, TutCampaign::kSmoothNear);

  world.Hold("Horizontal", 1);
  // The step goes back to -1 on contact, the same waiting value as during the camera travel, until
  // the next bubble is due.
  EXPECT_TRUE(world.StepUntil([&] { return tut().step == -1; }, 3)) << "the mecha reaches the arrow";
  world.Hold("Horizontal", 0);
  EXPECT_FALSE(arrow.activeSelf());
  world.StepSeconds(1.05f);
  EXPECT_EQ(view().bubble(), "Now use everything you have to fight your way to the exit portal");
  // The arrow shown again under the mecha: its trigger has had its one contact.
  arrow.transform().SetPosition(position());
  arrow.SetActive(true);
  world.StepSeconds(0.5f);
  // A second contact would have sent the lesson back to its waiting step, so an unchanged 10 shows
  // that it was ignored.
  EXPECT_EQ(tut().step, 10);
  TapPanel(world);
  EXPECT_EQ(tut().step, 11);
  EXPECT_FALSE(view().shown());
}

TEST_F(BattleLesson, RivovEvozisTypedLinesStopTheFirstBattleUntilTheNextTap) {
  StartAt(1);
  // Jumps over the control lesson to the step at which the boss interrupts the first battle.
  tut().step = 11;
  tut().BossTut1();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(On(tut().objSkeletonIdleBoss[0]));
  EXPECT_TRUE(On(tut().objLockClickTut));
  // The line has 115 characters. Typed evenly over 3 seconds, about 57 stand there after 1.5
  // seconds, which lies between the two bounds.
  world.StepSeconds(1.5f);
  EXPECT_GT(boss().size(), 10u);
  EXPECT_LT(boss().size(), 60u) << "typed in 3 s of real time";
  TapPanel(world);  // the blocker takes it
  EXPECT_EQ(Time::timeScale(), 0);
  // Together with the 1.5 seconds before, 3.1 seconds have passed and the line is complete. The
  // blocker goes and the hint to continue appears.
  world.StepSeconds(1.6f);
  EXPECT_EQ(boss(),
            "I have heard that some strangers get into my territory. I can’t believe you are just little robots, "
            "prepare to die!");
  EXPECT_TRUE(On(tut().objShowSkipConversation));
  EXPECT_FALSE(On(tut().objLockClickTut));
  TapPanel(world);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(tut().step, 12);
  tut().BossTut2();
  // The second speech starts from step 12, where the first one ended, so the order of these two
  // hooks matters.
  EXPECT_EQ(TapsToResume(), 1);
  EXPECT_EQ(boss(),
            "Seems like you are not mediocre, but now I don’t have time to play around. See you later if you can "
            "survive my underlings!");
  tut().CompleteTutorialCampaign();
  EXPECT_EQ(db().userData.IndexProgressTutorial, 2);
}

TEST_F(BattleLesson, TheSwapLessonLiftsTheSwitchOnlyForATeamOfMore) {
  // The team is set before the battle, because its size decides whether the lesson lifts the
  // switch button or merely points at it.
  SetTeam({{1, 0, 101}});
  StartAt(3);
  EXPECT_EQ(view().bubble(), "Now your team has more than 1 mecha");
  TapPanel(world);
  EXPECT_EQ(view().bubble(), "You can swap to any mechas whenever you want by presssing this button");
  EXPECT_EQ(view().lifted(), "") << "one mecha: the hand only points";
  EXPECT_TRUE(view().hand());
  // With one mecha the lesson goes straight to 5 and skips the choice of a slot, which would have
  // nothing to offer.
  EXPECT_EQ(tut().step, 5);
  TapPanel(world);
  EXPECT_FALSE(view().shown());
  EXPECT_FALSE(view().hand());

  SetTeam({{1, 0, 101}, {2, 1, 101}});
  StartAt(3);
  TapPanel(world);
  EXPECT_EQ(view().lifted(), "ChangeMecha");
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "ChangeMecha"));
  EXPECT_EQ(tut().step, 3);
  // The slots are lifted a moment after the click, so the lifted control is read after 0.15
  // seconds.
  world.StepSeconds(0.15f);
  EXPECT_EQ(view().lifted(), "Slot1") << "the first choice shown: the mecha on the field has none";
  // Called directly in place of a tap on the lifted slot; it is the hook that ends the choice.
  tut().SelectedCharacter();
  EXPECT_EQ(view().bubble(), "Bring maximum characters to gain advantage");
  EXPECT_EQ(tut().step, 5);
  tut().CompleteTutorialCampaignTwo();
  EXPECT_EQ(db().userData.IndexProgressTutorial, 4);
}

TEST_F(BattleLesson, TheWalrusArrivalTakesTwoTaps) {
  StartWorldsLastLevel(1);
  // Without this flag the arrival hook would not stop the game, and the rest of the test would say
  // nothing.
  ASSERT_TRUE(tut().isFirstDidirevIdidav);
  tut().TutDidirevIdidav();
  world.StepSeconds(2.1f);
  EXPECT_EQ(boss(),
            "Hello, you are too small to see.I almost didn’t notice you there.I didn’t expect my opponent is this "
            "tiny.Feel like this will be a one - sided fight.");
  // The first tap swaps the typed line for one with different spacing ("see.I" becomes "see. I")
  // and leaves time stopped. The second tap lets the game go on.
  TapPanel(world);
  EXPECT_EQ(boss(),
            "Hello, you are too small to see. I almost didn’t notice you there. I didn’t expect my opponent is this "
            "tiny. Feel like this will be a one-sided fight.");
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(view().shown());
  TapPanel(world);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(view().shown());
}

TEST_F(BattleLesson, TheFireAndSpiderDeathLinesCloseOnlyAfterHalfASecond) {
  struct Case {
    int world;
    // Member pointers let one loop run both bosses, since their arrival and death hooks have the
    // same shape.
    void (TutCampaign::*arrive)();
    void (TutCampaign::*die)();
    const char* line;
  } cases[] = {
      {2, &TutCampaign::TutVuvuRurovoz, &TutCampaign::VuvuRurovozDie, "How can someone defeat fire!?!? "},
      {3, &TutCampaign::TutZuverIvida, &TutCampaign::ZuverIvidaDie, "My life end today, but my babies will avenge me…. Sssss"},
  };
  for (const Case& c : cases) {
    StartWorldsLastLevel(c.world);
    (tut().*c.arrive)();
    // The arrival dialogue has to be closed first, so that the stopped time seen below comes from
    // the death line.
    ASSERT_GE(TapsToResume(), 1) << "world " << c.world;
    (tut().*c.die)();
    EXPECT_EQ(boss(), c.line) << "set at once";
    EXPECT_EQ(Time::timeScale(), 0);
    // At 0.3 seconds the lock of half a second still holds and the tap is lost. The next wait
    // brings it to 0.6 seconds, and the same tap closes the line.
    world.StepSeconds(0.3f);
    TapPanel(world);
    EXPECT_EQ(Time::timeScale(), 0) << "world " << c.world << ": too early";
    world.StepSeconds(0.3f);
    TapPanel(world);
    EXPECT_EQ(Time::timeScale(), 1) << "world " << c.world;
    EXPECT_FALSE(On(tut().objBossTold));
  }
}

TEST_F(BattleLesson, EveryDialogueThatStopsTimeHasATapThatStartsIt) {
  struct Case {
    int world;
    void (TutCampaign::*hook)();
    // The exact number of taps is part of the check. A dialogue that closes too early fails as
    // well as one that stays open, for which TapsToResume gives -1.
    int taps;
  } cases[] = {
      {0, &TutCampaign::TutRivovEvozi, 1},   {0, &TutCampaign::RivovEvoziDie, 1},   {0, &TutCampaign::EndCampaign1, 1},
      {1, &TutCampaign::DidirevIdidavDie, 2}, {1, &TutCampaign::EndCampaign2, 1},
      {2, &TutCampaign::TutVuvuRurovoz, 1},  {2, &TutCampaign::EndCampaign3, 1},
      {3, &TutCampaign::TutZuverIvida, 2},   {3, &TutCampaign::EndTutCampaign4, 1},
  };
  for (const Case& c : cases) {
    // A new battle for each row, so that no step or first-time flag is left over from the dialogue
    // before.
    StartWorldsLastLevel(c.world);
    (tut().*c.hook)();
    EXPECT_EQ(Time::timeScale(), 0) << "world " << c.world;
    EXPECT_EQ(TapsToResume(), c.taps) << "world " << c.world << " step " << tut().step;
    EXPECT_FALSE(view().shown());
  }
  // A boss line reaching the first battle while its lesson waits elsewhere still lets go.
  for (int waiting : {8, -1}) {
    StartAt(1);
    // Puts the lesson at a step that is not meant for the boss line: 8, or -1 while something is
    // under way.
    tut().step = waiting;
    tut().BossTut1();
    EXPECT_EQ(TapsToResume(), 1) << "lesson at " << waiting;
  }
  // The reminder stops time as the mecha is placed, before it has landed.
  db().userData.IndexProgressTutorial = 6;
  // The scene is loaded directly and stepping ends as soon as the mecha exists, to catch the
  // moment before it lands.
  world.LoadScene("Campain");
  ASSERT_TRUE(world.StepUntil([&] { return mecha() != nullptr; }, 5));
  world.Step();
  EXPECT_EQ(view().bubble(), "Remember,You must pass the base before saving");
  EXPECT_EQ(Time::timeScale(), 0);
  TapPanel(world);
  EXPECT_EQ(Time::timeScale(), 1);
  // The tap that closes the reminder also saves the next stage.
  EXPECT_EQ(db().userData.IndexProgressTutorial, 7);
}

TEST_F(BattleLesson, OnlyACampaignBattleOfAnUnclearedLastLevelGetsTheBossDialogues) {
  struct Case {
    int typeMap, level, unlocked;
    // Level 8 is the last of world 0. With 8 unlocked it is still to be beaten and gets the
    // dialogues; with 9 it has been beaten. Level 7 is not a last level, and the modes 0 and 1 are
    // not the campaign.
    bool flagged;
  } cases[] = {{2, 8, 8, true}, {2, 8, 9, false}, {2, 7, 7, false}, {0, 8, 8, false}, {1, 8, 8, false}};
  for (const Case& c : cases) {
    Master::typeMap = c.typeMap;
    Master::IndexCampaignWorld = 0;
    Master::intLevelEditCampaign = c.level;
    db().userData.numberCampaignUnlocked = c.unlocked;
    StartAt(9);
    EXPECT_EQ(tut().isFirstRivovEvozi, c.flagged) << "mode " << c.typeMap << " level " << c.level;
    tut().RivovEvoziDie();
    EXPECT_EQ(Time::timeScale(), c.flagged ? 0 : 1);
    // The time scale is global, so a stopped game would be carried into the next row.
    if (c.flagged) TapsToResume();
  }
}
