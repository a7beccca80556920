// The collection page: owned units upgraded, evolved and sold, the catalogue, and the bounds of
// browsing, as the player reaches them from the main screen.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/ui/Button.hpp"
#include "game/data/TypeTile.hpp"
#include "game/menu/Collection.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/TrapEnemyHave.hpp"
#include "tests/game/menu/MenuWorld.hpp"

using namespace game;

namespace {

// The two page paths carry no trailing slash, so callers add "/" and the element. kOwned ends with
// one, because tile names are appended to it directly.
constexpr const char* kPage = "Canvas/Collection";
constexpr const char* kDetail = "Canvas/Collection Detail";
constexpr const char* kOwned = "Canvas/Collection/ListHaving/Viewport/Content/";
constexpr int kLaser1 = static_cast<int>(TypeTile::Laser1);
constexpr int kLaser2 = static_cast<int>(TypeTile::Laser2);

using Entries = std::vector<ElementOption>;

// Fixture for the owned tab and the catalogue. Tests set the player's records, open the page
// through its button and then press real buttons. They call the page's methods directly only to
// reach what a disabled, hidden or off-screen button would block.
class CollectionPage : public MenuWorld {
 public:
  // The main screen with these unplaced units, and the collection opened from its button.
  void Open(const Entries& owned, int coins = 5000, int gems = 500) {
    // The records are written before the main screen is entered, so the screen and the page build
    // their tiles and wallet from them. Coins and gems are set anew at each call, which lets a
    // loop over cases compare against 5000 and 500 every time.
    db().mapInformation.currentObjectCount = owned;
    db().userData.Coins = coins;
    db().userData.Gems = gems;
    EnterMainScreen(9);
    // A fatal failure in this helper returns from Open only. The calling test goes on, and its
    // next press on a missing tile then fails too.
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/MainMenu/functionTabRight/ButtonCollection"));
    ASSERT_EQ(Top(), "Collection");
  }
  Collection& page() { return *Collection::THIS.Get(); }
  Entries& owned() { return db().mapInformation.currentObjectCount; }
  // A tile is named after its kind and level, so kind 6 at level 1 is "Have6_1". Two levels of one
  // kind are two entries and two tiles. The result is false when the click did not go through.
  bool PressOwned(int kind, int level) {
    return UiDriver::Click(world, std::string(kOwned) + "Have" + std::to_string(kind) + "_" + std::to_string(level));
  }
  // Reads whether a button accepts presses, not whether it shows; Active answers the latter. The
  // path must exist and carry a Button, as nothing here tests for null.
  bool Usable(const char* path) { return world.Find(path)->GetComponent<Button>()->interactable; }
  std::string Detail(const char* text) { return TextAt((std::string(kDetail) + "/" + text).c_str()); }
  bool Pending(const std::string& shortCode) {
    for (const PendingSave& save : db().PendingSaves())
      if (save.shortCode == shortCode) return true;
    return false;
  }
  // Finds the table row of a trap kind in two steps: the kind indexes upGradeObjects, and that
  // entry's IndexOfList, as text, is the TrapID. The reference is to the live row, so a test can
  // change a price or damage through it. A kind whose index matches no trap throws, which fails
  // the test instead of reading a wrong row.
  TrapData& Trap(int kind) {
    for (TrapData& trap : db().trapDatas)
      if (trap.TrapID == std::to_string(db().upGradeObjects[static_cast<std::size_t>(kind)].IndexOfList)) return trap;
    throw std::runtime_error("no trap row");
  }
  // Buys the upgrade of the unit on the detail page, so PressOwned has to come first. It checks
  // nothing after the press, since the outcome may be a purchase or the "not enough" popup.
  void Upgrade() {
    ASSERT_TRUE(UiDriver::Click(world, std::string(kDetail) + "/objBtnUpgrade"));
    ASSERT_EQ(Top(), "Collection Upgrade");
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/Collection Upgrade/ButtonUpgrade"));
  }
};

TEST_F(CollectionPage, ALevelUpMovesOneUnitIntoItsNewLevelAndPaysItsGold) {
  struct Case {
    const char* name;
    Entries before;
    Entries after;
    int shown;  // the entry on the detail page after the upgrade
  };
  // One unit goes from level 2 to 3 in each case. In the first, counts 3 and 1 become 2 and 2. In
  // the last, the emptied entry is erased, so kind 6 slides from index 1 to 0 and the new level 3
  // entry lands at index 1, which the detail page must follow.
  const Case cases[] = {
      {"merges into the entry of the next level", {{kLaser1, 2, 3}, {kLaser1, 3, 1}}, {{kLaser1, 2, 2}, {kLaser1, 3, 2}}, 1},
      {"a new entry at the end", {{kLaser1, 2, 3}, {6, 1, 1}}, {{kLaser1, 2, 2}, {6, 1, 1}, {kLaser1, 3, 1}}, 2},
      {"the last unit leaves its entry", {{kLaser1, 2, 1}, {6, 1, 1}}, {{6, 1, 1}, {kLaser1, 3, 1}}, 1},
  };
  // The gold price is indexed by the level being left: a level 2 unit pays GoldUpgrade[2] to reach
  // level 3.
  const int price = Trap(kLaser1).GoldUpgrade[2];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.before);
    ASSERT_TRUE(PressOwned(kLaser1, 2));
    EXPECT_EQ(Top(), "Collection Detail");
    ASSERT_TRUE(UiDriver::Click(world, std::string(kDetail) + "/objBtnUpgrade"));
    EXPECT_EQ(TextAt("Canvas/Collection Upgrade/txtCostUpgrade"), "Upgrade cost:</color><sprite=1>" + std::to_string(price));
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/Collection Upgrade/ButtonUpgrade"));
    EXPECT_EQ(owned(), c.after);
    EXPECT_EQ(db().userData.Coins, 5000 - price);
    EXPECT_EQ(page().indexShow, c.shown);
    EXPECT_EQ(Detail("txtLevel"), "Lv.3");
    EXPECT_EQ(Top(), "Collection Detail") << "the confirmation closed";
    EXPECT_TRUE(Pending("SAVE_DATA_PUBLIC_MAP"));
    // The owned tab shows the entries as they are now.
    for (const ElementOption& e : c.after)
      EXPECT_EQ(TextAt((std::string(kOwned) + "Have" + std::to_string(e.id) + "_" + std::to_string(e.level) + "/txtCount").c_str()),
                "x" + std::to_string(e.count));
  }
}

// Level 5 is the last, so the same upgrade button now trades the unit for the next kind at level 1
// and takes gems instead of gold. The Laser1 entry held one unit and disappears, kind 6 moves to
// index 0, and the new Laser2 entry at index 1 is the one shown.
TEST_F(CollectionPage, AnEvolveAtTheLastLevelBecomesTheNextKindForGems) {
  const int gems = Trap(kLaser1).GemUpgrade;
  // With a price of zero the gem balance checked at the end would prove nothing.
  ASSERT_GT(gems, 0);
  Open({{kLaser1, 5, 1}, {6, 1, 2}});
  ASSERT_TRUE(PressOwned(kLaser1, 5));
  ASSERT_TRUE(UiDriver::Click(world, std::string(kDetail) + "/objBtnUpgrade"));
  EXPECT_EQ(TextAt("Canvas/Collection Upgrade/txtCostUpgrade"), "Upgrade cost:</color><sprite=0>" + std::to_string(gems));
  // Damage arrays start at level 1, so index 4 is level 5 of the old kind and index 0 is level 1
  // of the new one. The factor 100 turns the stored fraction into the percentage shown.
  const float before = Trap(kLaser1).DamePerSec[4] * 100, after = Trap(kLaser2).DamePerSec[0] * 100;
  EXPECT_EQ(TextAt("Canvas/Collection Upgrade/txtInforUpgrade"),
            "<sprite=3>" + ListViews::Number(before) + "%>" + ListViews::Number(after) + "% *HP/sec");
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Collection Upgrade/ButtonUpgrade"));
  EXPECT_EQ(owned(), (Entries{{6, 1, 2}, {kLaser2, 1, 1}}));
  EXPECT_EQ(db().userData.Gems, 500 - gems);
  EXPECT_EQ(db().userData.Coins, 5000);
  EXPECT_EQ(page().indexShow, 1);
  EXPECT_EQ(page().indexObjectActive, kLaser2);
}

// Each case closes a different way to an upgrade. The button must be hidden, and a direct call of
// UpgradeUnit must leave units and wallet alone, so the rule does not rest on the button.
TEST_F(CollectionPage, NoUpgradeWithoutAPriceOrANextFormOfTheFamily) {
  struct Case {
    const char* name;
    ElementOption entry;
    // A null function means the tables stay as loaded; the loop tests it before calling.
    std::function<void(CollectionPage&)> table;  // a change to the tables first
  };
  const Case cases[] = {
      {"a last level with no gem price", {kLaser2, 5, 1}, nullptr},
      {"an object without levels", {static_cast<int>(TypeTile::Springs), 1, 1}, nullptr},
      {"a level without a gold price", {kLaser1, 3, 1}, [](CollectionPage& t) { t.Trap(kLaser1).GoldUpgrade.resize(3); }},
      {"an evolve out of the family", {static_cast<int>(TypeTile::SwingBlade2), 5, 1},
       [](CollectionPage& t) { t.Trap(static_cast<int>(TypeTile::SwingBlade2)).GemUpgrade = 40; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: loading first drops the change made by the previous case, then this case
    // changes the fresh tables, and only then does Open build the page from them.
    db().LoadTables();  // the new player's records come back with the tables
    NothingDueOnTheBoard();
    if (c.table) c.table(*this);
    Open({c.entry});
    ASSERT_TRUE(PressOwned(c.entry.id, c.entry.level));
    EXPECT_FALSE(Active((std::string(kDetail) + "/objBtnUpgrade").c_str()));
    // The button is hidden, so the method is called directly to reach its own check.
    page().UpgradeUnit();
    EXPECT_EQ(owned(), (Entries{c.entry})) << "nothing changes";
    EXPECT_EQ(db().userData.Coins, 5000);
    EXPECT_EQ(db().userData.Gems, 500);
  }
  // The last case changed a price, so the tables are loaded once more and no edited row outlives
  // the test.
  db().LoadTables();
}

TEST_F(CollectionPage, NotEnoughGoldOrGemsChangesNothingAndStillSavesTheBase) {
  struct Case {
    ElementOption entry;
    int coins, gems;
  };
  // Each case is short in one currency only. Level 2 costs 340 gold and the player has 339; level
  // 5 asks for gems, and 49 are too few while 5000 gold do not help.
  for (const Case& c : {Case{{kLaser1, 2, 1}, 339, 500}, Case{{kLaser1, 5, 1}, 5000, 49}}) {
    SCOPED_TRACE(c.entry.level);
    Open({c.entry}, c.coins, c.gems);
    ASSERT_TRUE(PressOwned(kLaser1, c.entry.level));
    Upgrade();
    EXPECT_EQ(Top(), "Collection Not Enough");
    EXPECT_EQ(owned(), (Entries{c.entry}));
    EXPECT_EQ(db().userData.Coins, c.coins);
    EXPECT_EQ(db().userData.Gems, c.gems);
    EXPECT_TRUE(Pending("SAVE_DATA_PUBLIC_MAP"));
  }
  // An exact balance is enough.
  Open({{kLaser1, 2, 1}}, 340);
  ASSERT_TRUE(PressOwned(kLaser1, 2));
  Upgrade();
  EXPECT_EQ(db().userData.Coins, 0);
  EXPECT_EQ(owned(), (Entries{{kLaser1, 3, 1}}));
}

TEST_F(CollectionPage, ASalePaysItsUnitsAndTheWholeEntryClosesTheDetail) {
  const int each = Trap(kLaser1).GoldSpend;
  struct Case {
    int sold;
    Entries after;
    const char* top;
  };
  // Selling 2 of 5 leaves an entry of 3 with the detail still open. Selling all 5 erases the
  // entry, so there is nothing left to show and the list is on top again.
  for (const Case& c : {Case{2, {{kLaser1, 1, 3}}, "Collection Detail"}, Case{5, {}, "Collection"}}) {
    SCOPED_TRACE(std::to_string(c.sold) + " sold");
    Open({{kLaser1, 1, 5}}, 1000);
    ASSERT_TRUE(PressOwned(kLaser1, 1));
    ASSERT_TRUE(UiDriver::Click(world, std::string(kDetail) + "/objBtnSell"));
    // The total is the number owned, while the amount to sell starts at 1, so the first price is
    // that of a single unit.
    EXPECT_EQ(TextAt("Canvas/Collection Sell/txtTotal"), "x5");
    EXPECT_EQ(TextAt("Canvas/Collection Sell/txtPrice"), std::to_string(each) + "<sprite=1>");
    EXPECT_FALSE(Usable("Canvas/Collection Sell/btnSubSell"));
    page().SubSell();  // the minus at 1 does nothing
    EXPECT_EQ(page().numberSell, 1);
    for (int i = 1; i < c.sold; ++i) ASSERT_TRUE(UiDriver::Click(world, "Canvas/Collection Sell/btnAddSell"));
    page().AddSell();  // at the count the plus does nothing
    // The extra plus behaves differently in the two cases. With 5 chosen it is at the limit and
    // stays there. With 2 chosen it goes on to 3, and the next line steps back to 2 before the
    // price is read.
    EXPECT_EQ(page().numberSell, c.sold == 5 ? 5 : 3);
    if (c.sold != 5) page().SubSell();
    EXPECT_EQ(TextAt("Canvas/Collection Sell/txtPrice"), std::to_string(c.sold * each) + "<sprite=1>");
    EXPECT_EQ(Usable("Canvas/Collection Sell/btnAddSell"), c.sold < 5);
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/Collection Sell/ButtonSell"));
    EXPECT_EQ(db().userData.Coins, 1000 + c.sold * each) << "paid at once, saved with the base";
    EXPECT_EQ(owned(), c.after);
    EXPECT_EQ(Top(), c.top);
    EXPECT_TRUE(Pending("SAVE_DATA_PUBLIC_MAP"));
  }
}

TEST_F(CollectionPage, BrowsingStopsAtBothEndsOfEachTabAndMovesOneEntryAfterReopening) {
  Open({{kLaser1, 1, 1}, {6, 2, 1}, {11, 1, 1}});
  // Opened again and again, the page still steps one entry a press.
  for (int i = 0; i < 3; ++i) {
    // Closing and opening repeats whatever the page sets up on opening. If that added another
    // handler to the arrows each time, one press would skip entries; the steps 0, 1, 2 below rule
    // it out.
    Master::BackClick(false);
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/MainMenu/functionTabRight/ButtonCollection"));
  }
  ASSERT_TRUE(PressOwned(kLaser1, 1));
  EXPECT_FALSE(Usable("Canvas/Collection Detail/btnPrev"));
  // The disabled button would swallow a click, so the limit inside the method is tested by calling
  // it.
  page().PrevHaving();
  EXPECT_EQ(page().indexShow, 0);
  ASSERT_TRUE(UiDriver::Click(world, std::string(kDetail) + "/btnNext"));
  EXPECT_EQ(page().indexShow, 1);
  ASSERT_TRUE(UiDriver::Click(world, std::string(kDetail) + "/btnNext"));
  EXPECT_EQ(page().indexShow, 2);
  EXPECT_FALSE(Usable("Canvas/Collection Detail/btnNext"));
  page().NextHaving();
  EXPECT_EQ(page().indexShow, 2);

  // Closes the detail, since the tabs are on the list page below it.
  Master::BackClick(false);
  ASSERT_TRUE(UiDriver::Click(world, std::string(kPage) + "/Tabs/toggleTabCollection"));
  EXPECT_TRUE(Active((std::string(kPage) + "/objGetIt").c_str()));
  ASSERT_TRUE(UiDriver::Click(world, std::string(kPage) + "/ListCollection/Viewport/Content/Kind4"));
  EXPECT_EQ(Detail("txtLevel"), "Lv MAX:5");
  // A catalogue kind is shown whether or not it is owned, so it can be neither sold nor upgraded
  // from here.
  EXPECT_FALSE(Active((std::string(kDetail) + "/objBtnSell").c_str()));
  EXPECT_FALSE(Active((std::string(kDetail) + "/objBtnUpgrade").c_str()));
  // The catalogue runs from kind 4 to kind 41. Stepping back from 4 and, further down, forward
  // from 41 both leave the kind unchanged.
  page().PrevCollection();
  EXPECT_EQ(page().indexObjectActive, 4);
  ASSERT_TRUE(UiDriver::Click(world, std::string(kDetail) + "/btnNext"));
  EXPECT_EQ(page().indexObjectActive, 5) << "the browse buttons follow the tab shown";
  page().ClickUnitCollection(41);
  EXPECT_FALSE(Usable("Canvas/Collection Detail/btnNext"));
  page().NextCollection();
  EXPECT_EQ(page().indexObjectActive, 41);
}

TEST_F(CollectionPage, TilesAndDetailShowLevelsOnlyForKindsThatHaveThem) {
  // The damage is fixed before the page opens so the text is known: 0.05 times 100 gives the "5%"
  // expected below.
  Trap(static_cast<int>(TypeTile::Spike1)).DamePerSec[0] = 0.05f;
  // Browsing follows this list order, not the kind numbers: from 21 the next entry is Spike1, kind
  // 17, and then 22.
  Open({{8, 2, 1}, {9, 1, 1}, {10, 1, 1}, {21, 3, 1}, {static_cast<int>(TypeTile::Spike1), 1, 2}, {22, 2, 1}});
  // These kinds store a level, as the tile names show, but have no level text.
  for (const char* tile : {"Have8_2", "Have9_1", "Have10_1", "Have21_3"})
    EXPECT_EQ(TextAt((std::string(kOwned) + tile + "/txtLevel").c_str()), "") << tile;
  EXPECT_EQ(TextAt((std::string(kOwned) + "Have17_1/txtLevel").c_str()), "Lv.1");
  EXPECT_EQ(TextAt((std::string(kOwned) + "Have17_1/txtCount").c_str()), "x2");

  ASSERT_TRUE(PressOwned(21, 3));
  EXPECT_EQ(Detail("txtAttack"), "");
  EXPECT_EQ(Detail("txtLevel"), "");
  EXPECT_FALSE(Active((std::string(kDetail) + "/objBtnUpgrade").c_str()));
  ASSERT_TRUE(UiDriver::Click(world, std::string(kDetail) + "/btnNext"));
  EXPECT_EQ(Detail("txtAttack"), "<sprite=3>5% *HP/sec");
  EXPECT_EQ(Detail("txtLevel"), "Lv.1");
  EXPECT_EQ(Detail("txtHealth"), "");
  EXPECT_EQ(Detail("txtType"), "GROUND UNIT");
  ASSERT_TRUE(UiDriver::Click(world, std::string(kDetail) + "/btnNext"));
  // An enemy kind uses the same IndexOfList as a trap but looks it up in the enemy table, so
  // Trap() does not serve here. The entry is level 2, hence index 1 in the damage and health
  // arrays below.
  const EnemyData& turret = *db().GetEnemyDataByID(std::to_string(db().upGradeObjects[22].IndexOfList));
  EXPECT_EQ(Detail("txtAttack"), "<sprite=3>" + ListViews::Number(turret.Damage[1]));
  EXPECT_EQ(Detail("txtHealth"), "<sprite=4>" + ListViews::Number(turret.Health[1]));
  EXPECT_EQ(Detail("txtStons"), "<sprite=8>STONS:" + std::to_string(db().upGradeObjects[22].Stons));
  EXPECT_EQ(Detail("txtName"), turret.EnemyName);
}

}  // namespace
