/*
 * Plays the first base-building lesson in the map editor with real drags, strokes and clicks, and
 * with direct calls where a single hook is examined. The lesson exists at stage 6 alone. Its step
 * advances when the player does what the bubble asks: move the end point, draw three blocks, place
 * the creeps. Tests that begin in the middle open the editor at stage 6 first and then set step.
 */
#include "engine/core/Renderer.hpp"
#include "engine/render/TouchCamera.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/tutorial/TutBuildBase.hpp"
#include "tests/game/editor/EditorWorld.hpp"
#include "tests/game/tutorial/TutorialWorld.hpp"

using namespace game;
using namespace tutorial_test;
using editor_test::K;

namespace {
struct EditorLesson : editor_test::EditorScene {
  // The stage is set before the editor opens, because it decides whether the lesson is built. The
  // extra step lets the lesson show its first bubble.
  void OpenAt(int stage) {
    db().userData.IndexProgressTutorial = stage;
    Open();
    world.Step();
  }
  TutBuildBase& tut() { return *TutBuildBase::THIS.Get(); }
  PanelView view() { return {tut().panel}; }
  bool On(const Handle<GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
  void Taps(int n) {
    for (int i = 0; i < n; ++i) TapPanel(world);
  }
  // The end point, picked and dragged to a cell.
  void DragEnd(int toX, int toY) { UiDriver::Drag(world, Screen(37, 2), Screen(toX, toY), 8); }
  // The position of the moving hint that shows where to drag the next object.
  Vector2 HintAt() { return tut().objDragEnemy.Get()->transform().position(); }
};
}  // namespace

// The lesson's objects must be absent from the scene at these stages, not merely hidden.
TEST_F(EditorLesson, OnlyStageSixHasTheLesson) {
  for (int stage : {5, 7, 9}) {
    OpenAt(stage);
    EXPECT_EQ(TutBuildBase::THIS.Get(), nullptr) << "stage " << stage;
    EXPECT_EQ(world.Find("TutorialCanvas"), nullptr);
    EXPECT_EQ(world.Find("objLockDragEnemyTut"), nullptr);
  }
}

TEST_F(EditorLesson, TheEndPointMustReachItsTargetAndTheThirdBlockEndsTheDrawing) {
  OpenAt(6);
  EXPECT_EQ(view().bubble(), "This is your very first base, you can swipe, zoom in, zoom out your camera here");
  TapPanel(world);
  EXPECT_EQ(view().bubble(), "Those are your start and finish points when someone attack your base");
  // The lesson points at the object tagged "Spawn" in the map, not at a copy of its own.
  EXPECT_EQ(tut().startPoint.Get(), world.engine().FindWithTag("Spawn"));
  EXPECT_TRUE(view().hand());
  Taps(2);
  EXPECT_EQ(tut().step, 4);
  TapPanel(world);
  EXPECT_EQ(tut().step, 5);
  EXPECT_FALSE(view().shown());
  EXPECT_TRUE(On(tut().skeletonHandObject));
  // While the end point is being moved, three locks cover the editor's controls and taps on the
  // panel lead nowhere.
  EXPECT_TRUE(On(tut().objLockTop) && On(tut().objLockButton) && On(tut().objLockBottom));
  Taps(2);
  EXPECT_EQ(tut().step, 5) << "taps at 5 do nothing";

  DragEnd(22, 4);
  // The drag does two things: picking the end point ends the hand's hint, and letting go away from
  // the target leaves the lesson at 7.
  EXPECT_EQ(tut().step, 7) << "picked, but not on the target";
  GameObject* endPoint = world.engine().FindWithTag("End");
  ASSERT_NE(endPoint, nullptr);
  EXPECT_EQ(endPoint->transform().position(), (Vector2{22, 4})) << "moved where it was let go";
  EXPECT_TRUE(On(tut().objTutDragEnd));
  EXPECT_FALSE(On(tut().skeletonHandObject));
  // The end point is still selected after the first drag. Deselecting it lets the next drag pick
  // it up afresh at its new cell.
  UiDriver::Tap(world, Screen(20, 12));  // let go of it on empty ground
  const Vector2 target = tut().objTutDragEnd.Get()->transform().position();
  // The target is a place in the world while a drag takes screen positions, so the main camera
  // converts it.
  UiDriver::Drag(world, Screen(22, 4), Camera::main()->WorldToScreen(target), 8);
  world.StepSeconds(0.1f);
  EXPECT_EQ(tut().step, 8) << "on the target";
  EXPECT_FALSE(On(tut().objTutDragEnd));
  EXPECT_EQ(view().bubble(),
            "You can see how many blocks you are having now and tools to create or remove platform in Objects tab");

  TapPanel(world);
  EXPECT_EQ(view().lifted(), "Draw");
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "Draw"));
  EXPECT_FALSE(view().shown());
  EXPECT_TRUE(On(tut().objDrawBlockAnim));
  // Blocks are counted across strokes: two here leave the step at 9, and the single one after them
  // makes three and moves it to 10.
  Stroke({{20, 1}, {21, 1}});
  EXPECT_EQ(tut().step, 9) << "two blocks";
  Stroke({{22, 1}});
  EXPECT_EQ(tut().step, 10) << "the third block";
  EXPECT_FALSE(On(tut().objDrawBlockAnim));
  EXPECT_EQ(view().bubble(), "Remove platform by drag over platform on screen after choose this function.");
  CanvasDrawTile::SubTile(CanvasDrawTile::kPlatformEntry);  // a fourth block, as drawing one takes it
  EXPECT_EQ(tut().step, 10) << "further blocks do nothing more";
  // The counter runs on to 4 while the step stays, so the lesson moves on at exactly the third
  // block and not at any later one.
  EXPECT_EQ(CanvasDrawTile::THIS->currentDrawBlockTutorial, 4);
}

TEST_F(EditorLesson, TheDragHintFollowsTheFirstObjectLeftToPlace) {
  // Two objects are left to place and the order counts, because the hint follows the first entry.
  // Entry 11 leads to the fan's place and entry 30 to the drone's.
  db().mapInformation.currentObjectCount = {{11, 1, 1}, {30, 1, 1}};
  OpenAt(6);
  tut().step = 10;
  TapPanel(world);
  EXPECT_EQ(view().bubble(), "We should set some creeps and trap here too");
  EXPECT_EQ(view().lifted(), "TabNormal");
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "TabNormal"));
  EXPECT_FALSE(view().shown());
  EXPECT_TRUE(On(tut().objDragEnemy));
  EXPECT_FALSE(On(tut().objLockBottom)) << "the palette can be reached";
  EXPECT_TRUE(world.Find("objLockDragEnemyTut")->activeSelf());
  // Read just before a lap ends, when the hint has almost arrived; hence a distance below 0.3 and
  // not equality.
  world.StepSeconds(0.98f);
  EXPECT_LT(Vector2::Distance(HintAt(), tut().vecFan), 0.3f) << "a fan goes to the fan's place";

  tut().OnDragEnemy();
  EXPECT_FALSE(On(tut().objDragEnemy));
  // Removing the first entry stands for having placed it. The hint has to be started again to
  // notice the change.
  db().mapInformation.currentObjectCount.erase(db().mapInformation.currentObjectCount.begin());
  tut().DragOneEnemy();
  EXPECT_EQ(HintAt(), tut().posStartDraw);
  world.StepSeconds(0.98f);
  EXPECT_LT(Vector2::Distance(HintAt(), tut().vecDrone), 0.3f) << "then the drone's";
  // 0.98 + 0.55 = 1.53 seconds after the start the second lap is under way. The hint is back near
  // the start, which rules out a return trip from the target.
  world.StepSeconds(0.55f);
  EXPECT_LT(Vector2::Distance(HintAt(), tut().posStartDraw), 1.0f) << "each lap starts again from the start";

  db().mapInformation.currentObjectCount.clear();
  tut().DragOneEnemy();
  world.StepSeconds(1);
  EXPECT_EQ(HintAt(), tut().posStartDraw) << "nothing left: it stands still";
}

TEST_F(EditorLesson, PlacingTheLastCreepMovesOnAndTheVerifyTapSetsStageSeven) {
  // A single object with a count of 1, so placing it empties the list and completes the task.
  db().mapInformation.currentObjectCount = {{K(TypeTile::Spike1), 1, 1}};
  OpenAt(6);
  tut().step = 10;
  TapPanel(world);
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "TabNormal"));
  ASSERT_TRUE(On(tut().objDragEnemy));
  GameObject* item = CanvasDrawTile::THIS->ItemAt(0);
  ASSERT_NE(item, nullptr);
  // A real drag from the palette to a cell, so the lesson hears of it through the editor and not
  // from the test.
  UiDriver::Drag(world, item->GetComponent<RectTransform>()->ScreenCenter(), Screen(11, 4), 8);
  EXPECT_EQ(tut().step, 12);
  EXPECT_FALSE(On(tut().objDragEnemy));
  EXPECT_EQ(view().bubble(), "Tab anywhere on screen again to deselect and confirm its location if valid");
  // Four texts for four taps, which take the step from 12 to 16.
  const char* rest[] = {
      "You can also upgrade, rotate (if available) and remove creeps, traps inside your base when you choose one "
      "of them",
      "This is place contains special objects", "Your base has been verified, you can edit it anytime you want",
      "Everytime you edit your base, you need to verify it again to save it"};
  for (const char* text : rest) {
    TapPanel(world);
    EXPECT_EQ(view().bubble(), text);
  }
  EXPECT_EQ(view().lifted(), "Save");
  // The stage is saved when the last bubble appears, before the lifted button is pressed.
  EXPECT_EQ(db().userData.IndexProgressTutorial, 7);
  Taps(1);
  EXPECT_EQ(tut().step, 16) << "only the lifted verify button goes on";
}

TEST_F(EditorLesson, ACreepTabWithNothingToPlaceDoesNotWaitForEver) {
  db().mapInformation.currentObjectCount.clear();
  OpenAt(6);
  tut().step = 11;
  // Opens the creep tab with an empty list. No drag could ever complete this task, so the hook
  // must go on to 12 by itself.
  tut().ClickEnemyTab();
  EXPECT_EQ(HintAt(), tut().posStartDraw);
  EXPECT_EQ(tut().step, 12);
  EXPECT_EQ(view().bubble(), "Tab anywhere on screen again to deselect and confirm its location if valid");
}

TEST_F(EditorLesson, GuardedHooksWaitForTheirSubStep) {
  OpenAt(6);
  struct Case {
    void (TutBuildBase::*hook)();
    int guard;
  } cases[] = {{&TutBuildBase::ClickDraw, 9}, {&TutBuildBase::ClickEnemyTab, 11}, {&TutBuildBase::CompleteDragEnemy, 11}};
  for (const Case& c : cases) {
    // One below and one above the step a hook waits for. A hook called at the wrong moment, as
    // normal editing can do, must leave the lesson where it is.
    for (int at : {c.guard - 1, c.guard + 1}) {
      tut().step = at;
      (tut().*c.hook)();
      EXPECT_EQ(tut().step, at) << "guard " << c.guard;
    }
  }
}
