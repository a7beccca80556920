/*
 * Plays the base panel of the main screen, by clicks on scene paths and by direct calls, and
 * checks that purchases, selections and team changes reach the user record, the screen and the
 * queue of saves. A test prepares the record, calls Open, acts, and then reads the same live
 * record back. Themes and bosses are stored as -1 while locked and otherwise as a level counted
 * from 0, so a stored 9 is shown as level 10. Master keeps its own static copy of the chosen boss,
 * and its typeMap holds the fight mode once a fight starts, so both are checked apart from the
 * record.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/editor/EditBaseCanvas.hpp"
#include "game/menu/ListViews.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/game/menu/MenuWorld.hpp"

using namespace game;

namespace {
// Every test starts from the same record: theme 0 and boss 0 unlocked and selected, boss 6 at its
// last level, and the rest locked. Tests change it before they call Open.
struct BasePanel : MenuWorld {
  void SetUp() override {
    MenuWorld::SetUp();
    UserData& user = db().userData;
    user.isUnlockThemes = {0, -1, -1, -1, -1};
    user.isUnlockBoss = {0, -1, -1, -1, -1, -1, 9};
    user.typeMap = 0;
    user.typeBoss = 0;
    // The theme test's amounts are built around this price of 500 gold and 20 gems, so the two
    // have to change together.
    db().themeInformations.at(1) = {500, 20, "Frozen"};
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so a test may run on
  // after a failed opening and report further errors.
  void Open(int stage = 9) {
    EnterMainScreen(stage);
    hub().LoadBaseScreenPanel(false);
    ASSERT_EQ(Top(), "Base");
  }
  // The panel is looked up on every call, because a test may open the screen more than once and a
  // kept reference could outlive its object.
  EditBaseCanvas& panel() { return *world.Find("Canvas/Base")->GetComponent<EditBaseCanvas>(); }
  UserData& user() { return db().userData; }
  // Looks through all the queued saves for one with this short code whose text contains the part.
  // It can't tell which action queued the save, so a test should look for text that only the
  // action under test would write.
  bool Saved(const std::string& shortCode, const std::string& part) {
    for (const PendingSave& save : db().PendingSaves())
      if (save.shortCode == shortCode && save.attributes.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(BasePanel, AThemeIsUnlockedOnlyWithBothPricesAndBecomesTheSelectedOne) {
  struct Case {
    int coins, gems;
    bool unlocks;
  };
  // One gold short, one gem short, then exactly the price. The paying case comes last, since a
  // save it leaves in the queue could satisfy the search that the refused cases expect to fail.
  for (const Case c : {Case{499, 20, false}, Case{500, 19, false}, Case{500, 20, true}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " gold, " + std::to_string(c.gems) + " gems");
    user().Coins = c.coins;
    user().Gems = c.gems;
    // The cases share one database, so the lock is put back before each of them.
    user().isUnlockThemes[1] = -1;
    // This is static and outlives the screen, so it is reset along with the record.
    Master::typeMap = 0;
    Open();
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/Base/RoomThemes/Theme1/objLock"));
    EXPECT_EQ(Top(), "PopupBuyTheme");
    EXPECT_EQ(TextAt("Canvas/PopupBuyTheme/objBtnUnlockTheme/txtResourceBuyTheme"), "500<sprite=1> 20<sprite=0>");
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/PopupBuyTheme/objBtnUnlockTheme"));
    world.Step();
    if (!c.unlocks) {
      EXPECT_EQ(Top(), "NotEnoughResources");
      EXPECT_EQ(user().isUnlockThemes[1], -1);
      EXPECT_EQ(user().typeMap, 0);
      EXPECT_EQ(user().Coins, c.coins);
      EXPECT_EQ(user().Gems, c.gems);
      // The text stops after the second entry: a locked theme 1 would be written as [0,-1, so [0,0
      // can match only once it is unlocked, whatever the later themes hold.
      EXPECT_FALSE(Saved("SAVE_DATA_PUBLIC_USER", "\"isUnlockThemes\":[0,0"));
      // The refusal's popup is closed here so that the next case starts without it.
      Master::BackClick(false);
      continue;
    }
    EXPECT_EQ(Top(), "Base") << "the popup closes";
    EXPECT_EQ(user().isUnlockThemes[1], 0);
    EXPECT_EQ(user().typeMap, 1);
    EXPECT_EQ(user().Coins, 0);
    EXPECT_EQ(user().Gems, 0);
    EXPECT_FALSE(Active("Canvas/Base/RoomThemes/Theme1/objLock"));
    EXPECT_TRUE(world.Find("Canvas/Base/RoomThemes/Theme1/toggle")->GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(Saved("SAVE_DATA_PUBLIC_USER", "\"isUnlockThemes\":[0,0")) << "the whole record is saved";
  }
}

TEST_F(BasePanel, ABossIsUnlockedWithGoldAtLevelOneAndDefendsTheBase) {
  const int price = db().bossInformations.at(2).goldsBuy;
  // With a price of 0, price - 1 would be negative and the refusal below would prove nothing.
  ASSERT_GT(price, 0);
  user().Coins = price - 1;
  // Without any gems, a successful purchase shows that a boss costs gold alone.
  user().Gems = 0;
  Open();
  // Tab 1 holds the bosses and has to be open before one of their locks is clicked.
  panel().ClickRoomTab(1);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Base/RoomBosses/Boss2/objLock"));
  EXPECT_EQ(TextAt("Canvas/PopupBuyBoss/objUpgradeMax/txtResourceUnlockBoss"), "<sprite=1>" + std::to_string(price));
  EXPECT_EQ(TextAt("Canvas/PopupBuyBoss/objUpgradeMax/txtShowUnlockOrUpgrade"), "<color=green>Unlock cost:");
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/PopupBuyBoss/ButtonUnlockBoss"));
  EXPECT_EQ(Top(), "NotEnoughResources");
  EXPECT_EQ(user().isUnlockBoss[2], -1);
  EXPECT_EQ(user().Coins, price - 1);
  Master::BackClick(false);

  user().Coins = price;
  panel().ClickUnlockBoss(2);  // the refusal's popup replaced it
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/PopupBuyBoss/ButtonUnlockBoss"));
  world.Step();
  // Level 1 is stored as 0, so the unlock raises the entry from -1 by a single step.
  EXPECT_EQ(user().isUnlockBoss[2], 0);
  EXPECT_EQ(user().typeBoss, 2);
  // Both places have to follow the purchase: the record is what gets saved, while a fight reads
  // the boss from Master.
  EXPECT_EQ(Master::typeBoss, 2);
  EXPECT_EQ(user().Coins, 0);
  EXPECT_EQ(TextAt("Canvas/Base/RoomBosses/Boss2/txtLevelBoss"), "Lv: 1");
  EXPECT_EQ(Top(), "Base");
  EXPECT_TRUE(Saved("SAVE_DATA_PUBLIC_USER", "\"typeBoss\":2"));
}

TEST_F(BasePanel, TogglesSelectIntoTheRecordAndSendTheSingleField) {
  // The theme is unlocked before the panel opens, so its toggle can be used.
  user().isUnlockThemes[3] = 0;
  Open();
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Base/RoomThemes/Theme3/toggle"));
  EXPECT_EQ(user().typeMap, 3) << "only the toggle switched on selects";
  // A selection sends one path with its value as a string, unlike a purchase, which saves the
  // whole record.
  EXPECT_TRUE(Saved("UPDATE_DATA_USER", "\"PATH\":\"user.typeMap\",\"VAL\":\"3\""));
  panel().ClickRoomTab(1);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Base/RoomBosses/Boss6/toggle"));
  EXPECT_EQ(user().typeBoss, 6);
  EXPECT_EQ(Master::typeBoss, 6);
  EXPECT_TRUE(Saved("UPDATE_DATA_USER", "\"PATH\":\"user.typeBoss\",\"VAL\":\"6\""));
}

TEST_F(BasePanel, TheFirstBossTabShowsStoredLevelsAndTheLastLevelHasNoCost) {
  Open(6);
  // Opening the panel must not report the boss room yet. The list of hooks may still be empty, and
  // back() on an empty vector is undefined, hence the first half of the condition.
  EXPECT_TRUE(hooks.empty() || hooks.back() != "ClickBossRoom");
  panel().ClickRoomTab(1);
  EXPECT_EQ(hooks.back(), "ClickBossRoom");
  EXPECT_EQ(TextAt("Canvas/Base/RoomBosses/Boss6/txtLevelBoss"), "Lv: 10");
  EXPECT_FALSE(Active("Canvas/Base/RoomBosses/Boss6/objLock"));
  EXPECT_TRUE(Active("Canvas/Base/RoomBosses/Boss1/objLock"));
  // Boss 6 is at the last level, so the popup shows the text for that instead of a cost.
  panel().ClickUnlockBoss(6);
  EXPECT_TRUE(Active("Canvas/PopupBuyBoss/objTextUpgradeMax"));
  EXPECT_FALSE(Active("Canvas/PopupBuyBoss/objUpgradeMax"));
  Master::BackClick(false);
  panel().ClickUnlockBoss(0);
  EXPECT_EQ(TextAt("Canvas/PopupBuyBoss/objUpgradeMax/txtShowUnlockOrUpgrade"), "<color=green>Upgrade cost:");
  EXPECT_EQ(TextAt("Canvas/PopupBuyBoss/objUpgradeMax/txtResourceUnlockBoss"),
            "<sprite=1>" + std::to_string(db().bossInformations[0].goldUpgrades.at(1)));
  EXPECT_TRUE(Active("Canvas/PopupBuyBoss/ButtonUpgradeBoss"));
  EXPECT_FALSE(Active("Canvas/PopupBuyBoss/ButtonUnlockBoss"));

  // With the popup closed the test fight is against the defending boss.
  user().typeBoss = 3;
  // The popup has to be closed first, because an open one would make its own boss the opponent.
  Master::BackClick(false);
  panel().TestBoss();
  EXPECT_EQ(Master::typeBoss, 3);
  EXPECT_EQ(Master::typeMap, GameManagers::kModeBossTest);
}

TEST_F(BasePanel, TheTestFightFightsTheLockedBossOfTheOpenPopupAtLevelOne) {
  // The defender differs from the boss in the popup, so a fight against the wrong one would show.
  user().typeBoss = 6;
  Open();
  panel().ClickRoomTab(1);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Base/RoomBosses/Boss1/objLock"));
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/PopupBuyBoss/ButtonTestBoss"));
  EXPECT_EQ(Master::typeBoss, 1);
  // THIS is tested before the player is read, because it stays null until the battle scene has its
  // manager.
  ASSERT_TRUE(world.StepUntil([&] { return GameManagers::THIS && GameManagers::THIS->player.Get(); }, 10));
  EXPECT_EQ(world.engine().activeSceneName(), SceneRegistry::kCampain);
  EXPECT_EQ(Master::typeMap, GameManagers::kModeBossTest);
  // The record holds -1 for this boss, and LevelOf turns that into 0, the first level.
  EXPECT_EQ(BossRules::LevelOf(1), 0) << "a locked boss fights at level 1";
}
TEST_F(BasePanel, TheDefendingTeamFollowsEveryTeamChange) {
  std::vector<ElementCharacter>& roster = db().characterManager.listCharacterTeam;
  ASSERT_FALSE(roster.empty());
  // A copy, not a reference, because the roster it comes from is overwritten below.
  ElementCharacter mecha = roster.front();
  mecha.Level = 7;
  mecha.Star = 2;
  roster = {mecha, mecha, mecha};
  // The three copies would otherwise share one ObjectId and could not be told apart.
  for (int i = 0; i < 3; ++i) roster[static_cast<std::size_t>(i)].ObjectId = 100 + i;
  roster[0].IndexOfChooseManager = 0;
  // The index is the mecha's slot in the team, and -1 keeps it out of the team.
  roster[1].IndexOfChooseManager = -1;
  roster[2].IndexOfChooseManager = 2;
  roster[2].Level = 3;
  const int max = *db().MaxHealthOf(roster[0]);
  // Dividing as float keeps the exact half when the maximum is odd.
  roster[0].CurrentHealth = static_cast<float>(max) / 2;
  // Read after the level is set, so that the full health belongs to the mecha as it is shown.
  roster[2].CurrentHealth = static_cast<float>(*db().MaxHealthOf(roster[2]));
  user().IndexSelectedTeamManager = 2;
  Open();

  // Slots 0 and 2 show their mechas, slot 1 is hidden, and the lead's mark is at slot 2.
  struct Slot {
    const char* path;
    bool shown, lead;
  };
  auto expectSlots = [&](std::initializer_list<Slot> slots) {
    for (const Slot& s : slots) {
      SCOPED_TRACE(s.path);
      EXPECT_EQ(Active((std::string("Canvas/Base/DefendingTeam/") + s.path).c_str()), s.shown);
      // A hidden slot's highlight is not looked at, so its lead value in the table has no effect.
      if (s.shown) {
        EXPECT_EQ(Active((std::string("Canvas/Base/DefendingTeam/") + s.path + "/objSlotTeamManagersHighLight").c_str()),
                  s.lead);
      }
    }
  };
  expectSlots({{"objSlotCharacter0", true, false}, {"objSlotCharacter1", false, false}, {"objSlotCharacter2", true, true}});
  EXPECT_EQ(TextAt("Canvas/Base/DefendingTeam/objSlotCharacter0/txtLevelCharacter"), "Lv.7");
  EXPECT_EQ(TextAt("Canvas/Base/DefendingTeam/objSlotCharacter0/txtHealthTeam"),
            ListViews::Number(static_cast<float>(max) / 2) + "/" + std::to_string(max));
  EXPECT_NEAR(panel().team.imgSliderHealths[0]->fillAmount, 0.5f, 1e-4f);
  // The star objects count from 0 and only the one for the mecha's own rank is lit: two stars
  // light objStar1.
  EXPECT_TRUE(Active("Canvas/Base/DefendingTeam/objSlotCharacter0/objStar1"));
  EXPECT_FALSE(Active("Canvas/Base/DefendingTeam/objSlotCharacter0/objStar2"));
  EXPECT_EQ(TextAt("Canvas/Base/DefendingTeam/objSlotCharacter2/txtLevelCharacter"), "Lv.3");

  // The roster moves the third mecha to slot 1 and makes the first the lead.
  roster[2].IndexOfChooseManager = 1;
  user().IndexSelectedTeamManager = 0;
  // The panel stays open through the change, and this notice is what makes it read the roster
  // again.
  Master::ChangeTeam();
  expectSlots({{"objSlotCharacter0", true, true}, {"objSlotCharacter1", true, false}, {"objSlotCharacter2", false, false}});
  EXPECT_EQ(TextAt("Canvas/Base/DefendingTeam/objSlotCharacter1/txtLevelCharacter"), "Lv.3");
}
}  // namespace
