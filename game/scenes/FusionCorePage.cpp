/*
 * Builds the capsule page with its confirmation popups, and separately the two screens that reveal
 * what a capsule held. The page's widgets are stored in the fields of one GachaManagerUI, and
 * clicks call back into it; the reveal screens have controllers of their own. Text and prices that
 * depend on game tables are read from the database once, while building. BuildCapsuleReveals takes
 * the already built GachaManagerUI, so the page comes first when the two are to be linked. Sibling
 * order matters throughout, since later objects draw over earlier ones.
 */
#include "game/scenes/FusionCorePage.hpp"

#include <functional>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/DragHandler.hpp"
#include "game/economy/GachaManagerUI.hpp"
#include "game/economy/ManagerUIOpen.hpp"
#include "game/economy/PopupGachaOpen.hpp"
#include "game/economy/SlotItemGacha.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/PageParts.hpp"

namespace game::MainScreenScene {

namespace {
const Color kPageColor{0.1f, 0.12f, 0.16f, 1};
const Color kPopupColor{0, 0, 0, 0.75f};
const Color kSlotColor{0.2f, 0.24f, 0.3f, 1};
const Color kLockColor{0.08f, 0.08f, 0.1f, 0.9f};
const Color kPackColor{0.35f, 0.6f, 0.9f, 1};
const Color kMarkColor{1, 0.85f, 0.2f, 1};
const Color kBarColor{0.3f, 0.85f, 0.4f, 1};
const Color kDotColor{0.9f, 0.15f, 0.15f, 1};
// Indexed by pack number, in the same order as the icon names, the chip costs and the popup's
// skins. There must be an entry for each pack up to kPackCount.
const char* const kPackNames[] = {"Copper Wire", "Fiber Optic", "Hollow Core", "Hyper Wave"};
// Slot centres are 200 apart and slots 150 wide, which leaves gaps of 50.
constexpr float kSlotX[] = {-300, -100, 100, 300};
constexpr float kSlotY = -20;
constexpr Vector2 kSlotSize{150, 150};

using namespace PageParts;

// The skeleton goes on the object passed in, so switching that object off also hides the figure or
// label placed under it.
Handle<SkeletonAnimation> Skeleton(GameObject& object, const char* name) {
  SkeletonAnimation& skeleton = object.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = name;
  return &skeleton;
}

// Finds the first building level whose slot count exceeds this zero-based slot. If levels 0, 1 and
// 2 allow 2, 2 and 3 slots, slot 2 fails 2 > 2 twice, passes 3 > 2 and gives "Lv.2". The number
// shown is the table index itself. Without a database, or when no level opens the slot, the text
// is plain "Locked".
std::string UnlockText(int slot) {
  const DatabaseManager* db = Master::DataBase.Get();
  if (db)
    for (std::size_t level = 0; level < db->teleportBuilding.size(); ++level)
      if (db->teleportBuilding[level].NumberSlot > slot)
        return "Unlocks at Fusion Core Lv." + std::to_string(level);
  return "Locked";
}

void BuildSlots(Transform& page, GachaManagerUI& ui) {
  GachaManagerUI* u = &ui;
  // Created before the slots so that it lies behind them: at 166 against 150 it shows as a rim 8
  // wide around the chosen slot. It starts on slot 0.
  GameObject& marker = UiBuilder::Element(page, "objHightLight", {kSlotX[0], kSlotY}, {166, 166});
  Picture(marker.transform(), "Frame", kMarkColor, {}, {166, 166});
  ui.objHightLight = &marker;
  GameObject& slots = UiBuilder::Element(page, "Slots", {0, 0}, {1, 1});
  // The time bars live in their own container, so hiding or animating a slot does not affect its
  // bar.
  GameObject& times = UiBuilder::Element(page, "SlotTimes", {0, 0}, {1, 1});
  for (int i = 0; i < GachaManagerUI::kSlotCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    Image& slot = UiBuilder::AddImage(slots.transform(), "Slot" + std::to_string(i), kSlotColor, {kSlotX[s], kSlotY}, kSlotSize);
    slot.gameObject().AddComponent<SlotItemGacha>();
    // The slot has no Button; a click on its image reaches the page through this trigger. Both
    // captures are copies, so they stay usable after this function returns, as long as the page
    // component lives.
    slot.gameObject().AddComponent<EventTrigger>().On(EventTriggerType::PointerClick).AddListener(ui, [u, i](PointerEventData&) {
      u->GachaClick(i);
    });
    ui.transformSlotGachas[s] = &slot.gameObject();
    // What the slot holds when built: the lock, or the pack once a capsule is shown in it.
    Image& held = Picture(slot.transform(), "imgGachaRunning", kLockColor, {}, {130, 130});
    Label(held.transform(), "Label", "Locked", {}, {130, 40}, 18);
    ui.imgGachaRunnings[s] = &held;
    // The bar's centre is at -20 - 92 = -112 and it is 16 high, so its top at -104 clears the
    // slot's lower edge at -95.
    GameObject& time = UiBuilder::Element(times.transform(), "objTimeGachaComplete" + std::to_string(i),
                                          {kSlotX[s], kSlotY - 92}, {150, 16});
    Image& bar = Picture(time.transform(), "Bar", kBarColor, {}, {150, 16});
    // Filled makes fillAmount control how much of the bar is drawn; 0 means no progress yet.
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0;
    time.SetActive(false);
    ui.objTimeGachaComplete[s] = &time;
    // Appended in slot order, so entry i belongs to slot i. The text is fixed here and does not
    // follow later changes to the table.
    ui.stringInforUnlock.push_back(UnlockText(i));
  }
  Text& unlock = Label(page, "txtInforUnlock", "", {0, -160}, {700, 40}, 24);
  unlock.gameObject().SetActive(false);
  ui.txtInforUnlock = &unlock;

  // Groups everything about the selected capsule under one object, so a single SetActive shows or
  // hides the name, the time and the speed-up button together.
  GameObject& chosen = UiBuilder::Element(page, "objGachaChoosed", {0, -190}, {700, 90});
  Transform& c = chosen.transform();
  ui.txtNameGachaType = &Label(c, "txtNameGachaType", "", {-200, 16}, {300, 36}, 24);
  ui.txtTimeRunning = &Label(c, "txtTimeRunning", "", {-200, -20}, {300, 36}, 28);
  Button& speedUp = AddButton(c, "ButtonSpeedUp", "", {170, 0}, ui, [u] { u->ShowSpeedUpPanel(); }, {220, 64});
  ui.objBtnSpeedUp = &speedUp.gameObject();
  // The button is built with an empty caption, and its own text object is kept so that the caption
  // can be set later.
  ui.txtFreeSpeedUpOrPrice = speedUp.gameObject().GetComponentInChildren<Text>();
  chosen.SetActive(false);
  ui.objGachaChoosed = &chosen;
}

// This tab keeps a plain CanvasGroup and is therefore the one visible at the start; the upgrade
// tab at the same position starts hidden.
void BuildPackTab(Transform& page, GachaManagerUI& ui) {
  GameObject& tab = UiBuilder::Element(page, "cgPackage", {-520, 10}, {220, 400});
  ui.cgPackage = &tab.AddComponent<CanvasGroup>();
  GameObject& rows = UiBuilder::Element(tab.transform(), "Rows", {0, 0}, {220, 400});
  const DatabaseManager* db = Master::DataBase.Get();
  for (int i = 0; i < GachaManagerUI::kPackCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Rows step down by 95 with a height of 86, leaving 9 between them: row 0 is at 140, row 1 at
    // 45 and row 3 at -145.
    GameObject& row = UiBuilder::Element(rows.transform(), "Row" + std::to_string(i), {0, 140.0f - i * 95.0f}, {210, 86});
    ui.cgSlotGachaScrolls[k] = &row.AddComponent<CanvasGroup>();
    Picture(row.transform(), "Back", kSlotColor, {}, {210, 86});
    GameObject& frame = UiBuilder::Element(row.transform(), "Frame", {-60, 0}, {76, 76});
    Image& icon = UiBuilder::AddImage(frame.transform(), "Icon", kPackColor, {}, {76, 76});
    icon.sprite = "gacha" + std::to_string(i);
    // The handler is on the icon rather than on the row, so a drag has to begin on the picture.
    icon.gameObject().AddComponent<DragHandler>();
    Label(row.transform(), "Name", kPackNames[k], {45, 14}, {120, 30}, 16);
    // A missing database or a table shorter than the pack list shows a cost of 0 instead of
    // reading past the end.
    const int chips = db && k < db->createGachaInformation.size() ? db->createGachaInformation[k].NanoChipNeeded : 0;
    Label(row.transform(), "Chips", "<sprite=2>" + std::to_string(chips), {45, -16}, {120, 30}, 18);
    // The first pack gets no lock, so entry 0 of objLockTeckGachas is not set here and code
    // walking that array must allow for it.
    if (i > 0) {
      // Over the icon, so a locked kind cannot be picked up.
      Image& lock = UiBuilder::AddImage(row.transform(), "objLockTeckGacha", kLockColor, {}, {210, 86});
      Label(lock.transform(), "Label", "Locked", {}, {200, 40}, 20);
      ui.objLockTeckGachas[k] = &lock.gameObject();
    }
    // Both lists grow once per row, which keeps their indexes equal to the pack number.
    ui.sprGachas.push_back(icon.sprite);
    ui.names.push_back(kPackNames[k]);
  }
}

void BuildUpgradeTab(Transform& page, GachaManagerUI& ui) {
  GachaManagerUI* u = &ui;
  GameObject& tab = UiBuilder::Element(page, "cgUpgrade", {-520, 10}, {220, 400});
  ui.cgUpgrade = &Hidden(tab);
  Transform& t = tab.transform();
  ui.txtLevel = &Label(t, "txtLevel", "", {0, 150}, {220, 36}, 20);
  ui.txtTime = &Label(t, "txtTime", "", {0, 100}, {220, 36}, 20);
  ui.txtSlot = &Label(t, "txtSlot", "", {0, 50}, {220, 36}, 20);
  ui.txtPackLevel = &Label(t, "txtPackLevel", "", {0, 0}, {220, 36}, 20);
  // The offer and the "MAX LEVEL" box below share the same place and size, so just one of them
  // should be active; the offer is the starting choice.
  GameObject& offer = UiBuilder::Element(t, "objUpgrade", {0, -90}, {220, 120});
  ui.txtGems = &Label(offer.transform(), "txtGems", "", {0, 30}, {200, 36}, 22);
  AddButton(offer.transform(), "ButtonUpgrade", "Upgrade", {0, -25}, ui, [u] { u->UpgradeGacha(); }, {180, 56});
  ui.objUpgrade = &offer;
  GameObject& full = UiBuilder::Element(t, "objFull", {0, -90}, {220, 120});
  Label(full.transform(), "Text", "MAX LEVEL", {}, {200, 40}, 26);
  full.SetActive(false);
  ui.objFull = &full;
}

void BuildTabs(Transform& page, GachaManagerUI& ui) {
  GachaManagerUI* u = &ui;
  Button& packs = AddButton(page, "TabPackage", "Packs", {-585, 255}, ui, [u] { u->ClickPackage(); }, {110, 44});
  Button& upgrade = AddButton(page, "TabUpgrade", "Upgrade", {-465, 255}, ui, [u] { u->ClickUpgrade(); }, {110, 44});
  ui.objHighLightPackage = &Picture(packs.transform(), "objHighLight", kMarkColor, {0, -26}, {110, 6}).gameObject();
  ui.objHighLightUpgrade = &Picture(upgrade.transform(), "objHighLight", kMarkColor, {0, -26}, {110, 6}).gameObject();
  // Matches the starting state of the tabs: packs shown and underlined, upgrade hidden. Changing
  // which tab opens first means changing this line and both groups.
  ui.objHighLightUpgrade.Get()->SetActive(false);
}

void BuildCore(Transform& page, GachaManagerUI& ui) {
  GameObject& core = UiBuilder::Element(page, "Core", {0, 170}, {260, 150});
  Picture(core.transform(), "Figure", {0.25f, 0.3f, 0.5f, 1}, {}, {260, 150});
  Label(core.transform(), "Title", "FUSION CORE", {0, 30}, {260, 40}, 30);
  ui.txtLevelGacha = &Label(core.transform(), "txtLevelGacha", "", {0, -20}, {260, 36}, 24);
  ui.skeletonGraphics = Skeleton(core, "fusion_core");
  // The drop and unlock effects have the size of a slot and rest at the page centre, while the
  // upgrade effect lies exactly over the core at height 170.
  GameObject& drop = UiBuilder::Element(page, "DropFx", {}, {150, 150});
  ui.skeletonGraphicsDropGachaFx = Skeleton(drop, "fusion_core_drop_fx");
  GameObject& upgradeFx = UiBuilder::Element(page, "UpgradeFx", {0, 170}, {260, 150});
  ui.skeletonGraphicsUpgrade = Skeleton(upgradeFx, "fusion_core_upgrade_fx");
  GameObject& unlockFx = UiBuilder::Element(page, "UnlockSlotFx", {}, {150, 150});
  ui.skeletonGRUnlockNewSlot = Skeleton(unlockFx, "fusion_core_unlock_slot");
  GameObject& hand = UiBuilder::Element(page, "handTutorial", {-520, 150}, {40, 40});
  Picture(hand.transform(), "Hand", {1, 1, 1, 0.8f}, {}, {40, 40});
  hand.SetActive(false);
  ui.handTutorial = &hand;
  // A position marker with no picture, 60 to the left of where the hand is placed.
  ui.startPointTutorial = &UiBuilder::Element(page, "startPointTutorial", {-580, 150}, {1, 1});
  // Over the page while the upgrade plays.
  GameObject& lock = UiBuilder::Panel(page, "objLockUpgrade", {0, 0, 0, 0});
  lock.SetActive(false);
  ui.objLockUpgrade = &lock;
}

// The popups are children of the canvas, not of the page, so the page's own group does not fade or
// block them. Their buttons share the names "ButtonYes" and "ButtonNo", so a search by name has to
// start from the right popup.
void BuildConfirmPopups(Transform& canvas, GachaManagerUI& ui) {
  GachaManagerUI* u = &ui;
  GameObject& confirm = UiBuilder::Panel(canvas, "PopupConfirmGacha", kPopupColor);
  Transform& c = confirm.transform();
  Label(c, "Title", "Start this capsule?", {0, 170}, {700, 50}, 34);
  ui.txtName = &Label(c, "txtName", "", {0, 110}, {500, 40}, 28);
  ui.imgIconConfirm = &Picture(c, "imgIconConfirm", kPackColor, {0, 30}, {100, 100});
  ui.txtNumberChips = &Label(c, "txtNumberChips", "", {-120, -50}, {220, 40}, 26);
  ui.txtETA = &Label(c, "txtETA", "", {120, -50}, {220, 40}, 26);
  AddButton(c, "ButtonYes", "Start", {-120, -150}, ui, [u] { u->Confirm(); });
  AddButton(c, "ButtonNo", "Cancel", {120, -150}, ui, [u] { u->NotConfirm(); });
  ui.cgPopupConfirm = &Hidden(confirm);

  GameObject& speedUp = UiBuilder::Panel(canvas, "PopupSpeedUp", kPopupColor);
  Transform& s = speedUp.transform();
  Label(s, "Title", "Finish this capsule now?", {0, 120}, {700, 50}, 34);
  ui.txtGemsSpeedUp = &Label(s, "txtGemsSpeedUp", "", {0, 30}, {400, 44}, 30);
  AddButton(s, "ButtonYes", "Speed up", {-120, -100}, ui, [u] { u->ConfirmSpeedUp(); });
  AddButton(s, "ButtonNo", "Cancel", {120, -100}, ui, [u] { u->NotConfirmSpeedUp(); });
  ui.cgSpeedUpConfirm = &Hidden(speedUp);
}
}  // namespace

CanvasGroup& BuildFusionCorePage(Transform& canvas, Transform& hubButton) {
  GameObject& page = UiBuilder::Panel(canvas, "Fusion Core", kPageColor);
  GachaManagerUI& ui = page.AddComponent<GachaManagerUI>();
  ui.gachaSetAudio = AudioClip::Named("gachaSetAudio");
  // The string is the lookup name of the clip and is spelled like the field; altering it changes
  // which clip is asked for.
  ui.oepnGachaAudio = AudioClip::Named("oepnGachaAudio");
  Transform& p = page.transform();
  BuildCore(p, ui);
  BuildTabs(p, ui);
  BuildPackTab(p, ui);
  BuildUpgradeTab(p, ui);
  BuildSlots(p, ui);
  AddButton(p, "ButtonBack", "Back", {-540, -290}, ui, [] { Master::BackClick(true); }, {160, 56});
  // The dot hangs on the hub's button rather than on this page, so it can be seen while the page
  // is hidden.
  Image& dot = Picture(hubButton, "dotObjectGacha", kDotColor, {70, 20}, {16, 16});
  dot.gameObject().SetActive(false);
  ui.dotObjectGacha = &dot.gameObject();
  // Done after the page has been created under the same canvas, so the popups draw above it.
  BuildConfirmPopups(canvas, ui);
  return Hidden(page);
}

// Both screens are built even when fusionCore is null; the popup is then simply not linked to a
// capsule page.
void BuildCapsuleReveals(Transform& canvas, GachaManagerUI* fusionCore) {
  // The opening popup of Fusion Core capsules and capsule rewards.
  GameObject& popupRoot = UiBuilder::Panel(canvas, "PopupGachaOpen", kPopupColor);
  PopupGachaOpen& popup = popupRoot.AddComponent<PopupGachaOpen>();
  popup.cgCanvas = &Hidden(popupRoot);
  // Same pack order as kPackNames, but written without spaces, so the two lists are not
  // interchangeable.
  popup.typeGachaSkin = {"Copperwire", "Fiberoptic", "Hollowcore", "Hyperwave"};
  Transform& r = popupRoot.transform();
  GameObject& figure = UiBuilder::Element(r, "Capsule", {0, 200}, {160, 120});
  Picture(figure.transform(), "Figure", kPackColor, {}, {160, 120});
  popup.skeletonGraphicsGacha = Skeleton(figure, "capsule_open");
  GameObject& show = UiBuilder::Element(r, "showReward", {0, -10}, {900, 260});
  popup.showReward = &show;
  for (int i = 0; i < PopupGachaOpen::kSlotCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Slots 0, 1 and 2 land at -260, 0 and 260; at 220 wide they are 40 apart.
    GameObject& slot = UiBuilder::Element(show.transform(), "Slot" + std::to_string(i), {-260.0f + i * 260.0f, 0}, {220, 250});
    popup.imgSlotGachaOpen[s] = &Picture(slot.transform(), "imgItem", kSlotColor, {0, 30}, {150, 150});
    popup.txtNames[s] = &Label(slot.transform(), "txtName", "", {0, 30}, {210, 36}, 22);
    GameObject& stars = UiBuilder::Element(slot.transform(), "objStars", {0, -70}, {200, 24});
    // The popup keeps one star array per slot, so the slot number picks the array. It is bound by
    // reference: a copy would leave the popup's own array unset.
    auto& marks = s == 0 ? popup.stars1 : s == 1 ? popup.stars2 : popup.stars3;
    for (int m = 0; m < PopupGachaOpen::kStarCount; ++m)
      marks[static_cast<std::size_t>(m)] = &Picture(stars.transform(), "Star" + std::to_string(m), kMarkColor,
                                                    {-60.0f + m * 30.0f, 0}, {22, 22}).gameObject();
    popup.objStars[s] = &stars;
    GameObject& level = UiBuilder::Element(slot.transform(), "objLv", {0, -105}, {200, 36});
    popup.txtLvsGacha[s] = &Label(level.transform(), "txtLv", "", {}, {200, 36}, 24);
    popup.objLvs[s] = &level;
    // Keeps the whole third slot, so its picture, name, stars and level can be switched together.
    if (i == 2) popup.objSlot3 = &slot;
  }
  PopupGachaOpen* p = &popup;
  Button& collect = AddButton(r, "ButtonCollect", "Collect", {0, -250}, popup, [p] { p->ClosePopUp(); });
  if (fusionCore) {
    // The page and the popup now refer to the same group, so a change made through either one is
    // seen by both.
    fusionCore->csPopupGachaOpen = popup.cgCanvas;
    fusionCore->btnCollectGacha = &collect;
  }

  // The full-screen reveal of shop capsules and the login board.
  GameObject& revealRoot = UiBuilder::Panel(canvas, "ManagerUIOpen", kPopupColor);
  ManagerUIOpen& reveal = revealRoot.AddComponent<ManagerUIOpen>();
  reveal.cgThis = &Hidden(revealRoot);
  Transform& v = revealRoot.transform();
  GameObject& opening = UiBuilder::Element(v, "CapsuleOpening", {0, 0}, {200, 160});
  Picture(opening.transform(), "Figure", kPackColor, {}, {200, 160});
  reveal.skeletonGachaOpen = Skeleton(opening, "reveal_capsule");
  // Built before the header and the cells, so that they draw on top of the table.
  GameObject& table = UiBuilder::Element(v, "Table", {0, -20}, {1100, 300});
  Picture(table.transform(), "Figure", kSlotColor, {}, {1100, 300});
  reveal.skeletonTable = Skeleton(table, "reveal_table");
  GameObject& header = UiBuilder::Element(v, "Header", {0, 190}, {500, 60});
  Label(header.transform(), "Title", "REWARDS", {}, {500, 60}, 36);
  reveal.skeletonHeader = Skeleton(header, "reveal_header");
  for (int i = 0; i < ManagerUIOpen::kCellCount; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // Cells are 150 apart and 140 wide: cell 0 is at -450, cell 3 in the centre and cell 6 at 450.
    GameObject& cell = UiBuilder::Element(v, "Cell" + std::to_string(i), {-450.0f + i * 150.0f, -20}, {140, 220});
    // A group per cell lets the rewards fade in one at a time. Besides this group, the name text
    // is the only part of a cell stored in the controller.
    reveal.cgRewards[s] = &cell.AddComponent<CanvasGroup>();
    Picture(cell.transform(), "imgItem", kPackColor, {0, 30}, {120, 120});
    Picture(UiBuilder::Element(cell.transform(), "objStar", {0, -50}, {120, 20}).transform(), "Stars", kMarkColor, {}, {80, 16});
    Label(UiBuilder::Element(cell.transform(), "objLevel", {0, -80}, {120, 30}).transform(), "txtLevel", "Lv.1", {}, {120, 30}, 20);
    reveal.txtNames[s] = &Label(cell.transform(), "txtName", "", {0, 30}, {140, 30}, 18);
  }
  GameObject& itemFx = UiBuilder::Element(v, "OpenItemFx", {}, {140, 220});
  reveal.skeletonOpenItem = Skeleton(itemFx, "reveal_item");
  ManagerUIOpen* m = &reveal;
  reveal.objReward = &AddButton(v, "ButtonClose", "OK", {0, -250}, reveal, [m] { m->Close(); }).gameObject();
  // The close button starts off, so the screen cannot be left through it until it is switched on.
  reveal.objReward.Get()->SetActive(false);
  // Switches off the four objects carrying skeletons, and with them the figures and the title
  // beneath. The handles are dereferenced unchecked, so this must stay after all four have been
  // assigned.
  for (SkeletonAnimation* s : {reveal.skeletonGachaOpen.Get(), reveal.skeletonTable.Get(), reveal.skeletonHeader.Get(),
                               reveal.skeletonOpenItem.Get()})
    s->gameObject().SetActive(false);
}

}  // namespace game::MainScreenScene
