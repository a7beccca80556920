/*
 * Checks the figures on the boss pages and the purchase of a boss level against the boss tables
 * themselves, so the expected values move with the data. The first test compares BossStats with
 * the raw columns and then steps through the skills on the detail page. The second goes from the
 * boss popup to the upgrade popup and confirms, first one gold short and then with gold to spare.
 * Levels count from 0 in the record and in the tables but from 1 on the screen.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "game/data/BossTables.hpp"
#include "game/editor/BossStats.hpp"
#include "game/editor/EditBaseCanvas.hpp"
#include "tests/game/menu/MenuWorld.hpp"

using namespace game;

namespace {
struct BossUpgrade : MenuWorld {
  void SetUp() override {
    MenuWorld::SetUp();
    // Boss 0 is at level 1 and boss 1 at level 9, one step below the last, while the others are
    // locked.
    db().userData.isUnlockBoss = {0, 8, -1, -1, -1, -1, -1};
    EnterMainScreen(9);
    hub().LoadBaseScreenPanel(false);
  }
  EditBaseCanvas& panel() { return *world.Find("Canvas/Base")->GetComponent<EditBaseCanvas>(); }
  const BossInformation& info(int boss) { return db().bossInformations.at(static_cast<std::size_t>(boss)); }
  bool Interactable(const char* path) { return world.Find(path)->GetComponent<Button>()->interactable; }
};

TEST_F(BossUpgrade, TheShownNumbersFollowEachBossesOwnColumns) {
  // std::get throws if the boss holds another type of level data, so a mismatch ends the test
  // instead of comparing wrong columns.
  const auto& dra = std::get<BossDraExa>(info(6).dataBase).list_Level;
  const BossStats draStats = BossStats::Of(info(6), 6, 0);
  // The two pages use different columns for this boss: the detail page takes the ranged damage,
  // the upgrade page the melee damage.
  EXPECT_EQ(draStats.detailAttack, dra[0].draRangeAttackDamage);
  EXPECT_EQ(draStats.upgradeAttack, dra[0].meleeAttackDPS);
  const auto& rivov = std::get<TransformBoss>(info(0).dataBase);
  // Index 3 is level 4, away from the first entry, so a lookup that ignored the level would be
  // noticed.
  const BossStats rivovStats = BossStats::Of(info(0), 0, 3);
  EXPECT_EQ(rivovStats.detailHealth, rivov.hpBossDuvi[3]) << "the first form alone";
  EXPECT_EQ(rivovStats.upgradeHealth, rivov.hpBossDuvi[3] + rivov.hpBossViveve[3]) << "both forms";
  EXPECT_EQ(BossStats::Of(info(0), 3, 0).detailHealth, 0) << "level data of another boss is refused";

  // A locked boss's detail page: level 1 and its first numbers; three skills step through.
  panel().ClickUnlockBoss(6);
  // The detail page takes its boss from the popup opened just before, so the order of these two
  // calls matters.
  panel().CLickInformationBoss();
  EXPECT_EQ(Top(), "BossInformation");
  EXPECT_EQ(TextAt("Canvas/BossInformation/txtDetailLevel"), "Lv: 1");
  EXPECT_EQ(TextAt("Canvas/BossInformation/txtDetailAtk"), "<sprite=3>" + BossStats::Plain(dra[0].draRangeAttackDamage));
  EXPECT_EQ(TextAt("Canvas/BossInformation/txtDetailSkillName"), info(6).skillName.at(0));
  EXPECT_FALSE(Interactable("Canvas/BossInformation/btnPrev"));
  panel().Next();
  panel().Next();
  // Two presses reach skill 2, the last of three, and the third must leave it there.
  panel().Next();
  EXPECT_EQ(panel().currentSkill, 2);
  EXPECT_FALSE(Interactable("Canvas/BossInformation/btnNext"));
  panel().Prev();
  EXPECT_EQ(panel().currentSkill, 1);
  EXPECT_TRUE(Interactable("Canvas/BossInformation/btnNext"));
  EXPECT_TRUE(Interactable("Canvas/BossInformation/btnPrev"));
}

TEST_F(BossUpgrade, ABossAtLevelNineRisesToTheLastLevelForItsPriceOnly) {
  // Entry 9 is the price of reaching stored level 9, which the screen calls level 10.
  const int price = info(1).goldUpgrades.at(9);
  db().userData.Coins = price - 1;
  panel().ClickUnlockBoss(1);
  // This only opens the comparison. Nothing is paid until ConfirmUpgradeBoss.
  panel().ClickUpgradeBoss();
  ASSERT_EQ(Top(), "PopupUpgradeBoss");
  const auto& data = std::get<DuriduduVaredo>(info(1).dataBase);
  auto at = [](const std::vector<float>& list, int i) { return BossStats::Plain(list.at(static_cast<std::size_t>(i))); };
  // In each pair the left number comes from index 8, the current level, and the right one from
  // index 9. The spaces and line breaks belong to the expected text.
  EXPECT_EQ(TextAt("Canvas/PopupUpgradeBoss/txtUpgradeBossInforParameter"),
            "Lv.9 > <color=green>10</color>\n\n<sprite=3>" + at(data.listDamage_Skill_Normal, 8) + "><color=green>" +
                at(data.listDamage_Skill_Normal, 9) + "   </color><sprite=4>" + at(data.listHPs, 8) + "><color=green>" +
                at(data.listHPs, 9) + "</color>");
  EXPECT_EQ(TextAt("Canvas/PopupUpgradeBoss/txtUpgradeBossSkillParameter"),
            "SNOWBALL DMG: " + at(data.listDamage_Skill_Snowball, 8) + "><color=green>" +
                at(data.listDamage_Skill_Snowball, 9) + "</color> \nFREEZING SLAM DMG: " +
                at(data.listDamage_Skill_FreezingSlam, 8) + "><color=green>" + at(data.listDamage_Skill_FreezingSlam, 9) +
                "</color> \nICE SHARD DMG: " + at(data.listDamage_Skill_FellingIceShard, 8) + "><color=green>" +
                at(data.listDamage_Skill_FellingIceShard, 9) + "</color>");
  EXPECT_EQ(TextAt("Canvas/PopupUpgradeBoss/ButtonConfirmUpgrade/txtResourceUpgrade"), "<sprite=1>" + std::to_string(price));

  panel().ConfirmUpgradeBoss();
  EXPECT_EQ(Top(), "NotEnoughResources");
  EXPECT_EQ(db().userData.isUnlockBoss[1], 8);
  EXPECT_EQ(db().userData.Coins, price - 1);
  Master::BackClick(false);

  // The 7 gold on top must remain, which shows that the price is subtracted and the balance not
  // simply emptied.
  db().userData.Coins = price + 7;
  panel().ConfirmUpgradeBoss();
  EXPECT_EQ(db().userData.isUnlockBoss[1], 9);
  EXPECT_EQ(db().userData.Coins, 7);
  // The label written after an upgrade begins with "Lv.", unlike the "Lv: " written when the panel
  // opens or a boss is unlocked.
  EXPECT_EQ(TextAt("Canvas/Base/RoomBosses/Boss1/txtLevelBoss"), "Lv.10");
  EXPECT_NE(Top(), "PopupUpgradeBoss");
  EXPECT_TRUE(world.Find("Canvas/PopupBuyBoss/objTextUpgradeMax")->activeSelf()) << "the boss popup says max level";
  EXPECT_FALSE(world.Find("Canvas/PopupBuyBoss/objUpgradeMax")->activeSelf());

  // Taken before the calls below, so an unchanged depth shows that neither of them opened a popup.
  const std::size_t depth = Master::stackCanvasGroup.size();
  panel().ConfirmUpgradeBoss();
  EXPECT_EQ(db().userData.isUnlockBoss[1], 9) << "never past the last level";
  panel().ClickUpgradeBoss();
  EXPECT_EQ(Master::stackCanvasGroup.size(), depth) << "answers Boss-Max level instead";
  EXPECT_EQ(db().userData.Coins, 7);
}
}  // namespace
