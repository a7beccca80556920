// The editor scene "EditMap" on the headless clock: it opens on the stored base and draws and
// erases platform blocks under the finger.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/wiring/GameApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/StringPlayerPrebs.hpp"
#include "game/data/TypeTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/editor/TilePrefabs.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"
#include "tests/game/editor/EditorWorld.hpp"

namespace {

using namespace editor_test;
using game::LevelEditor;
using game::MapInformation;
using game::Tile;
using game::TypeTile;

TEST_F(EditorScene, OpensOnTheStoredBase) {
  Open();
  EXPECT_EQ(editor().WIDTH, 40);
  EXPECT_EQ(editor().HEIGHT, 20);
  const Vector2 camera = Camera::main()->transform().position();
  EXPECT_EQ(camera.x, 20);
  EXPECT_EQ(camera.y, 6);

  // Every cell each tile covers holds its kind, and the object at its anchor shows that tile.
  const std::vector<Tile> stored = StoredBase().ListTiles;
  std::vector<game::GridCell> cells;
  for (const Tile& tile : stored) {
    // Footprint replaces the content of `cells`, so the vector can be reused from tile to tile.
    // Cells left over from an earlier tile would be compared with the wrong kind.
    game::BaseGrid::Footprint(tile, cells);
    for (const game::GridCell& cell : cells) EXPECT_EQ(Cell(cell.x, cell.y), tile.typeTile) << cell.x << "," << cell.y;
    GameObject* object = editor().GameObjectAt(tile.cPX, tile.cPY);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), std::to_string(tile.typeTile));
    EXPECT_EQ(*object->GetComponent<game::TilePrefabs>()->tile, tile);
  }
  // A border cell holds 0, which is a different value from EMPTY. Code that tests a cell for being
  // free must compare with EMPTY and not with 0.
  EXPECT_EQ(Cell(0, 7), 0);
  EXPECT_EQ(Cell(20, 10), LevelEditor::EMPTY);
  ASSERT_EQ(game::Master::stackCanvasGroup.size(), 1u) << "the exit popup is the stack's bottom entry";
  const CanvasGroup* exitBase = world.Find("Canvas/ExitBase")->GetComponent<CanvasGroup>();
  EXPECT_EQ(exitBase->alpha, 0) << "pushed without being shown";
  // Called directly instead of through the button. The first call shows the bottom entry and the
  // second hides it, while the entry itself stays on the stack.
  game::Master::BackClick(false);
  EXPECT_EQ(exitBase->alpha, 1) << "back opens the exit popup";
  game::Master::BackClick(false);
  EXPECT_EQ(exitBase->alpha, 0);
  EXPECT_EQ(TextOf("Canvas/DrawTile/NumberPlatform"), "x5");
  EXPECT_EQ(TextOf("Canvas/Stons"), "<color=green> 10/100");

  // The pending upgrade costs are shown off the balances, and opening again counts them once.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    if (opening) Open();
    // With 100 pending, 1900 means a balance of 2000. If the second opening took the costs off
    // again, it would show 1800 here and 200 as the pending gold.
    EXPECT_EQ(editor().totalGolds, 1900);
    EXPECT_EQ(TextOf("Canvas/Golds"), "1900");
    EXPECT_EQ(TextOf("Canvas/Gems"), "47");
    EXPECT_EQ(TextOf("Canvas/UpgradeGolds"), "<sprite=1>100");
    EXPECT_EQ(TextOf("Canvas/UpgradeGems"), "<sprite=0>3");
    EXPECT_EQ(db().mapInformation.upgradeGolds, 100);
  }

  // Changing the tile an object shows changes the base's own tile.
  GameObject* mine = editor().GameObjectAt(12, 4);
  ASSERT_NE(mine, nullptr);
  // The object refers to its tile through a pointer, while the base's list stores tiles by value.
  // After one frame both must agree, or edits made through an object would be missing from a save.
  mine->GetComponent<game::TilePrefabs>()->tile->lv = 4;
  world.Step();
  // Index 7 is the mine's place in the stored base, which has 9 tiles. The edit must keep that
  // place and not append a second tile.
  EXPECT_EQ(db().mapInformation.ListTiles[7], (Tile{K(TypeTile::Mine1), 4, 0, 12, 4}));
}

TEST_F(EditorScene, ATileThatDoesNotFitIsLeftOutAndKeptInTheBase) {
  // The stored base has 9 tiles, so the four added here get the indexes 9 to 12, and the log names
  // them by these indexes.
  MapInformation stored = StoredBase();
  stored.ListTiles.push_back({K(TypeTile::Mine2), 1, 0, 12, 3});            // on a block
  stored.ListTiles.push_back({K(TypeTile::GroundTurret1), 1, 0, 39, 5});    // over the border and off the grid
  // A position this far out would reach outside the cell storage if the bounds were not checked
  // before the lookup.
  stored.ListTiles.push_back({K(TypeTile::ShieldBorg1), 1, 0, 900, 900});  // far off the grid
  stored.ListTiles.push_back({K(TypeTile::None), 0, 0, 5, 5});
  db().mapInformation = stored;
  Open();
  world.Step(3);
  // These tiles have no object in the scene, yet they must survive three frames in the list. If
  // the list were rebuilt from the visible objects alone, the player would lose them.
  EXPECT_EQ(db().mapInformation, stored) << "nothing the player owns is dropped";
  EXPECT_EQ(Cell(12, 3), K(TypeTile::Block));
  EXPECT_EQ(Cell(5, 5), LevelEditor::EMPTY);
  const std::string log = Log::Captured();
  EXPECT_NE(log.find("tile 9 (kind 20 at 12, 3, turn 0) does not fit the grid"), std::string::npos) << log;
  EXPECT_NE(log.find("tile 10 (kind 22 at 39, 5, turn 0) does not fit the grid"), std::string::npos) << log;
  EXPECT_NE(log.find("tile 11 (kind 27 at 900, 900"), std::string::npos) << log;
  // A tile with kind 0 gets its own message, since it has no footprint that could fit or not fit.
  EXPECT_NE(log.find("tile 12 (kind 0 at 5, 5, turn 0) names no kind"), std::string::npos) << log;
}

TEST_F(EditorScene, DrawingPutsABlockInEachEmptyCellTheFingerEnters) {
  Open();
  // The mode is set directly, so this test does not depend on the palette's toggle.
  editor().selectedTileIndex = LevelEditor::kModeDraw;
  // Over a taken cell (the mine) and two empty ones; a tap draws too.
  Stroke({{11, 4}, {12, 4}, {13, 4}});
  UiDriver::Tap(world, Screen(20, 6));
  EXPECT_EQ(Cell(11, 4), K(TypeTile::Block));
  EXPECT_EQ(Cell(12, 4), K(TypeTile::Mine1));
  EXPECT_EQ(Cell(13, 4), K(TypeTile::Block));
  EXPECT_EQ(Cell(20, 6), K(TypeTile::Block));
  // Three of the 5 blocks were used: two by the stroke and one by the tap. Passing over the mine
  // at (12, 4) costs nothing.
  EXPECT_EQ(db().mapInformation.numberPlatform, 2);
  EXPECT_EQ(TextOf("Canvas/DrawTile/NumberPlatform"), "x2");
  const std::vector<Tile>& tiles = db().mapInformation.ListTiles;
  ASSERT_EQ(tiles.size(), StoredBase().ListTiles.size() + 3);
  EXPECT_EQ(tiles.back(), (Tile{K(TypeTile::Block), 0, 0, 20, 6})) << "drawn blocks join the base in order";
  // Compares pointers, not values: the new object and the editor's current tile must share one
  // tile, so a change through either is seen by both.
  EXPECT_EQ(editor().GameObjectAt(20, 6)->GetComponent<game::TilePrefabs>()->tile.get(), editor().currentTile.get());
  EXPECT_EQ(Camera::main()->transform().position().x, 20) << "a drawing stroke does not pan the view";

  // A touch that begins on the UI draws nothing.
  GameObject* canvas = world.Find("Canvas");
  // The cover spans the whole view, so the tap at (22, 6) begins on the UI. It is hidden again
  // afterwards, or the next stroke would be swallowed too.
  UiBuilder::AddImage(canvas->transform(), "Cover", Color::White(), {0, 0}, {2000, 2000});
  UiDriver::Tap(world, Screen(22, 6));
  EXPECT_EQ(Cell(22, 6), LevelEditor::EMPTY);
  world.Find("Canvas/Cover")->SetActive(false);

  // With the last blocks used up the stroke stops drawing and draw mode ends.
  Stroke({{20, 8}, {21, 8}, {22, 8}, {23, 8}});
  // Two blocks are left for four cells, so (20, 8) and (21, 8) are filled and the count reaches 0.
  // The stroke goes on over (22, 8) without drawing and without taking the count below zero.
  EXPECT_EQ(Cell(20, 8), K(TypeTile::Block));
  EXPECT_EQ(Cell(21, 8), K(TypeTile::Block));
  EXPECT_EQ(Cell(22, 8), LevelEditor::EMPTY);
  EXPECT_EQ(db().mapInformation.numberPlatform, 0);
  EXPECT_EQ(editor().selectedTileIndex, LevelEditor::kModeIdle);

  // The edited base read back from its preference key is the same base.
  db().SaveMapDataToPlayerPrebs(game::StringPlayerPrebs::BuildingMapdata);
  MapInformation copy;
  ASSERT_TRUE(game::FromJson(Prefs::GetString(game::StringPlayerPrebs::BuildingMapdata), copy));
  // The whole map is compared, so a field that the JSON text left out or changed would show up
  // here as well as a wrong tile.
  EXPECT_EQ(copy, db().mapInformation);
}

TEST_F(EditorScene, ErasingTakesAFreeBlockUnderAMovingFinger) {
  Open();
  editor().selectedTileIndex = LevelEditor::kModeErase;
  UiDriver::Tap(world, Screen(10, 3));
  EXPECT_EQ(Cell(10, 3), K(TypeTile::Block)) << "a tap erases nothing";

  Rub(10, 3);
  EXPECT_EQ(Cell(10, 3), LevelEditor::EMPTY);
  EXPECT_EQ(editor().GameObjectAt(10, 3), nullptr);
  // An erased block returns to the stock: 5 + 1 = 6.
  EXPECT_EQ(db().mapInformation.numberPlatform, 6);

  Rub(12, 3);  // carries the mine
  Rub(14, 3);  // carries the hanging spike
  Rub(13, 3);
  EXPECT_EQ(Cell(12, 3), K(TypeTile::Block));
  EXPECT_EQ(Cell(14, 3), K(TypeTile::Block));
  // Its neighbours on both sides carry something and stay, but this block carries nothing itself,
  // so it can go.
  EXPECT_EQ(Cell(13, 3), LevelEditor::EMPTY);
  Rub(20, 10);  // nothing there

  world.Step();
  // The expected list is the stored one minus the two blocks, so the check also proves that the
  // remaining tiles keep their order.
  std::vector<Tile> expected = StoredBase().ListTiles;
  std::erase(expected, Tile{K(TypeTile::Block), 0, 0, 10, 3});
  std::erase(expected, Tile{K(TypeTile::Block), 0, 0, 13, 3});
  EXPECT_EQ(db().mapInformation.ListTiles, expected);
  EXPECT_EQ(db().mapInformation.numberPlatform, 7);
  const std::vector<GameObject*> blocks = [&] {
    std::vector<game::TilePrefabs*> shown;
    world.engine().FindObjectsOfType(shown);
    std::vector<GameObject*> out;
    for (game::TilePrefabs* t : shown)
      if (t->tile->typeTile == K(TypeTile::Block)) out.push_back(&t->gameObject());
    return out;
  }();
  // The base started with 5 blocks and 2 were erased. The objects are counted apart from the list,
  // because an object could stay on screen after its tile is gone.
  EXPECT_EQ(blocks.size(), 3u) << "the erased blocks' objects are gone";
}

TEST_F(EditorScene, LiftingAndPuttingBackATile) {
  Open();
  GameObject* block = editor().GameObjectAt(12, 3);
  GameObject* mine = editor().GameObjectAt(12, 4);
  ASSERT_TRUE(block && mine);
  // Both tiles are kept by pointer, so the test can read the position the editor writes into them
  // while they are lifted.
  const auto blockTile = block->GetComponent<game::TilePrefabs>()->tile;
  const auto mineTile = mine->GetComponent<game::TilePrefabs>()->tile;

  // The refusal leaves the state at Normal and the cell filled. The same call succeeds at the end
  // of the test, once the mine has moved away.
  editor().MoveTile(blockTile, *block);  // carries the mine
  EXPECT_EQ(editor().stateCurrentTile, game::StateCurrentTile::Normal);
  EXPECT_EQ(Cell(12, 3), K(TypeTile::Block));

  editor().selectedTileIndex = LevelEditor::kModeDraw;
  editor().MoveTile(mineTile, *mine);
  EXPECT_EQ(Cell(12, 4), K(TypeTile::Mine1)) << "nothing is lifted while drawing";
  editor().selectedTileIndex = LevelEditor::kModeIdle;

  editor().MoveTile(mineTile, *mine);
  EXPECT_EQ(editor().stateCurrentTile, game::StateCurrentTile::Green);
  // The old place is noted at the lift, since the tile's own position changes with each preview
  // and could no longer tell where to go back to.
  EXPECT_EQ(editor().currentTileOld.oldCurrentPosX, 12);
  EXPECT_EQ(editor().currentTileOld.oldCurrentPosY, 4);
  EXPECT_EQ(Cell(12, 4), LevelEditor::EMPTY);
  EXPECT_EQ(editor().GameObjectAt(12, 4), nullptr);
  // A lifted tile is out of the base's list until it is put down, so a save has to settle it
  // first.
  EXPECT_EQ(db().mapInformation.ListTiles.size(), StoredBase().ListTiles.size() - 1);

  // Truncated toward zero to its anchor: (5.9, 1.7) is on the bottom border row, (5.9, 2.7) in the air.
  EXPECT_FALSE(editor().UpdatePreviewTilePosition({5.9f, 2.7f}));
  // The valid preview has to be the last one: PutTile takes no position and uses the one that the
  // preview left in the tile.
  EXPECT_TRUE(editor().UpdatePreviewTilePosition({5.9f, 1.7f}));
  // 5.9 becomes 5 and 1.7 becomes 1. Rounding would give (6, 2), which is in the air above the
  // border row.
  EXPECT_EQ(mineTile->cPX, 5);
  EXPECT_EQ(mineTile->cPY, 1);
  editor().PutTile(mineTile, *mine);
  EXPECT_EQ(Cell(5, 1), K(TypeTile::Mine1));
  EXPECT_EQ(editor().GameObjectAt(5, 1), mine);
  EXPECT_EQ(db().mapInformation.ListTiles.back(), (Tile{K(TypeTile::Mine1), 1, 0, 5, 1}))
      << "a tile put down goes to the end of the base's list";

  editor().MoveTile(blockTile, *block);  // free now
  EXPECT_EQ(Cell(12, 3), LevelEditor::EMPTY);
}

TEST_F(EditorScene, CampaignLevelModeEditsTheLevelResource) {
  // The mode and the level number are set before Open, because they decide which map the editor
  // loads. The level is also loaded here, to have its size and tile count to compare with.
  game::Master::typeMap = 2;
  game::Master::intLevelEditCampaign = 1;
  const std::optional<game::CampaignMapInformation> level = db().LoadCurrentCampaignLevel();
  ASSERT_TRUE(level);
  Open();
  EXPECT_EQ(editor().WIDTH, level->Width);
  EXPECT_EQ(editor().HEIGHT, level->Height);
  // Both stone values are 0 in this mode, although the own base has 10 of 100.
  EXPECT_EQ(editor().currentStons, 0);
  EXPECT_EQ(editor().maxStons, 0);
  EXPECT_EQ(editor().tilePrefabs.size(), level->ListTiles.size());
  world.Step(2);
  // Two frames pass first, so a copy from the level's objects into the own base during an update
  // would be caught.
  EXPECT_EQ(db().mapInformation, StoredBase()) << "the own base is not touched";
}

}  // namespace
