/*
 * Builds the base screen in code: the page with its EditBaseCanvas, then the theme and boss
 * popups, the boss detail page and the upgrade popup beside it under the canvas. The builders
 * store the widgets in the panel's fields and route clicks back to the panel's methods, so each
 * field the panel works on has to be wired here. Pages, rooms and popups start hidden through
 * their CanvasGroup, while single widgets that depend on progress are switched on or off as
 * objects.
 */
#include "game/scenes/BasePanelPage.hpp"

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/editor/EditBaseCanvas.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/TeamViewSlots.hpp"

namespace game::MainScreenScene {

namespace {
const Color kPageColor{0.1f, 0.12f, 0.16f, 1};
const Color kPopupColor{0, 0, 0, 0.7f};
const Color kLockColor{0, 0, 0, 0.6f};
const Color kMarkColor{1, 0.85f, 0.2f, 1};

// The text starts empty; callers either set it at once, as for the title, or store the label in
// the panel to be filled later.
Text& Label(Transform& parent, const std::string& name, Vector2 at, Vector2 size = {260, 36}, float fontSize = 22) {
  Text& label = UiBuilder::AddText(parent, name, "", at, size, fontSize);
  label.align = Text::Align::Center;
  label.color = Color::White();
  return label;
}

Image& Picture(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color = Color::White()) {
  Image& image = UiBuilder::AddImage(parent, name, color, at, size);
  // Pictures only decorate, so they let touches through; the mark on a tab button, for instance,
  // does not take that button's clicks.
  image.raycastTarget = false;
  return image;
}

// Shares its name with the engine's button class, which is why the class has to be written
// ::Button inside this namespace.
GameObject& Button(Transform& parent, const std::string& name, const std::string& text, Vector2 at,
                   EditBaseCanvas& panel, std::function<void()> onClick, Vector2 size = {200, 56}) {
  ::Button& button = UiBuilder::AddButton(parent, name, text, at, size);
  button.onClick.AddListener(panel, std::move(onClick));
  return button.gameObject();
}

// Hides a group without deactivating its object. Both values matter: alpha alone would leave an
// invisible group that still catches touches, so showing it again means restoring both.
CanvasGroup& Hide(CanvasGroup& group) {
  group.alpha = 0;
  group.blocksRaycasts = false;
  return group;
}

// Both rooms fill the same rectangle in the middle of the page, so showing the two together would
// overlap them; each starts hidden.
CanvasGroup& Room(Transform& page, const char* name) {
  GameObject& room = UiBuilder::Element(page, name, {0, 0}, {1100, 260});
  return Hide(room.AddComponent<CanvasGroup>());
}

// One theme or boss item: its toggle, and its lock mark over it, which leads to the popup.
struct Item {
  Handle<Toggle> toggle;
  Handle<GameObject> lock, unlocked;
  // Needed only while building: the boss loop hangs its level label on it, and the panel does not
  // store it.
  Transform* root = nullptr;
};

Item BuildItem(Transform& room, const std::string& name, float x, ToggleGroup& group, EditBaseCanvas& panel,
               std::function<void()> openPopup) {
  GameObject& root = UiBuilder::Element(room, name, {x, 0}, {140, 220});
  Transform& r = root.transform();
  Toggle& toggle = UiBuilder::AddToggle(r, "toggle", name, {0, 20}, {130, 130});
  toggle.SetGroup(&group);
  // The callback is passed as a copy here because the lock button below needs it too; only that
  // last use may move it.
  Button(r, "ButtonInfo", "i", {50, -80}, panel, openPopup, {40, 40});
  // The bar above an unlocked item starts off while the lock starts on, so a new item looks locked
  // until the panel changes both.
  GameObject& unlocked = Picture(r, "objUnlock", {0, 96}, {130, 8}, kMarkColor).gameObject();
  unlocked.SetActive(false);
  // Same place and size as the toggle and added after it, so while the lock is active a touch
  // opens the popup instead of selecting the item.
  GameObject& lock = Button(r, "objLock", "Locked", {0, 20}, panel, std::move(openPopup), {130, 130});
  lock.GetComponent<Image>()->color = kLockColor;
  return {&toggle, &lock, &unlocked, &r};
}

void BuildThemePopup(Transform& canvas, EditBaseCanvas& panel) {
  EditBaseCanvas* p = &panel;
  GameObject& popup = UiBuilder::Panel(canvas, "PopupBuyTheme", kPopupColor);
  Transform& t = popup.transform();
  panel.imgBuyTheme = &Picture(t, "imgBuyTheme", {0, 120}, {300, 150});
  panel.txtDescriptionTheme = &Label(t, "txtDescriptionTheme", {0, 10}, {800, 60});
  GameObject& unlock = Button(t, "objBtnUnlockTheme", "Unlock", {0, -90}, panel, [p] { p->ConfirmBuyTheme(); });
  // The price hangs under the unlock button, so objBtnUnlockTheme carries both.
  panel.txtResourceBuyTheme = &Label(unlock.transform(), "txtResourceBuyTheme", {0, -50});
  panel.objBtnUnlockTheme = &unlock;
  Button(t, "ButtonClose", "Close", {0, -200}, panel, [p] { p->ClosePopUp(); });
  // Relies on UiBuilder::Panel supplying the CanvasGroup, since the pointer is used unchecked.
  // Room starts from a plain element and adds its own.
  panel.cgBuyNewTheme = &Hide(*popup.GetComponent<CanvasGroup>());
}

// Holds two pairs of alternatives that share a position: the cost row or the "Max level" text at
// {100, -20}, and the unlock or the upgrade button at {-120, -120}. It starts with the cost row
// and the unlock button active, so switching one of a pair on means switching the other off.
void BuildBossPopup(Transform& canvas, EditBaseCanvas& panel) {
  EditBaseCanvas* p = &panel;
  GameObject& popup = UiBuilder::Panel(canvas, "PopupBuyBoss", kPopupColor);
  Transform& t = popup.transform();
  panel.imgBossUnlock = &Picture(t, "imgBossUnlock", {-300, 80}, {200, 200});
  panel.txtNameBoss = &Label(t, "txtNameBoss", {100, 180}, {500, 44}, 30);
  panel.txtDescriptionBoss = &Label(t, "txtDescriptionBoss", {100, 100}, {600, 100});
  GameObject& cost = UiBuilder::Element(t, "objUpgradeMax", {100, -20}, {400, 80});
  panel.txtShowUnlockOrUpgrade = &Label(cost.transform(), "txtShowUnlockOrUpgrade", {-100, 0});
  panel.txtResourceUnlockBoss = &Label(cost.transform(), "txtResourceUnlockBoss", {100, 0});
  panel.objUpgradeMax = &cost;
  Text& max = Label(t, "objTextUpgradeMax", {100, -20});
  max.text = "Max level";
  max.gameObject().SetActive(false);
  panel.objTextUpgradeMax = &max.gameObject();
  panel.objBtnUnlockBoss = &Button(t, "ButtonUnlockBoss", "Unlock", {-120, -120}, panel, [p] { p->ConfirmBuyBoss(); });
  GameObject& upgrade = Button(t, "ButtonUpgradeBoss", "Upgrade", {-120, -120}, panel, [p] { p->ClickUpgradeBoss(); });
  Button(t, "ButtonInfoBoss", "Details", {-300, -60}, panel, [p] { p->CLickInformationBoss(); });
  upgrade.SetActive(false);
  panel.objBtnUpgradeBoss = &upgrade;
  Button(t, "ButtonTestBoss", "Test", {120, -120}, panel, [p] { p->TestBoss(); });
  Button(t, "ButtonClose", "Close", {0, -220}, panel, [p] { p->ClosePopUp(); });
  panel.cgBuyNewBoss = &Hide(*popup.GetComponent<CanvasGroup>());
}

// Builds two separate groups: the detail page, and the popup that confirms an upgrade.
void BuildBossDetail(Transform& canvas, EditBaseCanvas& panel) {
  EditBaseCanvas* p = &panel;
  GameObject& page = UiBuilder::Panel(canvas, "BossInformation", kPageColor);
  Transform& t = page.transform();
  panel.imgBossInfor = &Picture(t, "imgBossInfor", {-350, 120}, {200, 200});
  // The figures lie on top of each other at one spot and start inactive; the index in objSkelBoss
  // is the boss number, so at most one should be active at a time.
  for (int b = 0; b < EditBaseCanvas::kBossCount; ++b) {
    GameObject& figure = UiBuilder::Element(t, "objSkelBoss" + std::to_string(b), {-350, -80}, {200, 200});
    figure.SetActive(false);
    panel.objSkelBoss[static_cast<std::size_t>(b)] = &figure;
  }
  panel.txtDetailHP = &Label(t, "txtDetailHP", {100, 200});
  panel.txtDetailAtk = &Label(t, "txtDetailAtk", {100, 160});
  panel.txtDetailLevel = &Label(t, "txtDetailLevel", {100, 120});
  panel.txtDetailLocation = &Label(t, "txtDetailLocation", {100, 80}, {500, 36});
  panel.txtDetailSkillName = &Label(t, "txtDetailSkillName", {100, 0}, {500, 36});
  panel.txtDetailInforSkill = &Label(t, "txtDetailInforSkill", {100, -60}, {600, 80});
  // Built directly rather than through the local helper, because the panel stores the button
  // components themselves and the helper returns only the object.
  panel.btnPrev = &UiBuilder::AddButton(t, "btnPrev", "<", {-100, -160}, {80, 56});
  panel.btnPrev->onClick.AddListener(panel, [p] { p->Prev(); });
  panel.btnNext = &UiBuilder::AddButton(t, "btnNext", ">", {300, -160}, {80, 56});
  panel.btnNext->onClick.AddListener(panel, [p] { p->Next(); });
  // Leaving the page goes through Master's back handling, whereas the popups are closed by the
  // panel's ClosePopUp.
  Button(t, "ButtonBack", "Back", {0, -260}, panel, [] { Master::BackClick(true); });
  panel.cgBossInformation = &Hide(*page.GetComponent<CanvasGroup>());

  // Placed under the canvas instead of the detail page, with a CanvasGroup of its own, so it can
  // be shown and hidden separately.
  GameObject& popup = UiBuilder::Panel(canvas, "PopupUpgradeBoss", kPopupColor);
  Transform& u = popup.transform();
  panel.imgBossUpgrade = &Picture(u, "imgBossUpgrade", {-300, 80}, {200, 200});
  panel.txtUpgradeBossInforParameter = &Label(u, "txtUpgradeBossInforParameter", {100, 150}, {600, 100});
  panel.txtUpgradeBossSkillParameter = &Label(u, "txtUpgradeBossSkillParameter", {100, 20}, {600, 140});
  GameObject& confirm = Button(u, "ButtonConfirmUpgrade", "Upgrade", {0, -120}, panel, [p] { p->ConfirmUpgradeBoss(); });
  panel.txtResourceUpgrade = &Label(confirm.transform(), "txtResourceUpgrade", {0, -50});
  Button(u, "ButtonClose", "Close", {0, -220}, panel, [p] { p->ClosePopUp(); });
  panel.cgBossUpgrade = &Hide(*popup.GetComponent<CanvasGroup>());
}
}  // namespace

// The panel component is created first because the later steps store widgets in it and bind clicks
// to it. Only the page's own group is returned; the popups and the detail page are reached through
// the panel's fields.
CanvasGroup& BuildBasePanelPage(Transform& canvas) {
  GameObject& page = UiBuilder::Panel(canvas, "Base", kPageColor);
  EditBaseCanvas& panel = page.AddComponent<EditBaseCanvas>();
  EditBaseCanvas* p = &panel;
  Transform& t = page.transform();
  Label(t, "Title", {0, 280}, {900, 56}, 40).text = "Base";
  // The defending team, small, beside the title.
  GameObject& defenders = UiBuilder::Element(t, "DefendingTeam", {-470, 215}, {540, 220});
  // At this scale the 540 by 220 box takes up 324 by 132. The slots are built into panel.team, the
  // part of the panel that shows the team.
  defenders.transform().SetLocalScale({0.6f, 0.6f});
  BuildTeamViewSlots(defenders.transform(), panel.team, {-170, 0});
  panel.imgThemeMap = &Picture(t, "imgThemeMap", {-200, 200}, {200, 100});
  panel.imgThemeBoss = &Picture(t, "imgThemeBoss", {200, 200}, {100, 100});

  const char* tabNames[] = {"ButtonTabTheme", "ButtonTabBoss"};
  const char* tabLabels[] = {"Themes", "Boss Rooms"};
  // The tab number links several lists: 0 is themes and 1 is bosses in the names, the labels,
  // objBtnClick and cgRoom alike. Tab 0 lands at x = -120 and tab 1 at x = 120.
  for (int tab = 0; tab < 2; ++tab) {
    GameObject& button =
        Button(t, tabNames[tab], tabLabels[tab], {-120.0f + 240.0f * tab, 130}, panel, [p, tab] { p->ClickRoomTab(tab); });
    // The button is 56 high, so its lower edge is at -28; the mark, 6 high and centred at -32,
    // lies just below it.
    GameObject& mark = Picture(button.transform(), "objBtnClick", {0, -32}, {200, 6}, kMarkColor).gameObject();
    mark.SetActive(false);
    panel.objBtnClick[static_cast<std::size_t>(tab)] = &mark;
  }

  CanvasGroup& themes = Room(t, "RoomThemes");
  // Each room has its own group, so choosing a theme does not clear the chosen boss.
  ToggleGroup& themeGroup = themes.gameObject().AddComponent<ToggleGroup>();
  for (int j = 0; j < EditBaseCanvas::kThemeCount; ++j) {
    const auto i = static_cast<std::size_t>(j);
    // Items are 140 wide and 200 apart: theme 0 is at x = -400, theme 1 at -200. The callback
    // captures j by value, because the loop has moved on by the time of a click.
    Item item = BuildItem(themes.transform(), "Theme" + std::to_string(j), -400.0f + 200.0f * j, themeGroup, panel,
                          [p, j] { p->ClickUnlockNewTheme(j); });
    panel.toggleThemes[i] = item.toggle;
    panel.objLockThemes[i] = item.lock;
    panel.objUnlockTheme[i] = item.unlocked;
    // Appended in loop order, so entry j holds j; the list must be empty beforehand for that to
    // stay true.
    panel.sprThemeMaps.push_back(j);
  }
  CanvasGroup& bosses = Room(t, "RoomBosses");
  ToggleGroup& bossGroup = bosses.gameObject().AddComponent<ToggleGroup>();
  for (int j = 0; j < EditBaseCanvas::kBossCount; ++j) {
    const auto i = static_cast<std::size_t>(j);
    // Bosses stand closer than themes, 160 apart, which leaves 20 between items: boss 0 is at x =
    // -480 and boss 3 at 0.
    Item item = BuildItem(bosses.transform(), "Boss" + std::to_string(j), -480.0f + 160.0f * j, bossGroup, panel,
                          [p, j] { p->ClickUnlockBoss(j); });
    panel.toggleBosses[i] = item.toggle;
    panel.objLockBoss[i] = item.lock;
    panel.objUnlokedBoss[i] = item.unlocked;
    panel.txtLevelBoss[i] = &Label(*item.root, "txtLevelBoss", {-20, -100}, {100, 24}, 18);
    panel.sprThemeBoss.push_back(j);
  }
  // The order has to match the tab numbers given to ClickRoomTab.
  panel.cgRoom = {&themes, &bosses};

  Button(t, "ButtonTestBoss", "Test Boss", {240, -160}, panel, [p] { p->TestBoss(); });
  Button(t, "ButtonShop", "Shop", {-240, -160}, panel, [p] { p->GoToShop(); });
  Button(t, "ButtonBack", "Back", {0, -260}, panel, [] { Master::BackClick(true); });

  // These take the canvas, not the page, so hiding the page's group does not decide whether a
  // popup is visible.
  BuildThemePopup(canvas, panel);
  BuildBossPopup(canvas, panel);
  BuildBossDetail(canvas, panel);
  return Hide(*page.GetComponent<CanvasGroup>());
}

}  // namespace game::MainScreenScene
