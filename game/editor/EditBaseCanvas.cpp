/*
 * Runs the main part of the base panel, where the player selects a theme and a boss, buys locked
 * ones and starts a test fight. Opening a theme or boss popup remembers the index that was
 * clicked, and the matching confirm call reads it back, so the click has to come first. Choices
 * and unlocks go into userData, while Master::typeBoss holds the boss for the fight and may differ
 * from the saved one during a preview. Bosses are stored as -1 when locked and otherwise as a
 * level counted from zero. Purchases check the price first, then update the record and the view,
 * charge the wallet and save.
 */
#include "game/menu/ListViews.hpp"
#include "game/editor/EditBaseCanvas.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/ClassStack.hpp"
#include "game/economy/ShopController.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "game/menu/MenuCalls.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

namespace {
using ListViews::SetActive;
using ListViews::SetSprite;
using ListViews::SetText;
// Also the value for entries that a short record does not have yet, so a missing entry reads as
// not bought.
constexpr int kLocked = -1;
constexpr int kModeBossTest = 4;
constexpr int kStageBossRoom = 6;

using menu_calls::Click;

// Alpha and raycasts change together, because a group at alpha 0 that still blocks raycasts would
// catch clicks meant for what lies under it.
void ShowGroup(const Handle<CanvasGroup>& group, bool on) {
  if (CanvasGroup* g = group.Get()) {
    g->alpha = on ? 1.0f : 0.0f;
    g->blocksRaycasts = on;
  }
}

// Entry i of a per-item list of the record, or locked when the record is short.
int Entry(const std::vector<int>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : kLocked;
}

// Grows a short list with locked entries before writing. With size 5, writing 0 at index 4 of a
// two-entry list gives the two old values, -1, -1, 0. The index must not be negative and must lie
// below size.
void SetEntry(std::vector<int>& list, int i, int value, int size) {
  if (static_cast<int>(list.size()) < size) list.resize(static_cast<std::size_t>(size), kLocked);
  list[static_cast<std::size_t>(i)] = value;
}

// Looks up a catalogue row and logs an index outside the table. The pointer aims into the table
// itself, so it is good only until the table is resized.
template <typename T>
const T* Row(const std::vector<T>& table, int i, const char* what) {
  if (i >= 0 && i < static_cast<int>(table.size())) return &table[static_cast<std::size_t>(i)];
  Log::Error("base panel: no ", what, " ", i, " in the catalogue");
  return nullptr;
}

void SwitchOn(const Handle<Toggle>& toggle) {
  if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(true);
}
}  // namespace

void EditBaseCanvas::Awake() {
  team.oldFirstCharacter = 0;
  team.levelLabel = "Lv.";
}

void EditBaseCanvas::OnEnable() {
  // OnDisable overwrites this handle with an empty one, so team changes redraw the panel only
  // between the two calls.
  teamChanged_ = Master::OnTeamManagerChange.Subscribe(*this, [this] { ChangeUIPlayerTeam(); });
}

void EditBaseCanvas::OnDisable() {
  teamChanged_ = Subscription();
}

void EditBaseCanvas::ChangeUIPlayerTeam() {
  team.ChangeUIPlayerTeam();
}

// Restores the saved choices through direct calls and adds the toggle listeners afterwards. The
// clamp keeps a stored index inside the toggle array: a typeMap of 9 switches on toggle 4. With
// indexTabClick at -1, ClickRoomTab(0) gets past its same-tab check.
void EditBaseCanvas::Start() {
  indexTabClick = -1;
  stringbuilderAll.reserve(20);
  if (DatabaseManager* db = Master::DataBase.Get()) {
    SwitchOn(toggleThemes[static_cast<std::size_t>(std::clamp(db->userData.typeMap, 0, kThemeCount - 1))]);
    ToggleThemeMapChange(db->userData.typeMap);
    SwitchOn(toggleBosses[static_cast<std::size_t>(std::clamp(db->userData.typeBoss, 0, kBossCount - 1))]);
    ToggleThemeBossChange(db->userData.typeBoss);
  }
  ClickRoomTab(0);
  // Only the toggle switched on selects; the one its group switches off says nothing.
  for (int j = 0; j < kThemeCount; ++j)
    if (Toggle* t = toggleThemes[static_cast<std::size_t>(j)].Get())
      t->onValueChanged.AddListener(*this, [this, j](bool on) {
        if (!on) return;
        Click();
        ToggleThemeMapChange(j);
      });
  for (int j = 0; j < kBossCount; ++j)
    if (Toggle* t = toggleBosses[static_cast<std::size_t>(j)].Get())
      t->onValueChanged.AddListener(*this, [this, j](bool on) {
        if (!on) return;
        Click();
        ToggleThemeBossChange(j);
      });
}

void EditBaseCanvas::ToggleThemeMapChange(int theme) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  db->userData.typeMap = theme;
  // Writes this one field; a purchase also saves the whole record afterwards.
  db->SaveElementUserData("user.typeMap", std::to_string(theme));
  SetSprite(imgThemeMap, sprThemeMaps, theme);
}

void EditBaseCanvas::ToggleThemeBossChange(int boss) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  db->userData.typeBoss = boss;
  // Set along with the record, which replaces any boss that ClickUnlockBoss put here for a
  // preview.
  Master::typeBoss = boss;
  db->SaveElementUserData("user.typeBoss", std::to_string(boss));
  SetSprite(imgThemeBoss, sprThemeBoss, boss);
}

// The lock and level marks are filled when a tab is first opened; later purchases update their own
// marks. Without a database the first-open flag stays false, so a later switch to the tab tries
// again.
void EditBaseCanvas::ClickRoomTab(int tab) {
  if (tab == indexTabClick || tab < 0 || tab > 1) return;
  // On the opening call from Start there is no earlier tab to hide, and no click sound should
  // play.
  if (indexTabClick != -1) {
    Click();
    ShowGroup(cgRoom[static_cast<std::size_t>(indexTabClick)], false);
    SetActive(objBtnClick[static_cast<std::size_t>(indexTabClick)], false);
  }
  indexTabClick = tab;
  ShowGroup(cgRoom[static_cast<std::size_t>(tab)], true);
  SetActive(objBtnClick[static_cast<std::size_t>(tab)], true);
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  const UserData& user = db->userData;
  if (tab == 1 && !isFirstClickBossRoomTab) {
    isFirstClickBossRoomTab = true;
    if (user.IndexProgressTutorial == kStageBossRoom)
      if (TutorialMainScene* tutorial = TutorialMainScene::THIS.Get()) tutorial->ClickBossRoom();
    for (int b = 0; b < kBossCount; ++b) {
      const int value = Entry(user.isUnlockBoss, b);
      if (value == kLocked) continue;
      // The stored value counts from zero, so 0 is shown as level 1 and 9 as level 10.
      SetText(txtLevelBoss[static_cast<std::size_t>(b)], "Lv: " + std::to_string(value + 1));
      SetActive(objLockBoss[static_cast<std::size_t>(b)], false);
      SetActive(objUnlokedBoss[static_cast<std::size_t>(b)], true);
    }
  } else if (tab == 0 && !isFirstClickThemeTab) {
    isFirstClickThemeTab = true;
    for (int t = 0; t < kThemeCount; ++t) {
      if (Entry(user.isUnlockThemes, t) == kLocked) continue;
      SetActive(objLockThemes[static_cast<std::size_t>(t)], false);
      SetActive(objUnlockTheme[static_cast<std::size_t>(t)], true);
    }
  }
}

// Remembers the theme for ConfirmBuyTheme. An owned theme opens the same popup with its
// description, but the unlock button is hidden and the price text is left as it was.
void EditBaseCanvas::ClickUnlockNewTheme(int theme) {
  Click();
  const DatabaseManager* db = Master::DataBase.Get();
  const ThemeInformation* info = db ? Row(db->themeInformations, theme, "theme") : nullptr;
  if (!info) return;
  numberThemeClicked = theme;
  const bool locked = Entry(db->userData.isUnlockThemes, theme) == kLocked;
  if (locked)
    SetText(txtResourceBuyTheme,
            std::to_string(info->goldBuy) + "<sprite=1> " + std::to_string(info->gemBuy) + "<sprite=0>");
  SetSprite(imgBuyTheme, sprThemeMaps, theme);
  SetText(txtDescriptionTheme, info->descriptionTheme);
  SetActive(objBtnUnlockTheme, locked);
  Master::PushStack(cgBuyNewTheme.Get(), ClassStack::kPopup);
}

void EditBaseCanvas::ConfirmBuyTheme() {
  Click();
  DatabaseManager* db = Master::DataBase.Get();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  const int n = numberThemeClicked;
  const ThemeInformation* info = db ? Row(db->themeInformations, n, "theme") : nullptr;
  if (!info || !wallet) return;
  UserData& user = db->userData;
  if (Entry(user.isUnlockThemes, n) != kLocked) return;  // bought already: never pay twice
  // Both prices must be covered, and the exact amount is enough: 500 coins pass a goldBuy of 500,
  // while 499 are refused before anything has changed.
  if (user.Coins < info->goldBuy || user.Gems < info->gemBuy) {
    wallet->NotEnoughResource();
    return;
  }
  Master::BackClick(false);
  Warn("Congratulations! You unlocked new theme.");
  SetActive(objLockThemes[static_cast<std::size_t>(n)], false);
  SetActive(objUnlockTheme[static_cast<std::size_t>(n)], true);
  SetEntry(user.isUnlockThemes, n, 0, kThemeCount);
  ToggleThemeMapChange(n);
  SwitchOn(toggleThemes[static_cast<std::size_t>(n)]);
  wallet->DecreaseGem(info->gemBuy);
  wallet->DecreaseGold(info->goldBuy);
  // Comes last so that the saved record holds the unlock, the new selection and both charges.
  db->SaveDataUser(true);
}

// Fills the popup for one of three cases: a locked boss shows its unlock cost, stored values 0 to
// 8 show the upgrade cost, and anything higher shows the max-level text instead.
void EditBaseCanvas::ClickUnlockBoss(int boss) {
  Click();
  const DatabaseManager* db = Master::DataBase.Get();
  const BossInformation* info = db ? Row(db->bossInformations, boss, "boss") : nullptr;
  if (!info) return;
  numberBossClicked = boss;
  // Points the test fight at the previewed boss, owned or not, without touching the saved choice.
  Master::typeBoss = boss;
  SetSprite(imgBossUnlock, sprThemeBoss, boss);
  SetText(txtDescriptionBoss, info->descriptionBoss);
  SetText(txtNameBoss, info->bossName);
  const int value = Entry(db->userData.isUnlockBoss, boss);
  if (value == kLocked || value <= kLastUpgradableValue) {
    const bool locked = value == kLocked;
    SetActive(objUpgradeMax, true);
    SetActive(objTextUpgradeMax, false);
    // Upgrade prices are indexed by the stored value being reached: a boss stored as 3, shown as
    // level 4, costs goldUpgrades[4]. A missing entry shows 0.
    const int next = value + 1;
    const int price = locked ? info->goldsBuy
                      : next < static_cast<int>(info->goldUpgrades.size())
                          ? info->goldUpgrades[static_cast<std::size_t>(next)]
                          : 0;
    SetText(txtResourceUnlockBoss, "<sprite=1>" + std::to_string(price));
    SetText(txtShowUnlockOrUpgrade, locked ? "<color=green>Unlock cost:" : "<color=green>Upgrade cost:");
    SetActive(objBtnUnlockBoss, locked);
    SetActive(objBtnUpgradeBoss, !locked);
  } else {
    SetActive(objUpgradeMax, false);
    SetActive(objTextUpgradeMax, true);
  }
  Master::PushStack(cgBuyNewBoss.Get(), ClassStack::kPopup);
}

void EditBaseCanvas::ConfirmBuyBoss() {
  Click();
  DatabaseManager* db = Master::DataBase.Get();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  const int n = numberBossClicked;
  const BossInformation* info = db ? Row(db->bossInformations, n, "boss") : nullptr;
  if (!info || !wallet) return;
  UserData& user = db->userData;
  if (Entry(user.isUnlockBoss, n) != kLocked) return;  // an unlock would drop the boss back to level 1
  if (user.Coins < info->goldsBuy) {
    wallet->NotEnoughResource();
    return;
  }
  SetActive(objLockBoss[static_cast<std::size_t>(n)], false);
  SetActive(objUnlokedBoss[static_cast<std::size_t>(n)], true);
  SetText(txtLevelBoss[static_cast<std::size_t>(n)], "Lv: 1");
  SetEntry(user.isUnlockBoss, n, 0, kBossCount);
  // Selecting the new boss also saves the choice and sets Master::typeBoss; the toggle below is
  // switched on without notifying, so this does not run twice.
  ToggleThemeBossChange(n);
  SwitchOn(toggleBosses[static_cast<std::size_t>(n)]);
  wallet->DecreaseGold(info->goldsBuy);
  db->SaveDataUser(true);
  Master::BackClick(false);
  Warn("Congratulations! You unlocked new boss.");
}

// While the boss popup is visible, the fight uses the boss previewed there. Otherwise
// Master::typeBoss may still hold an earlier preview, so the saved choice is put back first.
void EditBaseCanvas::TestBoss() {
  Click();
  const CanvasGroup* popup = cgBuyNewBoss.Get();
  if (!popup || popup->alpha == 0)
    if (const DatabaseManager* db = Master::DataBase.Get()) Master::typeBoss = db->userData.typeBoss;
  Master::typeMap = kModeBossTest;
  Transition::LoadNewScene("Campain", 0, -1);
}

void EditBaseCanvas::GoToShop() {
  Click();
  Master::PushStack(cgShop.Get(), ClassStack::kPage);
  // The shop opens as from the hub: the day's deals drawn and its cards filled.
  if (ShopController* shop = ShopController::THIS.Get()) shop->InitShop(shop->indexTabClick);
}

void EditBaseCanvas::ClosePopUp() {
  Click();
  Master::BackClick(false);
}

void EditBaseCanvas::Warn(const std::string& text) {
  if (TopPanelController* wallet = Master::m_TopPanelController.Get()) wallet->ShowMessage(text);
}

}  // namespace game
