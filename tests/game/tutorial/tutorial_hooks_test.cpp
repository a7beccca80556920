/*
 * Enters battle, menu and editor scenes under chosen tutorial stages and campaign globals, then
 * reads the tutorial controllers' THIS handles and flags to see which lesson, if any, took hold.
 */
#include "game/tutorial/TutCampaign.hpp"
#include "game/tutorial/TutorialMainScene.hpp"
#include "tests/game/frame/FrameWorld.hpp"

using namespace game;

TEST_F(FrameWorld, TheBattleTutorialTakesOverOnlyAtItsStagesAndNeverLeavesAStaleController) {
  struct Case {
    int stage;
    bool controller;
  } cases[] = {{1, true}, {5, false}, {3, true}, {6, true}, {7, true}, {0, false}, {9, true}, {8, false}};
  // The order matters: stage 5 follows 1, 0 follows 7 and 8 follows 9, so a controller left from
  // the previous battle would fail the null check.
  for (const Case& c : cases) {
    SetStage(c.stage);
    Enter("Campain");
    world.Step();
    EXPECT_EQ(TutCampaign::THIS.Get() != nullptr, c.controller) << "stage " << c.stage;
    EXPECT_EQ(world.Find("TutCampaign") != nullptr, c.controller) << "stage " << c.stage;
  }
  // The stage is still 8 from the last case.
  Enter("MainScreen");
  EXPECT_EQ(TutCampaign::THIS.Get(), nullptr);
  ASSERT_NE(TutorialMainScene::THIS.Get(), nullptr);
  Enter("EditMap");
  EXPECT_EQ(TutorialMainScene::THIS.Get(), nullptr);
}

TEST_F(FrameWorld, AWorldsFirstClearIsFlaggedForItsBoss) {
  struct Case {
    // Levels count from 0, nine to a world, so a world's last is world * 9 + 8: 17 for world 1. An
    // unlocked count above the level means cleared, as 9 is for level 8; 20 for level 26 is not.
    int world, level, unlocked;
    bool rivov, didirev, vuvu, jungle;
  } cases[] = {
      {0, 8, 8, true, false, false, false},    // the last level of world 0, not cleared yet
      {1, 17, 17, false, true, false, false},  //
      {2, 26, 20, false, false, true, false},  //
      {3, 35, 35, false, false, false, true},  //
      {0, 8, 9, false, false, false, false},   // cleared before
      {0, 7, 7, false, false, false, false},   // not a world's last level
  };
  Master::typeMap = 2;  // a campaign battle
  for (const Case& c : cases) {
    Master::IndexCampaignWorld = c.world;
    Master::intLevelEditCampaign = c.level;
    db().userData.numberCampaignUnlocked = c.unlocked;
    Enter("Campain");
    const TutCampaign* tut = TutCampaign::THIS.Get();
    ASSERT_NE(tut, nullptr);
    EXPECT_EQ(tut->isFirstRivovEvozi, c.rivov) << "world " << c.world << " level " << c.level;
    EXPECT_EQ(tut->isFirstDidirevIdidav, c.didirev) << "world " << c.world;
    EXPECT_EQ(tut->isFirstVuvuRurovoz, c.vuvu) << "world " << c.world;
    EXPECT_EQ(tut->isFirstJungle, c.jungle) << "world " << c.world;
  }
}
