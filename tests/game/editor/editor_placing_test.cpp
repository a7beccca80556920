// Placing, moving and returning objects in the editor, the palette's counts, and saving,
// clearing and leaving the base, all through touches on the headless clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Prefs.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/StringPlayerPrebs.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/editor/TilePrefabs.hpp"
#include "game/frame/Transition.hpp"
#include "tests/game/editor/EditorWorld.hpp"

namespace {

using namespace editor_test;
using game::CanvasDrawTile;
using game::ElementOption;
using game::StateCurrentTile;

constexpr const char* kTabNormal = "Canvas/DrawTile/Tabs/TabNormal";
constexpr const char* kTabPlatform = "Canvas/DrawTile/Tabs/TabPlatform";

class EditorPlacing : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    // Fixes the weights that the stone sums below rely on: Mine2 weighs 3, and Spike1, Spike2 and
    // Mine1 weigh 1 each. Change a weight here and the expected "Canvas/Stons" labels change with
    // it.
    for (int kind : {K(TypeTile::Spike1), K(TypeTile::Spike2), K(TypeTile::Mine1), K(TypeTile::Mine2)})
      db().upGradeObjects[static_cast<std::size_t>(kind)].Stons = kind == K(TypeTile::Mine2) ? 3 : 1;
  }
  std::vector<std::string> ItemLabels() {
    std::vector<std::string> out;
    for (const Handle<GameObject>& item : palette().listItemTiles)
      out.push_back(item ? item->name() + " " + item->transform().Find("Count")->gameObject().GetComponent<Text>()->text
                         : "<none>");
    return out;
  }
  // Reads the base back from its preference key, not from memory, so it shows what a save really
  // wrote. If the text does not parse, the test is marked as failed but goes on with whatever the
  // map then holds.
  MapInformation Stored() {
    MapInformation map;
    EXPECT_TRUE(game::FromJson(Prefs::GetString(game::StringPlayerPrebs::BuildingMapdata), map));
    return map;
  }
};

TEST_F(EditorPlacing, SpawningCountsCapacityAndStopsAtTheLimit) {
  // The numbers meet the limit exactly: 7 stones in use plus 3 for a Mine2 make 10 of 10. They are
  // set before Open, so the editor starts from them.
  db().userData.StonsMap = 10;
  db().mapInformation.currentStons = 7;
  owned() = {{K(TypeTile::Mine2), 1, 2}, {K(TypeTile::Spike2), 1, 1}};
  Open();
  ASSERT_TRUE(UiDriver::Click(world, kTabNormal));

  PullOut(0, 10, 4);
  EXPECT_EQ(editor().stateCurrentTile, StateCurrentTile::Green);
  EXPECT_EQ(TextOf("Canvas/Stons"), "<color=red> 10/10") << "reaching the limit exactly is allowed";
  // The entry is charged when the object leaves the palette, not when it is put down: the count
  // goes from 2 to 1 while the finger still holds the mine.
  EXPECT_EQ(owned()[0].count, 1);
  LetGo();
  EXPECT_EQ(Cell(10, 4), K(TypeTile::Mine2));
  EXPECT_EQ(db().mapInformation.ListTiles.back(), (Tile{K(TypeTile::Mine2), 1, 0, 10, 4}));
  EXPECT_EQ(editor().stateCurrentTile, StateCurrentTile::Normal);

  // Any further object over the limit shows the message and changes nothing.
  const std::vector<Tile> placed = db().mapInformation.ListTiles;
  // Spike2 weighs 1, and 10 + 1 = 11 is over the limit of 10, so the pull is refused before
  // anything is charged or held. The LetGo further down therefore has no object to put down.
  PullOut(1, 11, 4);
  EXPECT_EQ(TextOf("Canvas/Warning"), LevelEditor::kCapacityWarning);
  const CanvasGroup* warning = world.Find("Canvas/Warning")->GetComponent<CanvasGroup>();
  EXPECT_GT(warning->alpha, 0.9f) << "the warning shows";
  EXPECT_EQ(owned(), (std::vector<ElementOption>{{K(TypeTile::Mine2), 1, 1}, {K(TypeTile::Spike2), 1, 1}}));
  EXPECT_EQ(editor().currentStons, 10);
  EXPECT_EQ(editor().selectedPickableTransform.Get(), nullptr);
  LetGo();
  // Compared as a whole list, so an added, lost or reordered tile would show here.
  EXPECT_EQ(db().mapInformation.ListTiles, placed);
  world.StepSeconds(2.1f);
  EXPECT_EQ(warning->alpha, 0) << "the warning hides again after its time";
}

TEST_F(EditorPlacing, WhatCannotStayGoesBack) {
  owned() = {{K(TypeTile::Mine2), 1, 2}, {K(TypeTile::Mine1), 1, 1}};
  Open();
  ASSERT_TRUE(UiDriver::Click(world, kTabNormal));

  // The last of an entry dropped on a taken cell: the entry and its item come back at the end.
  PullOut(1, 12, 4);
  // Pulling out the last Mine1 removes its entry at once instead of leaving one with count 0. That
  // is why a returned object may have to create its entry anew, at the end of the list.
  EXPECT_EQ(owned().size(), 1u);
  EXPECT_EQ(editor().stateCurrentTile, StateCurrentTile::Red);
  // The held object already counts while its place is still invalid: 10 + 1 = 11. Giving it back
  // must take that stone off again, or the total would creep up with each failed drop.
  EXPECT_EQ(TextOf("Canvas/Stons"), "<color=green> 11/100");
  LetGo();
  EXPECT_EQ(owned(), (std::vector<ElementOption>{{K(TypeTile::Mine2), 1, 2}, {K(TypeTile::Mine1), 1, 1}}));
  EXPECT_EQ(ItemLabels(), (std::vector<std::string>{"Item20_1 x2", "Item19_1 x1"}));
  EXPECT_EQ(TextOf("Canvas/Stons"), "<color=green> 10/100");
  EXPECT_EQ(db().mapInformation.ListTiles, StoredBase().ListTiles);

  // An object of the grid dropped where it cannot stand goes back to its old place.
  Carry(12, 4, 20, 8);
  // Lifting empties the mine's cell, so its old place does not block it while it is carried. The
  // red state at (20, 8) makes LetGo fall back on the remembered place.
  EXPECT_EQ(Cell(12, 4), LevelEditor::EMPTY) << "held out of the grid";
  EXPECT_EQ(editor().stateCurrentTile, StateCurrentTile::Red);
  LetGo();
  EXPECT_EQ(Cell(12, 4), K(TypeTile::Mine1));
  EXPECT_EQ(Cell(20, 8), LevelEditor::EMPTY);
  // The visible object has to return along with the grid cell; checking the cell alone would miss
  // a mine left drawn at (20, 8).
  EXPECT_EQ(editor().GameObjectAt(12, 4)->transform().position(), (Vector2{12, 4}));

  // Where it can stand, it moves there and joins the end of the base's list.
  Carry(12, 4, 11, 4);
  LetGo();
  EXPECT_EQ(Cell(12, 4), LevelEditor::EMPTY);
  EXPECT_EQ(Cell(11, 4), K(TypeTile::Mine1));
  EXPECT_EQ(db().mapInformation.ListTiles.back(), (Tile{K(TypeTile::Mine1), 1, 0, 11, 4}));

  // A block that carries something cannot be picked at all.
  Carry(11, 3, 20, 3);
  // The mine was just moved to (11, 4), so the block below it at (11, 3) now carries it. Lifting
  // that block would leave the mine with nothing under it, so the block stays and nothing becomes
  // selected.
  EXPECT_EQ(Cell(11, 3), K(TypeTile::Block));
  EXPECT_EQ(editor().GameObjectAt(11, 3)->transform().position(), (Vector2{11, 3}));
  EXPECT_EQ(editor().selectedPickableTransform.Get(), nullptr);

  // Turning on the draw tool first settles the held object: a red one goes back.
  Carry(11, 4, 25, 9);
  // There is no LetGo before these clicks, so the mine is still held at (25, 9), in the air, when
  // Draw is turned on. Without the settling step, draw mode would begin with a tile that is in
  // neither the grid nor the base.
  ASSERT_TRUE(UiDriver::Click(world, kTabPlatform));
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/DrawTile/Platform/Draw"));
  EXPECT_EQ(Cell(11, 4), K(TypeTile::Mine1));
  EXPECT_EQ(editor().selectedPickableTransform.Get(), nullptr);
  EXPECT_EQ(editor().selectedTileIndex, LevelEditor::kModeDraw);
}

TEST_F(EditorPlacing, ThePaletteFollowsWhatIsTakenAndGivenBack) {
  // Two entries share the kind Mine1 but differ in level, so an entry is identified by kind and
  // level together. Matching by kind alone would merge them or take the wrong one.
  owned() = {{K(TypeTile::Mine1), 1, 1}, {K(TypeTile::Mine1), 2, 1}, {K(TypeTile::Mine2), 1, 2}};
  db().mapInformation.numberPlatform = 1;
  Open();
  EXPECT_EQ(ItemLabels(), (std::vector<std::string>{"Item19_1 x1", "Item19_2 x1", "Item20_1 x2"}));
  EXPECT_EQ(TextOf("Canvas/DrawTile/Normal/Viewport/Content/Item19_2/Level/Text"), "Lv.2");
  ASSERT_TRUE(UiDriver::Click(world, kTabNormal));

  // A tap on an item spawns nothing.
  UiDriver::Tap(world, palette().ItemAt(0)->GetComponent<RectTransform>()->ScreenCenter());
  EXPECT_EQ(owned().size(), 3u);
  EXPECT_EQ(editor().selectedPickableTransform.Get(), nullptr);

  // The level-2 item places a level-2 mine; its entry goes, and the items still match the entries.
  PullOut(1, 10, 4);
  LetGo();
  // Item 1 stood for {Mine1, level 2}, and the placed tile carries that level. Its count was 1, so
  // both the entry and its item are gone afterwards.
  EXPECT_EQ(db().mapInformation.ListTiles.back(), (Tile{K(TypeTile::Mine1), 2, 0, 10, 4}));
  EXPECT_EQ(ItemLabels(), (std::vector<std::string>{"Item19_1 x1", "Item20_1 x2"}));
  // The same index now means Mine2, because the level-2 entry before it was removed. An item that
  // still pointed at its old entry index would spawn the wrong object here.
  PullOut(1, 11, 4);
  LetGo();
  EXPECT_EQ(db().mapInformation.ListTiles.back(), (Tile{K(TypeTile::Mine2), 1, 0, 11, 4}));
  EXPECT_EQ(ItemLabels(), (std::vector<std::string>{"Item19_1 x1", "Item20_1 x1"}));

  // A level-3 mine given back where only level 1 is owned makes its own entry at the end.
  CanvasDrawTile::AddTile({K(TypeTile::Mine1), 3, 0, 0, 0});
  // Giving back looks for the same kind and the same level. Level 1 is owned but level 3 is not,
  // so a new entry with count 1 is appended; the tile's position plays no part in it.
  EXPECT_EQ(owned().back(), (ElementOption{K(TypeTile::Mine1), 3, 1}));
  EXPECT_EQ(ItemLabels().back(), "Item19_3 x1");

  // Drawing the last block shows the first object tab and ends draw mode.
  ASSERT_TRUE(UiDriver::Click(world, kTabPlatform));
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/DrawTile/Platform/Draw"));
  // One block was in stock, so this single tap brings the number to 0 and triggers the change of
  // tab. The cell at (20, 6) is in the air, which is allowed for blocks.
  UiDriver::Tap(world, Screen(20, 6));
  EXPECT_EQ(Cell(20, 6), K(TypeTile::Block));
  EXPECT_EQ(TextOf("Canvas/DrawTile/NumberPlatform"), "x0");
  EXPECT_EQ(palette().tabClicked, CanvasDrawTile::kFirstObjectTab);
  EXPECT_EQ(world.Find("Canvas/DrawTile/Normal")->GetComponent<CanvasGroup>()->alpha, 1);
  // The toggle has to go off together with the mode, or the button would show drawing as active
  // while the editor is idle.
  EXPECT_FALSE(world.Find("Canvas/DrawTile/Platform/Draw")->GetComponent<Toggle>()->isOn());
  EXPECT_EQ(editor().selectedTileIndex, LevelEditor::kModeIdle);
}

TEST_F(EditorPlacing, SavingSettlesTheHeldObjectAndStartsTheVerificationRun) {
  // One object held at the moment of saving, and what must be stored for it. An empty `stored`
  // means that the held object must not be in the saved tiles but back among the owned entries.
  struct Case {
    const char* name;
    bool fromPalette;
    int toX, toY;
    Tile stored;  // the mine's tile in "MapDataNew", or typeTile 0 for none
    int stons;
  };
  // The base weighs 10. A new Mine2 at a valid place adds 3, giving 13; one that goes back leaves
  // 10; moving the Mine1 leaves 10, since its stone was counted from the start.
  const Case cases[] = {
      {"new at a valid place", true, 10, 4, {K(TypeTile::Mine2), 1, 0, 10, 4}, 13},
      {"new at an invalid place", true, 20, 8, {}, 10},
      {"moved to an invalid place", false, 20, 8, {K(TypeTile::Mine1), 1, 0, 12, 4}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts afresh, because the round before it changed the base and the owned
    // entries. The key is deleted as well, so a save that wrote nothing could not pass by reading
    // the previous round's text.
    db().mapInformation = StoredBase();
    owned() = {{K(TypeTile::Mine2), 1, 1}};
    Prefs::DeleteKey(game::StringPlayerPrebs::BuildingMapdata);
    Open();
    ASSERT_TRUE(UiDriver::Click(world, kTabNormal));
    if (c.fromPalette)
      PullOut(0, c.toX, c.toY);
    else
      Carry(12, 4, c.toX, c.toY);
    // No LetGo comes before the save, so it is the save itself that must settle the object. This
    // check keeps the case from passing with nothing held.
    ASSERT_NE(editor().selectedPickableTransform.Get(), nullptr) << "still held at the save";
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/Save"));
    const std::string label = TextOf("Canvas/Stons");

    const MapInformation stored = Stored();
    EXPECT_EQ(stored, db().mapInformation);
    EXPECT_EQ(stored.currentStons, c.stons);
    EXPECT_EQ(label, "<color=green> " + std::to_string(c.stons) + "/100");
    EXPECT_EQ(stored.upgradeGolds, 100);
    EXPECT_EQ(stored.upgradeGems, 3);
    const auto mines = std::count_if(stored.ListTiles.begin(), stored.ListTiles.end(),
                                     [](const Tile& t) { return t.typeTile == K(TypeTile::Mine2); });
    if (c.stored.typeTile == K(TypeTile::Mine2)) {
      EXPECT_EQ(stored.ListTiles.back(), c.stored);
      EXPECT_TRUE(stored.currentObjectCount.empty());
    } else {
      // Mine2 must be absent from the tiles and still owned once, so it is neither doubled nor
      // lost. In the third case it was never taken out of the palette.
      EXPECT_EQ(mines, 0);
      EXPECT_EQ(stored.currentObjectCount, (std::vector<ElementOption>{{K(TypeTile::Mine2), 1, 1}}));
    }
    if (c.stored.typeTile == K(TypeTile::Mine1)) {
      // Even a mine that returns to its old cell ends up last in the list: lifting removes its
      // tile and putting it back appends it.
      EXPECT_EQ(stored.ListTiles.back(), c.stored);
    }
    EXPECT_EQ(world.Find("Canvas/DrawTile")->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_TRUE(game::Master::stackCanvasGroup.empty());

    // The verification run is the battle on the own base, with its preview taken first.
    ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == SceneRegistry::kCampain; }, 10));
    EXPECT_FALSE(db().bytes.empty());
    EXPECT_EQ(game::Master::typeMap, 1);
    // Lets the transition finish before the next round opens the editor again. A transition that
    // no longer exists also ends the wait.
    world.StepUntil([] { return !game::Master::transition || !game::Master::transition->isChanging(); }, 5);
    // Emptied so that the next round's check for a preview cannot be met by this round's bytes.
    db().bytes.clear();
  }
}

TEST_F(EditorPlacing, ClearingReturnsEverythingAndLeavingSavesNothing) {
  MapInformation base = StoredBase();
  // Ten more mines in the row above the bottom border: x 16 to 21 gives six at level 1, and x 22
  // to 25 gives four at level 2.
  for (int x = 16; x < 26; ++x) base.ListTiles.push_back({K(TypeTile::Mine1), x < 22 ? 1 : 2, 0, x, 1});
  base.currentObjectCount = {{K(TypeTile::Mine1), 1, 2}};
  db().mapInformation = base;
  Open();
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Clear"));

  const std::vector<Tile> points = {{K(TypeTile::PointAppear), 0, 0, 2, 1}, {K(TypeTile::PointEnd), 0, 0, 37, 2}};
  EXPECT_EQ(db().mapInformation.ListTiles, points);
  // Level 1 adds up to 9: 2 already owned, 1 from the stored base and 6 from the added row. The
  // entry that existed stays first, and new ones follow in the order of the base's tiles, so the
  // spike comes before the four level-2 mines.
  EXPECT_EQ(owned(), (std::vector<ElementOption>{
                         {K(TypeTile::Mine1), 1, 9}, {K(TypeTile::Spike1), 1, 1}, {K(TypeTile::Mine1), 2, 4}}));
  EXPECT_EQ(ItemLabels(), (std::vector<std::string>{"Item19_1 x9", "Item17_1 x1", "Item19_2 x4"}));
  // The 5 blocks in stock plus the 5 that stood in the base.
  EXPECT_EQ(db().mapInformation.numberPlatform, 10);
  EXPECT_EQ(db().mapInformation.currentStons, 0);
  EXPECT_EQ(TextOf("Canvas/Stons"), "<color=green> 0/100");
  // Clearing gives back objects and blocks but leaves the pending upgrade costs as they were.
  EXPECT_EQ(db().mapInformation.upgradeGolds, 100);
  EXPECT_EQ(db().mapInformation.upgradeGems, 3);
  EXPECT_EQ(Cell(12, 3), LevelEditor::EMPTY);
  EXPECT_EQ(Cell(16, 1), LevelEditor::EMPTY);
  EXPECT_EQ(Cell(37, 2), K(TypeTile::PointEnd));
  // Gives the clear one frame to take effect on the scene's objects before they are counted.
  world.Step();
  std::vector<game::TilePrefabs*> shown;
  world.engine().FindObjectsOfType(shown);
  EXPECT_EQ(shown.size(), 2u) << "only the two points are shown";
  std::vector<Renderer*> boxes;
  world.engine().FindObjectsOfType(boxes);
  // The border of a 40 by 20 grid has 2 * 40 + 2 * 18 = 116 cells, each shown by an object named
  // "0". A clear that kept the old border and built a new one would give 232.
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](Renderer* r) { return r->gameObject().name() == "0"; }), 116)
      << "the border is rebuilt, not doubled";

  // Back shows the exit popup; "yes" leaves for the main screen without storing anything.
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Close"));
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/ExitBase/Yes"));
  ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == SceneRegistry::kMainScreen; }, 10));
  EXPECT_EQ(db().mapInformation.ListTiles, points) << "the cleared base stays in memory";
  EXPECT_EQ(Prefs::GetString(game::StringPlayerPrebs::BuildingMapdata), "");
}

TEST_F(EditorPlacing, BackClosesTheTopPopupThenTogglesTheExitPopup) {
  Open();
  // An upgrade popup open over the editor.
  GameObject& upgrade = UiBuilder::Panel(world.Find("Canvas")->transform(), "Upgrade", {0, 0, 0, 0});
  // The popup is made visible and pushed by hand, which puts it above the exit popup that Open
  // left at the bottom of the stack.
  upgrade.GetComponent<CanvasGroup>()->alpha = 1;
  upgrade.GetComponent<CanvasGroup>()->blocksRaycasts = false;  // so the test reaches the back button
  game::Master::stackCanvasGroup.emplace_back(upgrade.GetComponent<CanvasGroup>(), 1);
  const CanvasGroup* exitBase = world.Find("Canvas/ExitBase")->GetComponent<CanvasGroup>();

  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Close"));
  EXPECT_EQ(upgrade.GetComponent<CanvasGroup>()->alpha, 0);
  EXPECT_EQ(exitBase->alpha, 0) << "only the top popup closes";
  // With the upper popup gone, the same button now reaches the exit popup, so the action of Back
  // depends on the top of the stack alone.
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Close"));
  EXPECT_EQ(exitBase->alpha, 1);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/ExitBase/No"));
  EXPECT_EQ(exitBase->alpha, 0);
  EXPECT_FALSE(exitBase->blocksRaycasts);
  // "No" hides the popup but must not pop it; on an empty stack the next click on Back would have
  // nothing to open.
  EXPECT_EQ(game::Master::stackCanvasGroup.size(), 1u) << "it stays the bottom entry";
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Close"));
  EXPECT_EQ(exitBase->alpha, 1);
  EXPECT_EQ(world.engine().activeSceneName(), SceneRegistry::kEditMap);
}

}  // namespace
