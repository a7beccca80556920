/*
 * Checks the mecha pack popup: what a pack's grant adds to the player, which panel it may close
 * and how the paging buttons follow the page. The grants are made by calling IAPController
 * directly, so no store purchase takes part; the popup matters there for the stars it shows and
 * for being closed.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/economy/ControllerMechaPackScroll.hpp"
#include "game/economy/IAPController.hpp"
#include "tests/game/economy/ShopWorld.hpp"

using namespace game;

namespace {
struct MechaPacks : ShopWorld {
  ControllerMechaPackScroll& packs() { return *hub().controllerMechaPack.Get(); }
  bool Interactable(const char* button) {
    return world.Find(std::string("Canvas/Mecha Pack/") + button)->GetComponent<Button>()->interactable;
  }
  void Open() {
    hub().ShowMechaPack(true);
    world.Step(2);
  }
};
}  // namespace

TEST_F(MechaPacks, APackGrantsItsMechaAtItsLevelWithItsStarsAndPaysGoldAndGemsEachTime) {
  struct Case {
    int level;
    int stars;
  };
  Enter(9);
  // The expected stars equal the level divided by ten, rounded down: 35 gives 3 and 59 gives 5.
  for (const Case& c : {Case{30, 3}, Case{35, 3}, Case{10, 1}, Case{59, 5}}) {
    SCOPED_TRACE(c.level);
    // This is a reference into the database, so the level set here is the one the popup and the
    // grant work from; it is set before Open for the page to show it.
    MechaPack& row = db().listMechaPack[2];
    row.lvMecha = c.level;
    Open();
    // The cell view is asked for after its page has been brought in, a frame after the jump.
    packs().list.Get()->JumpToIndex(2);
    world.Step();
    GameObject* page = packs().list.Get()->GetCellView(2);
    ASSERT_NE(page, nullptr);
    int shown = 0;
    for (int k = 0; k < 5; ++k) shown += page->transform().Find("Stars/Star" + std::to_string(k))->gameObject().activeSelf();
    EXPECT_EQ(shown, c.stars);

    const int gold = user().Coins, gems = user().Gems, roster = RosterSize();
    IAPController::THIS.Get()->RecieveRewardMechaPack(row.indexPack);
    EXPECT_NE(Top(), "Mecha Pack") << "the grant closes the popup on top";
    world.StepSeconds(2.5f);
    EXPECT_EQ(user().Coins, gold + row.goldsPack);
    EXPECT_EQ(user().Gems, gems + row.gemsPack);
    ASSERT_EQ(RosterSize(), roster + 1);
    const ElementCharacter& mecha = db().characterManager.listCharacterTeam.back();
    EXPECT_EQ(mecha.PlayerID, std::to_string(row.typeMecha));
    EXPECT_EQ(mecha.Level, c.level);
    EXPECT_EQ(mecha.Star, c.stars);
    EXPECT_EQ(mecha.IndexOfChooseManager, -1);
    EXPECT_EQ(TextAt("TopPanel/Warning/txtWarning"), "congratulations, you successful purchase of the package");
  }
}

TEST_F(MechaPacks, TheGrantLeavesAnotherPanelOnTopAlone) {
  Enter(9);
  Open();
  // Setting opens over the pack popup, so a grant that closed whatever is on top would close the
  // wrong panel.
  hub().ClickSetting();
  ASSERT_EQ(Top(), "Setting");
  IAPController::THIS.Get()->RecieveRewardMechaPack(0);
  EXPECT_EQ(Top(), "Setting");
}

TEST_F(MechaPacks, PagingStopsAtBothEndsAndADragToTheLastPageDisablesNext) {
  Enter(9);
  Open();
  ASSERT_EQ(packs().list.Get()->numberOfCells(), 6);
  EXPECT_FALSE(Interactable("ButtonPrev"));
  EXPECT_TRUE(Interactable("ButtonNext"));
  for (int page = 1; page <= 5; ++page) {
    packs().NextPack();
    world.Step();
    EXPECT_EQ(packs().CurrentPage(), page);
  }
  EXPECT_FALSE(Interactable("ButtonNext")) << "page 5 is the last";
  EXPECT_TRUE(Interactable("ButtonPrev"));
  for (int page = 4; page >= 0; --page) {
    packs().PrevPack();
    world.Step();
  }
  EXPECT_EQ(packs().CurrentPage(), 0);
  EXPECT_FALSE(Interactable("ButtonPrev"));
  world.StepSeconds(0.5f);
  EXPECT_TRUE(Interactable("ButtonNext"));

  // Moving the scroll itself bypasses NextPack and PrevPack, so the buttons have to follow through
  // the scroll's event. With six pages the last one has index 5 and lies five page sizes from the
  // start.
  ScrollRect& scroll = *packs().list.Get()->scrollRect();
  scroll.SetScrollOffset({5 * ControllerMechaPackScroll::kPageSize, 0});
  world.Step(2);
  EXPECT_FALSE(Interactable("ButtonNext")) << "by the scrolled event";
  EXPECT_TRUE(Interactable("ButtonPrev"));
}
