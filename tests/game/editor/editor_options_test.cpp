// The option panel of a held object in the editor: which buttons it offers, the upgrade ladder paid
// from the editor's balances and owed by the base, quarter turns tested as drags are, and delete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Renderer.hpp"
#include "engine/render/TouchCamera.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/editor/TilePrefabs.hpp"
#include "game/frame/ClassStack.hpp"
#include "tests/game/editor/EditorWorld.hpp"

namespace {

using namespace editor_test;
using game::ElementOption;
using game::StateCurrentTile;

constexpr const char* kUpgrade = "Canvas/OptionTile/Upgrade";
constexpr const char* kRotate = "Canvas/OptionTile/Rotate";
constexpr const char* kDelete = "Canvas/OptionTile/Delete";
constexpr const char* kConfirm = "Canvas/UpgradePopup/Confirm";

// Each test stores a map, opens the editor on it and holds an object by a tap, a drag or a direct
// selection. It then uses the panel's buttons and compares the held tile, the grid, the stored map
// and the balances, which must agree once the hold has ended.
class EditorOptions : public EditorScene {
 protected:
  // A row of blocks at y 8 carrying a ground turret at level 3 and two spikes, the second with a
  // block on its left; two upright lasers in the air, one beside the left border.
  static MapInformation OptionsBase() {
    MapInformation map = StoredBase();
    // The turret at (15, 9) covers columns 14 to 17, so this row supports its whole width as well
    // as the spikes further right.
    for (int x = 14; x <= 21; ++x) map.ListTiles.push_back({K(TypeTile::Block), 0, 0, x, 8});
    // A spike at turn 1 needs support on its left. The block at (20, 9) gives it to the spike at
    // column 21, while the spike at column 19 has the empty cell (18, 9) there and its only side
    // neighbour on the right.
    map.ListTiles.insert(map.ListTiles.end(), {{K(TypeTile::Block), 0, 0, 20, 9},
                                               {K(TypeTile::GroundTurret1), 3, 0, 15, 9},
                                               {K(TypeTile::Spike1), 1, 0, 19, 9},
                                               {K(TypeTile::Spike1), 1, 0, 21, 9},
                                               {K(TypeTile::Laser1), 1, 0, 5, 12},
                                               {K(TypeTile::Laser1), 1, 0, 1, 7}});
    return map;
  }
  // Opens the editor on the base, with the camera over its left part.
  void OpenOn(const MapInformation& map) {
    // The map has to be in the database before Open, since the editor builds its objects from it.
    db().mapInformation = map;
    Open();
    // The taps are made at screen positions, so the cells they aim at have to be in view.
    world.Find("Main Camera")->transform().SetPosition({12, 8});
    world.Step();
  }
  // Picks what stands at the cell with a tap and waits for the panel to come up.
  void Pick(int x, int y) {
    UiDriver::Tap(world, Screen(x, y));
    world.StepSeconds(0.2f);
  }
  // A tap at (9, 14), clear of the objects these tests hold, ends the hold. The wait lets the
  // object settle and the panel fade before anything is read.
  void Release() {
    UiDriver::Tap(world, Screen(9, 14));
    world.StepSeconds(0.2f);
  }
  const CanvasGroup& Panel() { return *world.Find("Canvas/OptionTile")->GetComponent<CanvasGroup>(); }
  // An object that can't be found counts as not shown, and so does one with a hidden parent.
  bool Shows(const char* path) {
    GameObject* object = world.Find(path);
    return object && object->activeInHierarchy();
  }
  // Matches the anchor cell alone, not the rest of a footprint, and skips platform blocks. The
  // pointer leads into the stored list, so it must not be kept over a change to that list.
  const Tile* TileAt(int x, int y) {
    for (const Tile& tile : db().mapInformation.ListTiles)
      if (tile.cPX == x && tile.cPY == y && tile.typeTile != K(TypeTile::Block)) return &tile;
    return nullptr;
  }
  static std::string Label(GameObject& object) { return object.GetComponent<Renderer>()->label; }
  const CanvasGroup& ExitPopup() { return *world.Find("Canvas/ExitBase")->GetComponent<CanvasGroup>(); }
};

TEST_F(EditorOptions, ThePanelOffersWhatTheHeldKindCanDo) {
  MapInformation map = StoredBase();
  map.ListTiles.insert(map.ListTiles.end(), {{K(TypeTile::GroundTurret1), 1, 0, 24, 16},
                                             {K(TypeTile::Springs), 0, 0, 28, 14},
                                             {K(TypeTile::BrokenPlatform), 0, 0, 30, 16},
                                             {K(TypeTile::MovingLeftRight), 0, 0, 30, 17},
                                             {K(TypeTile::MovingTopDown), 0, 0, 30, 18},
                                             {K(TypeTile::Laser1), 5, 0, 33, 16},
                                             {K(TypeTile::Laser2), 5, 0, 35, 16},
                                             {K(TypeTile::Block), 0, 0, 20, 12}});
  struct Case {
    const char* name;
    int x, y;
    // The rotate and upgrade values count only when the panel shows. For the start and end points
    // they are never compared.
    bool panel, rotate, upgrade;
  };
  const Case cases[] = {
      {"start point", 2, 1, false, false, false},
      {"end point", 37, 2, false, false, false},
      {"ground turret", 24, 16, true, false, true},
      {"springs", 28, 14, true, true, false},
      {"crumbling platform", 30, 16, true, false, false},
      {"sliding platform", 30, 17, true, false, false},
      {"lift platform", 30, 18, true, false, false},
      {"laser at its last gold level evolves", 33, 16, true, true, true},
      {"twin laser at its last level", 35, 16, true, true, false},
      {"platform block", 20, 12, true, false, false},
  };
  OpenOn(map);
  TouchCamera& picking = *editor().touchCamera.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Select is called directly, so the objects need not be in the camera's view. Nothing is
    // deselected between the cases, so the panel also has to switch from one kind to the next.
    picking.Select(*editor().GameObjectAt(c.x, c.y));
    world.StepSeconds(0.3f);
    EXPECT_EQ(Shows("Canvas/OptionTile"), c.panel);
    if (c.panel) {
      EXPECT_EQ(Panel().alpha, 1);
      EXPECT_TRUE(Panel().blocksRaycasts);
      EXPECT_EQ(Shows(kRotate), c.rotate);
      EXPECT_EQ(Shows(kUpgrade), c.upgrade);
      EXPECT_TRUE(Shows(kDelete));
    }
  }
  // The last case is a platform block, whose panel is up, so the deselection really has something
  // to hide.
  picking.Deselect();
  world.StepSeconds(0.2f);
  EXPECT_EQ(Panel().alpha, 0) << "a deselection hides it";
  // A panel that is merely transparent would still catch the taps meant for the grid beneath it.
  EXPECT_FALSE(Panel().blocksRaycasts);
}

TEST_F(EditorOptions, TheLadderClimbsForGoldThenEvolvesForGemsAndTheBaseOwesTheCosts) {
  // 1800 gold and 50 gems to spend once the 100 gold and 3 gems already owed are counted.
  db().userData.Coins = 1900;
  // The 3 gems already owed come off, which leaves 50, exactly the cost of the evolution.
  db().userData.Gems = 53;
  OpenOn(OptionsBase());
  const int stonsBefore = editor().currentStons;
  Pick(15, 9);
  // The reference is kept through all the steps, because the evolution changes this same object
  // and does not replace it.
  GameObject& turret = *editor().selectedPickableTransform.Get();

  struct Step {
    const char* infor;
    const char* cost;
    Tile after;
    const char *golds, *gems, *owedGolds, *owedGems;
  };
  // Each step moves its cost from the balance to the debt. With gold, 1800 - 600 = 1200 while the
  // debt goes from 100 to 700, and then 1200 - 1200 = 0 with 1900 owed. The evolution takes the 50
  // gems, raises that debt from 3 to 53 and starts the next kind at level 1.
  const Step steps[] = {
      {"<sprite=3>20.3>26.4\n<sprite=4>218.7>295.2", "<color=green>Upgrade cost:</color>600<sprite=1>",
       {K(TypeTile::GroundTurret1), 4, 0, 15, 9}, "1200", "50", "<sprite=1>700", "<sprite=0>3"},
      // The balance exactly at the cost.
      {"<sprite=3>26.4>34.3\n<sprite=4>295.2>398.6", "<color=green>Upgrade cost:</color>1200<sprite=1>",
       {K(TypeTile::GroundTurret1), 5, 0, 15, 9}, "0", "50", "<sprite=1>1900", "<sprite=0>3"},
      // At the last gold level it evolves: its own stats beside the next kind's first level.
      {"<sprite=3>34.3>15.6\n<sprite=4>398.6>156", "<color=green>Upgrade cost:</color>50<sprite=0>",
       {K(TypeTile::GroundTurret2), 1, 0, 15, 9}, "0", "0", "<sprite=1>1900", "<sprite=0>53"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.cost);
    ASSERT_TRUE(UiDriver::Click(world, kUpgrade));
    EXPECT_EQ(game::Master::stackCanvasGroup.back().Name(), "UpgradePopup");
    EXPECT_EQ(TextOf("Canvas/UpgradePopup/txtUpgradeInfor"), s.infor);
    EXPECT_EQ(TextOf("Canvas/UpgradePopup/txtUpgradeCost"), s.cost);
    ASSERT_TRUE(UiDriver::Click(world, kConfirm));
    // The popup stays up for a moment after the first press. A second press in that time must not
    // pay again or climb another level.
    ASSERT_TRUE(UiDriver::Click(world, kConfirm)) << "a second press in the wait";
    world.StepSeconds(0.2f);
    EXPECT_EQ(*editor().currentTile, s.after) << "one step per confirm";
    EXPECT_EQ(TextOf("Canvas/Golds"), s.golds);
    EXPECT_EQ(TextOf("Canvas/Gems"), s.gems);
    EXPECT_EQ(TextOf("Canvas/UpgradeGolds"), s.owedGolds);
    EXPECT_EQ(TextOf("Canvas/UpgradeGems"), s.owedGems);
    // The one entry left is the exit popup, which stays at the bottom of the stack.
    EXPECT_EQ(game::Master::stackCanvasGroup.size(), 1u) << "the popup closed";
    EXPECT_EQ(Panel().alpha, 1) << "the panel is back for the next step";
    EXPECT_EQ(db().userData.Coins, 1900) << "the wallet pays only after the verification run";
  }
  EXPECT_EQ(Label(turret), "23") << "it shows the evolved kind";
  // Climbing and evolving change the tile but not the capacity the base uses.
  EXPECT_EQ(editor().currentStons, stonsBefore);

  // The next step costs 200 gold, more than is left: refused, and nothing changes.
  ASSERT_TRUE(UiDriver::Click(world, kUpgrade));
  ASSERT_TRUE(UiDriver::Click(world, kConfirm));
  EXPECT_EQ(TextOf("Canvas/Warning"), LevelEditor::kNotEnoughResource);
  // Not compared with exactly 1, which leaves room for a fade that has already begun.
  EXPECT_GT(world.Find("Canvas/Warning")->GetComponent<CanvasGroup>()->alpha, 0.9f) << "the warning shows";
  EXPECT_EQ(game::Master::stackCanvasGroup.size(), 1u) << "the refusal closes the popup";
  EXPECT_EQ(*editor().currentTile, (Tile{K(TypeTile::GroundTurret2), 1, 0, 15, 9}));
  // Both debts stay at the sums of the three paid steps, so the refused one added nothing.
  EXPECT_EQ(db().mapInformation.upgradeGolds, 1900);
  EXPECT_EQ(db().mapInformation.upgradeGems, 53);
  // The buttons have to accept presses again after a refusal, or the editor would stay locked.
  EXPECT_TRUE(editor().iscanClickBtn);

  Release();
  EXPECT_EQ(Cell(15, 9), K(TypeTile::GroundTurret2)) << "it keeps its cells";
  // The far corner of the footprint: from the anchor (15, 9) the turret reaches columns 14 to 17
  // and rows 9 to 10.
  EXPECT_EQ(Cell(17, 10), K(TypeTile::GroundTurret2));
  ASSERT_NE(TileAt(15, 9), nullptr);
  EXPECT_EQ(*TileAt(15, 9), (Tile{K(TypeTile::GroundTurret2), 1, 0, 15, 9}));
}

TEST_F(EditorOptions, ABackPressWhileThePopupClosesNeverOpensTheExitPopup) {
  OpenOn(OptionsBase());
  Pick(15, 9);
  ASSERT_TRUE(UiDriver::Click(world, kUpgrade));
  // The upgrade is paid at once and only the closing is delayed, so the level still rises by one
  // although the popup is closed by hand.
  ASSERT_TRUE(UiDriver::Click(world, kConfirm));
  // Back in the 0.1 s before the popup closes by itself.
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/UpgradePopup/Close"));
  // Longer than the 0.1 s delay, so the popup's own closing has had its turn by now. If it acted
  // as another back press, it would reach the exit popup underneath.
  world.StepSeconds(0.3f);
  EXPECT_EQ(ExitPopup().alpha, 0);
  EXPECT_EQ(game::Master::stackCanvasGroup.size(), 1u);
  EXPECT_EQ(editor().currentTile->lv, 4);

  // The exit popup is still the bottom of the stack: the next back shows it, the one after hides it.
  game::Master::BackClick(false);
  EXPECT_EQ(ExitPopup().alpha, 1);
  game::Master::BackClick(false);
  EXPECT_EQ(ExitPopup().alpha, 0);
}

TEST_F(EditorOptions, AQuarterTurnIsTestedAsADragIs) {
  struct Case {
    const char* name;
    int x, y;         // where the object stands
    int dragX, dragY;  // where it is carried first, or -1
    // The state right after the turn, before the release decides whether the turn is kept.
    StateCurrentTile turned;
    Tile released;  // its tile after the hold ends
  };
  // A green turn is kept on release and a red one is undone. The laser dragged from (1, 7) to (0,
  // 7) would reach column -1 once turned, so the test must cope with cells off the grid, and the
  // release brings back both its place and its turn.
  const Case cases[] = {
      {"spike with a block on its left hangs there", 21, 9, -1, -1, StateCurrentTile::Green,
       {K(TypeTile::Spike1), 1, 1, 21, 9}},
      {"spike with nothing on its left goes back unturned", 19, 9, -1, -1, StateCurrentTile::Red,
       {K(TypeTile::Spike1), 1, 0, 19, 9}},
      {"a laser needs no support", 5, 12, -1, -1, StateCurrentTile::Green, {K(TypeTile::Laser1), 1, 1, 5, 12}},
      {"a laser turned into the border", 1, 7, -1, -1, StateCurrentTile::Red, {K(TypeTile::Laser1), 1, 0, 1, 7}},
      {"a laser held over the border turned off the grid", 1, 7, 0, 7, StateCurrentTile::Red,
       {K(TypeTile::Laser1), 1, 0, 1, 7}},
  };
  OpenOn(OptionsBase());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dragX >= 0) {
      Carry(c.x, c.y, c.dragX, c.dragY);
      world.StepSeconds(0.2f);
      // The drag alone has already made the position invalid, so the turn starts from a red state.
      ASSERT_EQ(editor().stateCurrentTile, StateCurrentTile::Red);
    } else {
      Pick(c.x, c.y);
    }
    // Taken while the object is held, so that it can still be checked once the release has ended
    // the selection.
    GameObject* held = editor().selectedPickableTransform.Get();
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(UiDriver::Click(world, kRotate));
    EXPECT_EQ(editor().stateCurrentTile, c.turned);
    EXPECT_EQ(held->GetComponent<Renderer>()->color, c.turned == StateCurrentTile::Green ? Color::Green() : Color::Red());
    // Each quarter turn is -90 degrees, which is clockwise, so nR 1 gives -90. The rotation
    // follows the held tile even while the position is red.
    EXPECT_EQ(held->transform().rotation(), -90.0f * static_cast<float>(editor().currentTile->nR));
    Release();
    ASSERT_NE(TileAt(c.released.cPX, c.released.cPY), nullptr);
    EXPECT_EQ(*TileAt(c.released.cPX, c.released.cPY), c.released);
    EXPECT_EQ(held->transform().rotation(), -90.0f * static_cast<float>(c.released.nR));
    // The object is back in the grid at its anchor whether the turn was kept or undone.
    EXPECT_EQ(Cell(c.released.cPX, c.released.cPY), c.released.typeTile);
  }
}

TEST_F(EditorOptions, DeleteSendsTheHeldObjectBackToThePaletteWithItsCapacity) {
  // The two mines get different capacities, 3 and 4, so each sum below shows which of them was
  // added or removed.
  db().upGradeObjects[static_cast<std::size_t>(K(TypeTile::Mine2))].Stons = 3;
  db().upGradeObjects[static_cast<std::size_t>(K(TypeTile::Mine1))].Stons = 4;
  db().mapInformation = StoredBase();
  // Each entry is a kind, a level and a count. With a count of 1, pulling the object out removes
  // its entry from the palette altogether.
  owned() = {{K(TypeTile::Mine2), 1, 1}, {K(TypeTile::Spike1), 2, 1}};
  Open();
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/DrawTile/Tabs/TabNormal"));

  // A new object just pulled out of the palette: count and capacity as before the pull.
  PullOut(0, 10, 4);
  world.StepSeconds(0.2f);
  EXPECT_EQ(owned().size(), 1u);
  // The base uses 10 before the pull and the new mine adds its 3, although it is only held so far.
  EXPECT_EQ(editor().currentStons, 13);
  ASSERT_TRUE(UiDriver::Click(world, kDelete));
  // The returned object goes to the end of the list, so the order changes even though the contents
  // are the same as before the pull.
  EXPECT_EQ(owned(), (std::vector<ElementOption>{{K(TypeTile::Spike1), 2, 1}, {K(TypeTile::Mine2), 1, 1}}));
  EXPECT_EQ(editor().currentStons, 10);
  EXPECT_EQ(TextOf("Canvas/Stons"), "<color=green> 10/100");
  EXPECT_EQ(editor().selectedPickableTransform.Get(), nullptr);
  EXPECT_EQ(editor().stateCurrentTile, StateCurrentTile::Normal);
  EXPECT_EQ(Cell(10, 4), LevelEditor::EMPTY);

  // An object of the grid, once upgraded: back at its new level; what it cost stays owed.
  Pick(12, 4);
  ASSERT_TRUE(UiDriver::Click(world, kUpgrade));
  ASSERT_TRUE(UiDriver::Click(world, kConfirm));
  world.StepSeconds(0.2f);
  // Read after the upgrade and before the delete, so the later comparison shows that deleting
  // refunds nothing.
  const int owedGolds = db().mapInformation.upgradeGolds;
  EXPECT_GT(owedGolds, 100);
  ASSERT_TRUE(UiDriver::Click(world, kDelete));
  world.StepSeconds(0.2f);
  // It comes back as a level 2 entry, so the level that was bought is not lost.
  EXPECT_EQ(owned().back(), (ElementOption{K(TypeTile::Mine1), 2, 1}));
  // The deleted mine gives back its 4, which takes the 10 down to 6.
  EXPECT_EQ(editor().currentStons, 6);
  EXPECT_EQ(Cell(12, 4), LevelEditor::EMPTY);
  EXPECT_EQ(TileAt(12, 4), nullptr);
  EXPECT_EQ(db().mapInformation.upgradeGolds, owedGolds);
  EXPECT_EQ(Panel().alpha, 0);
  // The grid and the stored map say nothing about the scene, so the objects themselves are
  // searched for one left behind.
  std::vector<game::TilePrefabs*> shown;
  world.engine().FindObjectsOfType(shown);
  for (game::TilePrefabs* object : shown) EXPECT_NE(object->tile->typeTile, K(TypeTile::Mine1)) << "its object is gone";
}

}  // namespace
