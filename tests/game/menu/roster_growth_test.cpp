// The unit panel: level-up with experience items, promotion, sale, repair and the hint dots.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "tests/game/menu/RosterWorld.hpp"

using namespace game;

namespace {
// Opens the unit panel for one mecha and presses its buttons by scene path, so a button that
// cannot be reached fails the test. Confirmations are called directly, twice in a row, to prove
// that a second press before the next frame neither pays nor takes again. Results are compared in
// the record, on screen and in the saves.
struct Growth : RosterWorld {
  static constexpr const char* kStatus = "Canvas/Unit/StatusTab";
  // Opens the unit panel of a mecha on the roster screen.
  void OpenUnit(int objectId) {
    OpenScreen();
    team().ClickUnit(objectId);
    world.Step();
    ASSERT_EQ(Top(), "Unit");
  }
  // A failed ASSERT leaves only this helper; the calling test goes on.
  void Click(const std::string& path) { ASSERT_TRUE(UiDriver::Click(world, path)) << path; }
  bool Enabled(const Handle<Button>& button) { return button.Get()->interactable; }
};
}  // namespace

TEST_F(Growth, TheLevelUpPreviewStopsAtTheCapAndItemsGoOnlyOnConfirmation) {
  // Vuzur at 2 stars needs 100 experience at level 19 and 120 at level 20.
  db().increaseCharacter.increaseLevel[0].TypeIncreaseLevel[4] = 1.81f;
  db().increaseCharacter.increaseRank[0].numberRank[1] = 1;
  db().playerDatas[0].Exp = -106;
  // Kind 1 in slot 0 with health 10, 2 stars, level 19 and 30 experience. The cap is ten levels
  // per star, so level 20 is the last.
  Roster({{"1", 0, 10, 2, 19, 30}, {"3"}}, 0);
  db().userData.ObjLevelUpHave = {2, 1, 0};  // items of 100, 300 and 1000
  OpenUnit(10);
  Click(std::string(kStatus) + "/ButtonLevelUp");
  ASSERT_EQ(Top(), "Level Up");
  EXPECT_EQ(TextAt("Canvas/Level Up/txtExp"), "30/100");
  EXPECT_FALSE(Enabled(team().btnConfirmLvUp));

  // 30 + 300 makes 330. Level 19 takes 100, which reaches the cap of 20, and the preview stops
  // there.
  Click("Canvas/Level Up/Item1/ButtonAdd");
  EXPECT_EQ(TextAt("Canvas/Level Up/txtExp"), "MAX LEVEL");
  EXPECT_EQ(TextAt("Canvas/Level Up/txtLvCompare"), "LV:<color=green>20");
  EXPECT_EQ(TextAt("Canvas/Level Up/btnConfirmLvUp/Text"), "+ 300 EXP \n CONFIRM");
  Click("Canvas/Level Up/Item0/ButtonAdd");
  EXPECT_EQ(TextAt("Canvas/Level Up/Item0/txtNumberHave"), "2") << "nothing more goes in at the cap";
  // Taking the item out must restore the preview fully, including the disabled confirmation's
  // starting numbers of 30/100.
  Click("Canvas/Level Up/Item1/ButtonSub");
  EXPECT_EQ(TextAt("Canvas/Level Up/txtExp"), "30/100");
  EXPECT_EQ(TextAt("Canvas/Level Up/txtLvCompare"), "LV:19><color=green>19");
  EXPECT_EQ(db().userData.ObjLevelUpHave, (std::vector<int>{2, 1, 0})) << "nothing is taken before the confirmation";

  // Closing drops the choice, so the next opening starts again from nothing chosen.
  Click("Canvas/Level Up/ButtonClose");
  EXPECT_EQ(db().userData.ObjLevelUpHave, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Of(10).Level, 19);

  Click(std::string(kStatus) + "/ButtonLevelUp");
  Click("Canvas/Level Up/Item1/ButtonAdd");
  const int changes = teamChanges;
  team().ConfirmUpgradeLevel();
  team().ConfirmUpgradeLevel();  // a second press in the same frame
  EXPECT_EQ(Of(10).Level, 20);
  // Of the 330, 100 go into the level and 230 remain, cut to the 120 that level 20 holds.
  EXPECT_EQ(Of(10).CurrentExp, 120) << "the surplus beyond the cap is lost";
  EXPECT_EQ(Of(10).CurrentHealth, Max(10)) << "a level-up heals";
  EXPECT_EQ(db().userData.ObjLevelUpHave, (std::vector<int>{2, 0, 0})) << "taken once";
  EXPECT_EQ(teamChanges, changes + 1);
  EXPECT_EQ(Top(), "Unit");
  EXPECT_EQ(Saved("SAVE_DATA_PUBLIC_USER", "user")["ObjLevelUpHave"], nlohmann::json::parse("[2,0,0]"));
  EXPECT_EQ(SavedMecha(10)["Level"], 20);
  EXPECT_EQ(SavedMecha(10)["CurrentExp"], 120);
  const std::vector<std::string> order = SaveOrder();
  // Guards the two accesses from the end that follow.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[order.size() - 2], "SAVE_DATA_PUBLIC_USER") << "the items and the roster go out together";
  EXPECT_EQ(order.back(), "SAVE_DATA_PUBLIC_LISTPLAYER");

  // At the cap the button answers with a message and the popup stays closed.
  Click(std::string(kStatus) + "/ButtonLevelUp");
  EXPECT_EQ(Toast(), "Level max.");
  EXPECT_EQ(Top(), "Unit");
}

TEST_F(Growth, PromotionConsumesExactlyStarMechasOfItsKindAndStarsEvenTheLead) {
  // 10 is promoted; 11 (the lead, slot 1) and 12 fit; 13 has other stars, 14 another kind.
  Roster({{"1", 0, -1, 2, 20}, {"1", 1, -1, 2, 4}, {"1", -1, -1, 2, 9}, {"1", -1, -1, 1, 5}, {"3", -1, -1, 2, 20}}, 1);
  OpenUnit(10);
  Click(std::string(kStatus) + "/ButtonPromote");
  ASSERT_EQ(Top(), "Promote");
  const std::string rows = "Canvas/Promote/Candidates/Viewport/Content/";
  // The count proves that 13 and 14 are left out, which looking up 11 and 12 alone would not.
  EXPECT_EQ(world.Find("Canvas/Promote/Candidates/Viewport/Content")->transform().childCount(), 2);
  EXPECT_NE(world.Find(rows + "Candidate11"), nullptr);
  EXPECT_NE(world.Find(rows + "Candidate12"), nullptr);
  world.Step();

  // A click on a candidate toggles it. With 2 stars two are needed, so the button goes off again
  // when one is taken back.
  Click(rows + "Candidate11/Button");
  EXPECT_FALSE(Enabled(team().btnPromote)) << "one of two";
  Click(rows + "Candidate12/Button");
  EXPECT_TRUE(Enabled(team().btnPromote)) << "exactly starPromote chosen";
  Click(rows + "Candidate11/Button");
  EXPECT_FALSE(Enabled(team().btnPromote));
  Click(rows + "Candidate11/Button");
  EXPECT_TRUE(Enabled(team().btnPromote));
  team().ClickReqirePromote(1);
  EXPECT_EQ(Toast(), "Request character have <color=red>2</color> stars of the same type");

  const int changes = teamChanges;
  team().PromoteConfirm();
  team().PromoteConfirm();  // a second press in the same frame
  EXPECT_EQ(Find(11), nullptr);
  EXPECT_EQ(Find(12), nullptr);
  ASSERT_NE(Find(13), nullptr);
  EXPECT_EQ(Of(10).Star, 3) << "promoted once";
  // Promotion also gives a level: from the old cap of 20 to 21, with experience starting at 0.
  EXPECT_EQ(Of(10).Level, 21);
  EXPECT_EQ(Of(10).CurrentExp, 0);
  EXPECT_EQ(Of(10).CurrentHealth, Max(10));
  EXPECT_EQ(Lead(), 0) << "the lead was consumed: the first member with health leads";
  // Of the two team members, 10 and 11, only 10 is left.
  EXPECT_EQ(team().numberCharacterUse, 1);
  EXPECT_GT(teamChanges, changes);
  EXPECT_EQ(SavedRoster()["listCharacterTeam"].size(), 3u);
  EXPECT_EQ(SavedMecha(10)["Star"], 3);
  EXPECT_EQ(Top(), "Unit");

  // Mecha 13 has one star and level 5, so the message names its cap, 10.
  team().ClickUnit(13);
  team().ClickPromote();
  EXPECT_EQ(Toast(), "Condition:Max level character 10");
  // With five stars the level is still 5, far below that cap. The other message shows that the
  // star limit is tested before the level.
  Of(13).Star = 5;
  team().ClickPromote();
  EXPECT_EQ(Toast(), "The character full");
}

TEST_F(Growth, TheSaleIsPaidThroughTheWalletOnceAndRefusedForTheOnlyMecha) {
  Roster({{"1", 0}, {"3"}, {"4"}}, 0);
  db().userData.Coins = 100;
  OpenScreen();
  Click(CardPath(11) + "/Button");
  ASSERT_EQ(Top(), "Unit");
  Click(std::string(kStatus) + "/ButtonDismiss");
  ASSERT_EQ(Top(), "Dismiss");
  // The price is not fixed, so it is read back and held to its range of 0 to 999.
  const int price = team().sellCharacter;
  EXPECT_GE(price, 0);
  EXPECT_LT(price, 1000);
  EXPECT_EQ(TextAt("Canvas/Dismiss/txtPrice"), std::to_string(price) + "<sprite=1>");
  Click("Canvas/Dismiss/ButtonClose");
  Click(std::string(kStatus) + "/ButtonDismiss");
  // Closing and reopening the popup must not draw a new price, or players could repeat it until a
  // good one came.
  EXPECT_EQ(team().sellCharacter, price) << "the same mecha keeps its price";

  team().DismissCharacterToChip();
  team().DismissCharacterToChip();  // a second press in the same frame
  EXPECT_EQ(Find(11), nullptr);
  ASSERT_NE(Find(12), nullptr);
  EXPECT_EQ(db().userData.Coins, 100 + price) << "paid once";
  EXPECT_EQ(FieldSaves().back(), "user.Coins=" + std::to_string(100 + price));
  EXPECT_EQ(SavedRoster()["listCharacterTeam"].size(), 2u);
  EXPECT_EQ(Top(), "Team Selected") << "the popup and the unit panel close";
  // The panel must not go on pointing at a mecha that is gone.
  EXPECT_EQ(team().character, std::nullopt);

  // The rule counts the whole roster, not the team, so a single mecha is set up.
  Roster({{"1", 0}}, 0);
  Master::BackClick(false);
  OpenScreen();
  team().ClickUnit(10);
  team().ClickDismiss();
  team().DismissCharacterToChip();
  EXPECT_EQ(Toast(), "You only have one character!");
  EXPECT_NE(Find(10), nullptr);
}

TEST_F(Growth, TheRepairCostsATenthOfTheMissingHealthInGemsOnlyWhenTheWalletPays) {
  // price is what the popup quotes, and gemsAfter is what the wallet holds after two presses of
  // the confirmation.
  struct Case {
    const char* name;
    float share;  // of the maximum health
    int stage;
    int gems;
    int price;
    bool repaired;
    int gemsAfter;
  };
  const Case cases[] = {
      {"95 of 100 costs nothing", 0.95f, 9, 50, 0, true, 50},
      {"0 of 100 costs 10", 0, 9, 50, 10, true, 40},
      {"free at stage 6", 0, 6, 50, 0, true, 50},
      {"not enough gems", 0, 9, 5, 10, false, 5},
  };
  // Each case builds its own stage, roster and gems. The loop ends by closing panels until two
  // groups are left, so the next case opens its panel from the same place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStage(c.stage);
    Roster({{"1", 0}, {"3"}}, 0);
    Of(10).CurrentHealth = c.share * Max(10);
    db().userData.Gems = c.gems;
    OpenUnit(10);
    Click(std::string(kStatus) + "/ButtonRepair");
    ASSERT_EQ(Top(), "Full Health");
    // A tenth of the missing health, rounded down: 5 missing of 100 give 0, and 100 missing give
    // 10.
    EXPECT_EQ(team().numberGemsSpeedUp, c.price);
    EXPECT_EQ(TextAt("Canvas/Full Health/txtQuestion"), "Do you want to spend " + std::to_string(c.price) + " Crytokens?");
    team().ConfirmFullHealth();
    team().ConfirmFullHealth();  // a second press in the same frame
    // A refused repair leaves health and gems as they were and opens the shortage popup instead.
    EXPECT_EQ(Of(10).CurrentHealth, c.repaired ? static_cast<float>(Max(10)) : c.share * Max(10));
    EXPECT_EQ(db().userData.Gems, c.gemsAfter);
    EXPECT_EQ(Top(), c.repaired ? "Unit" : "NotEnoughResources");
    if (c.repaired && c.stage == 9) EXPECT_EQ(SavedMecha(10)["CurrentHealth"], Max(10)) << "saved with the gems";
    while (Master::stackCanvasGroup.size() > 2) Master::BackClick(false);
  }

  // At full health there is nothing to pay for, so a message replaces the popup.
  Roster({{"1", 0}}, 0);
  OpenUnit(10);
  Click(std::string(kStatus) + "/ButtonRepair");
  EXPECT_EQ(Toast(), "The character is full of blood.");
  EXPECT_EQ(Top(), "Unit");
}

TEST_F(Growth, TheHintDotsTellWhatTheShownMechaCanDo) {
  // The expected dots for one roster: repair needs missing health, level-up needs a level below
  // the cap and at least one item, and promotion needs the cap and as many others of the same kind
  // and stars as the mecha has stars.
  struct Case {
    const char* name;
    std::vector<Mecha> roster;  // the first is shown
    std::vector<int> items;
    bool repair, levelUp, promote;
  };
  const Case cases[] = {
      {"damaged, below the cap, with an item", {{"1", 0, 1, 1, 5}}, {0, 0, 1}, true, true, false},
      {"below the cap without items", {{"1", 0, -1, 1, 5}}, {0, 0, 0}, false, false, false},
      {"at the cap with Star others of its kind", {{"1", 0, -1, 2, 20}, {"1", -1, -1, 2}, {"1", -1, -1, 2}}, {1, 1, 1},
       false, false, true},
      {"at the cap with fewer", {{"1", 0, -1, 2, 20}, {"1", -1, -1, 2}, {"3", -1, -1, 2}}, {1, 1, 1}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Roster(c.roster, 0);
    // Set before the panel opens, since the dots are read right after opening.
    db().userData.ObjLevelUpHave = c.items;
    OpenUnit(10);
    EXPECT_EQ(Shown(team().dotInforSpeedHeath), c.repair);
    EXPECT_EQ(Shown(team().dotInforLevelUp), c.levelUp);
    EXPECT_EQ(Shown(team().dotInforPromote), c.promote);
    // The cap is Star * 10; there the experience text gives way to "MAX".
    if (Of(10).Level == Of(10).Star * 10) EXPECT_EQ(TextAt("Canvas/Unit/StatusTab/txtExp"), "MAX");
    while (Master::stackCanvasGroup.size() > 2) Master::BackClick(false);
  }
}
