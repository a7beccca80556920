// The boss detail page and the boss upgrade of the base panel.
#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/ListViews.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/editor/BossStats.hpp"
#include "game/editor/EditBaseCanvas.hpp"
#include "game/frame/ClassStack.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/MenuCalls.hpp"
#include "game/menu/TopPanelController.hpp"

namespace game {

namespace {
using ListViews::SetActive;
using ListViews::SetSprite;
using ListViews::SetText;
// StoredValue also returns this when there is no database or the index lies outside the record's
// list.
constexpr int kLocked = -1;

using menu_calls::Click;

void SetInteractable(const Handle<Button>& button, bool on) {
  if (Button* b = button.Get()) b->interactable = on;
}

// Unlike Row in the main panel code, this returns null without logging, so each caller decides how
// to handle a boss that is not in the catalogue.
const BossInformation* Info(int boss) {
  const DatabaseManager* db = Master::DataBase.Get();
  if (db && boss >= 0 && boss < static_cast<int>(db->bossInformations.size()))
    return &db->bossInformations[static_cast<std::size_t>(boss)];
  return nullptr;
}

int StoredValue(int boss) {
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db || boss < 0 || boss >= static_cast<int>(db->userData.isUnlockBoss.size())) return kLocked;
  return db->userData.isUnlockBoss[static_cast<std::size_t>(boss)];
}

// Formats the price at the given entry, or 0 outside the list: prices {100, 200, 300} with entry 1
// give "<sprite=1>200".
std::string Gold(const std::vector<int>& prices, int entry) {
  const int price = entry >= 0 && entry < static_cast<int>(prices.size()) ? prices[static_cast<std::size_t>(entry)] : 0;
  return "<sprite=1>" + std::to_string(price);
}
}  // namespace

// Works on the boss remembered by ClickUnlockBoss. The skill index is reset before ShowDetailBoss
// runs, because that call reads it to choose the skill text.
void EditBaseCanvas::CLickInformationBoss() {
  Click();
  SetSprite(imgBossInfor, sprThemeBoss, numberBossClicked);
  currentSkill = 0;
  SetInteractable(btnPrev, false);
  SetInteractable(btnNext, true);
  ShowDetailBoss(numberBossClicked);
  Master::PushStack(cgBossInformation.Get(), ClassStack::kPage);
}

void EditBaseCanvas::ShowDetailBoss(int boss) {
  // The old figure is hidden before the new one is shown, so showing the same boss again, as
  // paging through skills does, leaves it visible.
  if (indexBossShow >= 0 && indexBossShow < kBossCount) SetActive(objSkelBoss[static_cast<std::size_t>(indexBossShow)], false);
  if (boss >= 0 && boss < kBossCount) SetActive(objSkelBoss[static_cast<std::size_t>(boss)], true);
  indexBossShow = boss;
  const BossInformation* info = Info(boss);
  if (!info) return;
  // The level comes from numberBossClicked rather than from the parameter, so the two must name
  // the same boss, as they do in the calls here. A locked boss is shown with its level 1 stats,
  // since -1 is raised to 0.
  const int value = StoredValue(numberBossClicked);
  const BossStats stats = BossStats::Of(*info, boss, std::max(value, 0));
  SetText(txtDetailHP, "<sprite=4>" + BossStats::Plain(stats.detailHealth));
  SetText(txtDetailLevel, "Lv: " + std::to_string(value == kLocked ? 1 : value + 1));
  SetText(txtDetailAtk, (boss == 2 ? "<sprite=6>" : "<sprite=3>") + BossStats::Plain(stats.detailAttack));
  SetText(txtDetailLocation, "Location: " + info->localtion);
  // Skill texts and names are checked separately, so a list that is too short gives an empty text.
  const auto skill = static_cast<std::size_t>(currentSkill);
  SetText(txtDetailInforSkill, skill < info->informationSkill.size() ? info->informationSkill[skill] : "");
  SetText(txtDetailSkillName, skill < info->skillName.size() ? info->skillName[skill] : "");
}

void EditBaseCanvas::Prev() {
  Click();
  if (currentSkill <= 0) return;
  SetInteractable(btnNext, true);
  --currentSkill;
  ShowDetailBoss(numberBossClicked);
  if (currentSkill == 0) SetInteractable(btnPrev, false);
}

void EditBaseCanvas::Next() {
  Click();
  const BossInformation* info = Info(numberBossClicked);
  // With three skills last is 2, so stepping from 1 to 2 turns the next button off. With no skill
  // names it is -1, and without catalogue data 0; in both cases the page stays where it is.
  const int last = info ? static_cast<int>(info->skillName.size()) - 1 : 0;
  if (currentSkill >= last) return;
  SetInteractable(btnPrev, true);
  ++currentSkill;
  ShowDetailBoss(numberBossClicked);
  if (currentSkill == last) SetInteractable(btnNext, false);
}

void EditBaseCanvas::ClickUpgradeBoss() {
  Click();
  const int value = StoredValue(numberBossClicked);
  // Stored value 9, shown as level 10, is the first one refused here.
  if (value > kLastUpgradableValue) {
    Warn("Boss-Max level");
    return;
  }
  // A locked boss is unlocked, never upgraded (its first price would make the unlock free).
  if (value == kLocked) return;
  SetSprite(imgBossUpgrade, sprThemeBoss, numberBossClicked);
  SetupDataUpgrade(numberBossClicked);
  Master::PushStack(cgBossUpgrade.Get(), ClassStack::kPopup);
}

// Fills the upgrade popup with current and next values and sets upgradeGold, the amount
// ConfirmUpgradeBoss charges. The boss must be owned: a stored 3 compares level 4 with level 5 and
// takes its price from goldUpgrades[4].
void EditBaseCanvas::SetupDataUpgrade(int boss) {
  const BossInformation* info = Info(boss);
  if (!info) return;
  const int v = StoredValue(boss);
  const BossStats now = BossStats::Of(*info, boss, v);
  const BossStats next = BossStats::Of(*info, boss, v + 1);
  const bool room = boss == 4;
  stringbuilderAll.clear();
  stringbuilderAll += "Lv." + std::to_string(v + 1) + (boss == 0 || room ? " > Lv.<color=green>" : " > <color=green>") +
                      std::to_string(v + 2) + (room ? "\n\n</color><sprite=3>" : "</color>\n\n<sprite=3>") +
                      BossStats::Plain(now.upgradeAttack) + "><color=green>" + BossStats::Plain(next.upgradeAttack) +
                      "   </color><sprite=4>" + BossStats::Plain(now.upgradeHealth) + "><color=green>" +
                      BossStats::Plain(next.upgradeHealth) + "</color>";
  SetText(txtUpgradeBossInforParameter, stringbuilderAll);
  stringbuilderAll.clear();
  // Both stat sets come from the same boss, one level apart, and are paired by index, so they must
  // list the same skills in the same order.
  for (std::size_t k = 0; k < now.skills.size(); ++k)
    stringbuilderAll += std::string(now.skills[k].label) + BossStats::Plain(now.skills[k].value) + "><color=green>" +
                        BossStats::Plain(next.skills[k].value);
  stringbuilderAll += "</color>";
  SetText(txtUpgradeBossSkillParameter, stringbuilderAll);
  const auto entry = static_cast<std::size_t>(v + 1);
  upgradeGold = entry < info->goldUpgrades.size() ? info->goldUpgrades[entry] : 0;
  SetText(txtResourceUpgrade, "<sprite=1>" + std::to_string(upgradeGold));
}

void EditBaseCanvas::ConfirmUpgradeBoss() {
  Click();
  DatabaseManager* db = Master::DataBase.Get();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  const int n = numberBossClicked;
  const int value = StoredValue(n);
  const BossInformation* info = Info(n);
  // The stored value is read again here rather than taken from the popup, so a boss that is locked
  // or already at the last level is turned away before any charge.
  if (!db || !wallet || !info || value == kLocked || value > kLastUpgradableValue) {
    Log::Error("boss upgrade: boss ", n, " at stored level ", value, " cannot rise");
    return;
  }
  if (db->userData.Coins < upgradeGold) {
    wallet->NotEnoughResource();
    return;
  }
  const int raised = value + 1;
  // The index is within the list, because StoredValue would have returned kLocked otherwise.
  db->userData.isUnlockBoss[static_cast<std::size_t>(n)] = raised;
  SetText(txtLevelBoss[static_cast<std::size_t>(n)], "Lv." + std::to_string(raised + 1));
  // Only its own popup closes: whatever lies below it stays open.
  if (!Master::stackCanvasGroup.empty() && Master::stackCanvasGroup.back().cg.Get() == cgBossUpgrade.Get()) {
    // RemoveStack has to run before the entry is popped, since pop_back destroys it.
    Master::stackCanvasGroup.back().RemoveStack();
    Master::stackCanvasGroup.pop_back();
  }
  wallet->DecreaseGold(upgradeGold);
  Warn("Congratulations! Your boss upgraded!");
  // Brings the boss popup underneath up to date. Rising from 3 to 4 shows goldUpgrades[5] as the
  // next cost; rising from 8 to 9 switches to the max-level text.
  if (raised <= kLastUpgradableValue) {
    SetText(txtResourceUnlockBoss, Gold(info->goldUpgrades, raised + 1));
  } else {
    SetActive(objUpgradeMax, false);
    SetActive(objTextUpgradeMax, true);
  }
  db->SaveDataUser(true);
}

}  // namespace game
