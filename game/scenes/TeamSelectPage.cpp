/*
 * Builds the team screens: the roster page plus six hidden panels for one unit, level up,
 * promotion, selling, repair and the catalogue. One TeamSelectManager on the roster page serves
 * them all; the builders store widget handles in its fields and bind clicks to its methods, so it
 * must exist before any of them runs. Texts mostly start empty and are filled through those
 * handles. Roster cards, promotion rows and the chip ghost are not part of the pages:
 * RegisterTeamSelectTemplates registers their builders with the engine under keys.
 */
#include "game/scenes/TeamSelectPage.hpp"

#include <functional>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/menu/DragHandeler.hpp"
#include "game/menu/DragHandleChips.hpp"
#include "game/menu/FigureLabel.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/PromoteItem.hpp"
#include "game/menu/ScrollSlot.hpp"
#include "game/menu/ScrollSlotChips.hpp"
#include "game/menu/SlotCharacter.hpp"
#include "game/menu/SlotChips.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/menu/UpGradeCharacter.hpp"
#include "game/scenes/PageParts.hpp"

namespace game::MainScreenScene {

using PageParts::kDotColor;
using PageParts::kMarkColor;
using PageParts::kPageColor;
using PageParts::kPopupColor;
using PageParts::Hidden;

namespace {
const Color kBoxColor{0.2f, 0.23f, 0.3f, 1};
const Color kCardColor{0.26f, 0.3f, 0.4f, 1};
const Color kFigureColor{0.35f, 0.45f, 0.7f, 1};
const Color kHealthColor{0.3f, 0.85f, 0.3f, 1};
const Color kExpColor{0.3f, 0.6f, 1, 1};
const Color kChipColor{0.5f, 0.9f, 0.9f, 1};
// Key of the skeleton that Figure gives to each mecha on these screens; the effect on the unit
// panel uses the other one.
constexpr const char* kFigureSkeleton = "mecha_ui";
constexpr const char* kEffectSkeleton = "ui_effect";
// Shared by the card templates, the grids that hold them and the team slots, so a card fits
// wherever it is put. Change it here and check the column count below.
constexpr Vector2 kCardSize{120, 150};
// Four cards take 4 * 120 + 3 * 12 + 2 * 8 = 532, which fits the 560 wide lists of the roster and
// the promotion popup. A fifth would need 664.
constexpr int kListColumns = 4;

using Action = std::function<void()>;

// This page names its texts last, and its labels and buttons are of one size unless told otherwise.
Text& Label(Transform& parent, const std::string& name, Vector2 at, Vector2 size = {260, 32}, float fontSize = 22,
            std::string text = "") {
  // Puts the arguments back in PageParts' order, where the text comes before the position. The
  // text is taken by value and moved on.
  return PageParts::Label(parent, name, std::move(text), at, size, fontSize);
}

Image& Picture(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color = Color::White()) {
  return PageParts::Picture(parent, name, color, at, size);
}

// Makes two pictures of equal size, a dark half-transparent track named with "Back" and the bar
// over it. The bar is what the caller gets, so the track never changes with the value.
Image& Bar(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color) {
  Picture(parent, name + "Back", at, size, {0, 0, 0, 0.5f});
  Image& bar = Picture(parent, name, at, size, color);
  // The filled type lets the bar show a share of its width without being resized, so it stays
  // aligned with its track.
  bar.type = Image::Type::Filled;
  return bar;
}

Button& AddButton(Transform& parent, const std::string& name, const std::string& text, Vector2 at,
                  const Object& owner, Action onClick, Vector2 size = {180, 52}) {
  return PageParts::AddButton(parent, name, text, at, owner, std::move(onClick), size);
}

// A red notice dot that starts inactive. Its place is fixed and suits the default 180 by 52
// button, whose upper right corner is at (90, 26).
Handle<GameObject> Dot(Transform& button, const char* name) {
  Image& dot = Picture(button, name, {80, 20}, {16, 16}, kDotColor);
  dot.gameObject().SetActive(false);
  return &dot.gameObject();
}


// Makes an empty holder whose visibility and clicks go together. Tabs that share one spot need
// both: a group with alpha 0 that still blocked raycasts would cover the visible tab.
CanvasGroup& Group(Transform& parent, const std::string& name, Vector2 at, Vector2 size, bool shown) {
  GameObject& holder = UiBuilder::Element(parent, name, at, size);
  CanvasGroup& group = holder.AddComponent<CanvasGroup>();
  group.alpha = shown ? 1.0f : 0.0f;
  group.blocksRaycasts = shown;
  return group;
}

// The number of stars comes from the manager's array, and the row is centred for odd and even
// counts. Five stars of size 18 are 25.2 apart, from -50.4 to 50.4. The marks start visible, and
// the caller's array keeps a handle to each.
template <std::size_t N>
void StarRow(Transform& parent, const std::string& name, Vector2 at, std::array<Handle<GameObject>, N>& marks,
             float size = 18) {
  GameObject& row = UiBuilder::Element(parent, name, at, {size * 1.4f * N, size});
  for (std::size_t star = 0; star < N; ++star) {
    const float x = (static_cast<float>(star) - (N - 1) / 2.0f) * size * 1.4f;
    marks[star] = &Picture(row.transform(), "Star" + std::to_string(star), {x, 0}, {size, size}, kMarkColor).gameObject();
  }
}

// A mecha figure (a box until there is art) that names the skin it wears.
SkeletonAnimation& Figure(Transform& parent, const std::string& name, Vector2 at, Vector2 size) {
  Image& box = UiBuilder::AddImage(parent, name, kFigureColor, at, size);
  // Figures let clicks through by default; the lead figure on the roster page turns them on again.
  box.raycastTarget = false;
  SkeletonAnimation& figure = box.gameObject().AddComponent<SkeletonAnimation>();
  figure.skeletonName = kFigureSkeleton;
  figure.useRealTime = true;
  FigureLabel& label = box.gameObject().AddComponent<FigureLabel>();
  label.figure = &figure;
  // The label is as wide as the figure and is its child, so it moves and hides with it.
  label.label = &Label(box.transform(), "txtSkin", {0, 0}, {size.x, 32}, 24);
  return figure;
}

// Joins the toggle to its group but does not choose which one starts on; that is up to the caller.
Toggle& AddToggle(Transform& parent, const char* name, const char* text, Vector2 at, ToggleGroup& group,
                  Vector2 size = {150, 30}) {
  Toggle& toggle = UiBuilder::AddToggle(parent, name, text, at, size);
  toggle.SetGroup(&group);
  return toggle;
}

// ---- The roster page ----

void BuildLeadDisplay(Transform& page, TeamSelectManager& team) {
  TeamSelectManager* t = &team;
  SkeletonAnimation& figure = Figure(page, "LeadFigure", {-460, 70}, {220, 250});
  // Figure switched raycasts off, and the button added next sits on this same object, so without
  // this line it would get no clicks.
  figure.GetComponent<Image>()->raycastTarget = true;
  figure.gameObject().AddComponent<Button>().onClick.AddListener(team, [t] { t->ClickSkeletonUnit(); });
  team.skeletonGraphicsTeamSelect = &figure;
  StarRow(page, "LeadStars", {-460, 215}, team.objStars);
  team.txtNameTeam = &Label(page, "txtNameTeam", {-460, -80}, {260, 36}, 28);
  team.txtLevelTeam = &Label(page, "txtLevelTeam", {-460, -112});
  team.imgExpTeam = &Bar(page, "imgExpTeam", {-460, -140}, {220, 14}, kExpColor);
  team.txtExpTeam = &Label(page, "txtExpTeam", {-460, -164}, {260, 28}, 18);
  team.txtAtkTeam = &Label(page, "txtAtkTeam", {-530, -198}, {130, 32});
  team.txtStaTeam = &Label(page, "txtStaTeam", {-390, -198}, {130, 32});
}

void BuildSlots(Transform& page, TeamSelectManager& team) {
  // Slots and their highlight marks have separate holders of equal place and size. One x therefore
  // serves both, and a mark is not a child of its slot.
  GameObject& slots = UiBuilder::Element(page, "Slots", {0, 155}, {540, 170});
  GameObject& marks = UiBuilder::Element(page, "HighLights", {0, 155}, {540, 170});
  for (int slot = 0; slot < TeamSelectManager::kSlotCount; ++slot) {
    const float x = -180.0f + 180.0f * static_cast<float>(slot);
    // A slot is 136 by 166, the card plus a margin of 8 on each side. Its lower edge is at -83, so
    // the mark at -92, 8 high, lies just below it.
    Image& place = UiBuilder::AddImage(slots.transform(), "Slot" + std::to_string(slot), kBoxColor, {x, 0},
                                       {kCardSize.x + 16, kCardSize.y + 16});
    place.gameObject().AddComponent<SlotCharacter>();
    team.parrentSlotImgs[static_cast<std::size_t>(slot)] = &place.gameObject();
    Image& mark = Picture(marks.transform(), "objHightLight" + std::to_string(slot), {x, -92}, {136, 8}, kMarkColor);
    mark.gameObject().SetActive(false);
    team.objHightLight[static_cast<std::size_t>(slot)] = &mark.gameObject();
  }
  Label(page, "TeamTitle", {0, 250}, {400, 32}, 22, "Team");
}

void BuildHaveTab(Transform& page, TeamSelectManager& team) {
  // Shares its place and size with the tab from BuildAllTab. This one starts shown and the other
  // hidden, which matches the tab toggle that BuildTabs switches on.
  CanvasGroup& tab = Group(page, "HaveTab", {90, -150}, {760, 300}, true);
  team.cgHaveTab = &tab;
  Transform& t = tab.transform();
  ScrollRect& list = UiBuilder::AddScrollView(t, "ListCharacter", {-90, 0}, {560, 290});
  list.gameObject().AddComponent<ScrollSlot>();
  GameObject& content = list.content->gameObject();
  // Lays out the cards put into the content object, which starts empty.
  GridLayoutGroup& grid = content.AddComponent<GridLayoutGroup>();
  grid.cellSize = kCardSize;
  grid.spacing = {12, 10};
  grid.padding = 8;
  grid.columns = kListColumns;
  team.parrentScroll = &content;
  // The group is on the content and not on the list, so changing it affects the cards and leaves
  // the sort toggles alone.
  team.cgContentCharacter = &content.AddComponent<CanvasGroup>();

  GameObject& sort = UiBuilder::Element(t, "SortSetting", {290, 70}, {160, 120});
  ToggleGroup& sortGroup = sort.AddComponent<ToggleGroup>();
  const char* names[] = {"ToggleStar", "ToggleLevel", "ToggleHealth"};
  const char* labels[] = {"Stars", "Level", "Health"};
  // The index is the sort key: 0 stars, 1 level, 2 health. Names and labels must keep that order.
  for (int i = 0; i < 3; ++i)
    team.toggleGroupSortSetting[static_cast<std::size_t>(i)] =
        &AddToggle(sort.transform(), names[i], labels[i], {0, 40.0f - 40.0f * i}, sortGroup);
  GameObject& direction = UiBuilder::Element(t, "SortExtends", {290, -80}, {160, 80});
  // A group of its own, so that choosing a direction does not switch off the chosen sort key.
  // Index 0 is highest first, 1 lowest first.
  ToggleGroup& directionGroup = direction.AddComponent<ToggleGroup>();
  team.toggleGroupSortExtends[0] = &AddToggle(direction.transform(), "ToggleHigh", "Highest", {0, 20}, directionGroup);
  team.toggleGroupSortExtends[1] = &AddToggle(direction.transform(), "ToggleLow", "Lowest", {0, -20}, directionGroup);
}

void BuildAllTab(Transform& page, TeamSelectManager& team) {
  CanvasGroup& tab = Group(page, "AllTab", {90, -150}, {760, 300}, false);
  team.cgAllTab = &tab;
  TeamSelectManager* t = &team;
  // Kinds count from 1, and that number goes to ClickCharacterHave. Four fit in a row: kind 4 is
  // at x = 270, y = 60, and kind 5 starts the second row at x = -270, y = -60.
  for (int kind = 1; kind <= 6; ++kind) {
    const float x = -270.0f + 180.0f * static_cast<float>((kind - 1) % 4);
    const float y = kind <= 4 ? 60.0f : -60.0f;
    AddButton(tab.transform(), "ButtonKind" + std::to_string(kind), "Mecha " + std::to_string(kind), {x, y}, team,
              [t, kind] { t->ClickCharacterHave(kind); }, {160, 90});
  }
}

void BuildTabs(Transform& page, TeamSelectManager& team) {
  GameObject& tabs = UiBuilder::Element(page, "Tabs", {400, 250}, {360, 40});
  ToggleGroup& group = tabs.AddComponent<ToggleGroup>();
  team.toggleGroupTabs[0] = &AddToggle(tabs.transform(), "TabHave", "My mechas", {-90, 0}, group, {170, 34});
  team.toggleGroupTabs[1] = &AddToggle(tabs.transform(), "TabAll", "All mechas", {90, 0}, group, {170, 34});
  // Marks the roster tab as chosen without running toggle listeners, since the tabs' contents are
  // set up by other builders that run after this one.
  team.toggleGroupTabs[0]->SetIsOnWithoutNotify(true);
}

// A help panel over the roster screen, handed the pointer by its button and back.
void BuildUpgradeHelp(Transform& page, CanvasGroup& roster) {
  // A child of the roster page rather than of the canvas, unlike the other panels, so it belongs
  // to that page.
  GameObject& panel = UiBuilder::Panel(page, "Upgrade Character", kPopupColor);
  CanvasGroup& group = Hidden(panel);
  UpGradeCharacter& help = panel.AddComponent<UpGradeCharacter>();
  help.cgroupTeamselectManager = &roster;
  Label(panel.transform(), "Text", {0, 60}, {900, 120}, 24,
        "Tap a mecha to level it up with experience items, promote it with mechas of its kind and stars, "
        "repair it, or fit upgrade chips.");
  AddButton(panel.transform(), "ButtonBack", "Back", {0, -120}, help, [h = &help] { h->ClickBack(); });
  // The button sits on the page, since one on the panel would be hidden with it. It raises alpha
  // and raycasts together, and the handler keeps a pointer to the group because the local
  // reference ends with this function.
  AddButton(page, "objUpgradeInTeam", "Upgrade", {270, -290}, help, [g = &group] {
    g->alpha = 1;
    g->blocksRaycasts = true;
  }, {160, 48});
}

// ---- The unit panel ----

void BuildStatusTab(Transform& panel, TeamSelectManager& team) {
  TeamSelectManager* t = &team;
  // Status, chips and bios lie on the same spot, at indexes 0, 1 and 2 of cgStatus_Chip_Bios.
  // Status is the one that starts shown, and its highlight in BuildUnitPanel starts active to
  // match.
  CanvasGroup& tab = Group(panel, "StatusTab", {260, -40}, {560, 380}, true);
  team.cgStatus_Chip_Bios[0] = &tab;
  Transform& s = tab.transform();
  team.txtHp = &Label(s, "txtHp", {0, 150}, {400, 30});
  team.imgSliderHealth2 = &Bar(s, "imgSliderHealth2", {0, 126}, {360, 14}, kHealthColor);
  team.txtExp = &Label(s, "txtExp", {0, 96}, {400, 30});
  team.imgSliderLevel2 = &Bar(s, "imgSliderLevel2", {0, 72}, {360, 14}, kExpColor);
  team.txtSta = &Label(s, "txtSta", {-100, 36}, {180, 30});
  team.txtAtk = &Label(s, "txtAtk", {100, 36}, {180, 30});
  Button& level = AddButton(s, "ButtonLevelUp", "Level up", {-130, -40}, team, [t] { t->ClickLevelUp(); });
  // The dot is a child of its button and so follows it; the promote and repair buttons are built
  // the same way.
  team.dotInforLevelUp = Dot(level.transform(), "dotInforLevelUp");
  Button& promote = AddButton(s, "ButtonPromote", "Promote", {130, -40}, team, [t] { t->ClickPromote(); });
  team.dotInforPromote = Dot(promote.transform(), "dotInforPromote");
  AddButton(s, "ButtonDismiss", "Sell", {-130, -110}, team, [t] { t->ClickDismiss(); });
  Button& repair = AddButton(s, "ButtonRepair", "Repair", {130, -110}, team, [t] { t->PopUpFullHealth(); });
  team.dotInforSpeedHeath = Dot(repair.transform(), "dotInforSpeedHeath");
}

void BuildChipsTab(Transform& panel, TeamSelectManager& team) {
  CanvasGroup& tab = Group(panel, "ChipsTab", {260, -40}, {560, 380}, false);
  team.cgStatus_Chip_Bios[1] = &tab;
  Transform& c = tab.transform();
  GameObject& slots = UiBuilder::Element(c, "ChipSlots", {0, 90}, {520, 110});
  for (int slot = 0; slot < TeamSelectManager::kChipSlots; ++slot) {
    // Steps of 130 from -195, which centres a row of four: -195, -65, 65 and 195.
    const float x = -195.0f + 130.0f * static_cast<float>(slot);
    Image& place = UiBuilder::AddImage(slots.transform(), "ChipSlot" + std::to_string(slot), kBoxColor, {x, 0}, {100, 100});
    place.gameObject().AddComponent<SlotChips>();
    // The lock covers the whole slot and starts active, so a slot looks locked until the manager
    // turns this object off.
    Image& lock = Picture(place.transform(), "imgLock", {0, 0}, {100, 100}, {0.05f, 0.05f, 0.05f, 0.8f});
    Label(lock.transform(), "Text", {0, 0}, {100, 30}, 18, "locked");
    team.imgLocks[static_cast<std::size_t>(slot)] = &lock.gameObject();
    // An empty slot's chip wears the manager's fadeColor, which is read here, at build time. With
    // raycasts off the pointer reaches the slot behind it, so the chip cannot be grabbed until
    // that flag is turned on.
    Image& chip = UiBuilder::AddImage(place.transform(), "imgChip", team.fadeColor, {0, 0}, {70, 70});
    chip.raycastTarget = false;
    chip.gameObject().AddComponent<DragHandleChips>();
    team.imgChipsInSlot[static_cast<std::size_t>(slot)] = &chip;
  }
  ScrollRect& stock = UiBuilder::AddScrollView(c, "ChipStock", {0, -80}, {520, 140}, false);
  stock.gameObject().AddComponent<ScrollSlotChips>();
  GameObject& content = stock.content->gameObject();
  // Three entries take 3 * 150 + 2 * 20 + 2 * 10 = 510 of the 520 width, and 120 plus padding
  // fills the height of 140 exactly. Larger cells would no longer fit.
  GridLayoutGroup& row = content.AddComponent<GridLayoutGroup>();
  row.cellSize = {150, 120};
  row.spacing = {20, 0};
  row.padding = 10;
  row.columns = TeamSelectManager::kChipKinds;
  // Read with the chip kind as index, so kChipKinds must not go above the three names here.
  const char* names[] = {"Health", "Damage", "Jump"};
  for (int kind = 0; kind < TeamSelectManager::kChipKinds; ++kind) {
    Image& entry = UiBuilder::AddImage(content.transform(), "Chip" + std::string(names[kind]), kChipColor, {0, 0}, {150, 120});
    // Each stock entry has its own group, so one kind can be dimmed or blocked without touching
    // the others.
    CanvasGroup& group = entry.gameObject().AddComponent<CanvasGroup>();
    entry.gameObject().AddComponent<DragHandleChips>();
    Label(entry.transform(), "txtKind", {0, 30}, {150, 30}, 20, names[kind]).color = Color::Black();
    Text& count = Label(entry.transform(), "txtNumberChips", {0, -20}, {150, 36}, 28);
    count.color = Color::Black();
    team.cgChipsInScrolls[static_cast<std::size_t>(kind)] = &group;
    team.txtNumberChips[static_cast<std::size_t>(kind)] = &count;
    // Entry number kind holds the value kind, provided the list is empty when this runs. It
    // appends, so a second build on the same manager would add the kinds again.
    team.sprChips.push_back(kind);
  }
}

// The third tab of the unit panel, with just the skill's picture and text; it starts hidden like
// the chips tab.
void BuildBiosTab(Transform& panel, TeamSelectManager& team) {
  CanvasGroup& tab = Group(panel, "BiosTab", {260, -40}, {560, 380}, false);
  team.cgStatus_Chip_Bios[2] = &tab;
  team.imgSkill = &Picture(tab.transform(), "imgSkill", {0, 100}, {90, 90}, kMarkColor);
  team.txtSkillInfor = &Label(tab.transform(), "txtSkillInfor", {0, -20}, {500, 120}, 22);
}

// The panel uses the manager on the roster page and has none of its own. Its three tabs hang on
// this panel, so hiding it hides them too, whichever was last open.
CanvasGroup& BuildUnitPanel(Transform& canvas, TeamSelectManager& team) {
  TeamSelectManager* t = &team;
  GameObject& panel = UiBuilder::Panel(canvas, "Unit", kPageColor);
  Transform& u = panel.transform();
  team.skeletonRepair = &Figure(u, "skeletonRepair", {-380, 40}, {240, 280});
  StarRow(u, "Stars", {-380, 210}, team.imgStars);
  team.txtName = &Label(u, "txtName", {-380, -130}, {300, 36}, 28);
  team.txtLv = &Label(u, "txtLv", {-380, -165});
  Button& status = AddButton(u, "ButtonStatus", "Status", {60, 220}, team, [t] { t->ClickStatusPanel(); }, {160, 48});
  // The mark is a thin line centred 28 below the middle of a 48 high button, so it runs along the
  // lower edge. It is a child of the button, and the chips button gets one that starts inactive.
  team.hightLightStatus = &Picture(status.transform(), "hightLightStatus", {0, -28}, {160, 6}, kMarkColor).gameObject();
  Button& chips = AddButton(u, "ButtonChips", "Chips", {240, 220}, team, [t] { t->ClickChipsPanel(); }, {160, 48});
  GameObject& chipsMark = Picture(chips.transform(), "hightLightChips", {0, -28}, {160, 6}, kMarkColor).gameObject();
  chipsMark.SetActive(false);
  team.hightLightChips = &chipsMark;
  AddButton(u, "ButtonBios", "Bios", {420, 220}, team, [t] { t->ClickBiosPanel(); }, {160, 48});
  BuildStatusTab(u, team);
  BuildChipsTab(u, team);
  BuildBiosTab(u, team);
  AddButton(u, "ButtonClose", "Close", {-380, -270}, team, [t] { t->ClosePanel(); });
  // Carries the effect animation at the same point as the figure. The picture has alpha 0, so
  // nothing of the holder itself is seen.
  Image& effect = Picture(u, "skeletonEffect", {-380, 40}, {10, 10}, {1, 1, 1, 0});
  SkeletonAnimation& effectFigure = effect.gameObject().AddComponent<SkeletonAnimation>();
  effectFigure.skeletonName = kEffectSkeleton;
  effectFigure.useRealTime = true;
  team.skeletonEffect = &effectFigure;
  return Hidden(panel);
}

// ---- Popups ----

CanvasGroup& BuildLevelUp(Transform& canvas, TeamSelectManager& team) {
  TeamSelectManager* t = &team;
  GameObject& popup = UiBuilder::Panel(canvas, "Level Up", kPopupColor);
  Transform& p = popup.transform();
  Picture(p, "Frame", {0, 0}, {900, 560}, kBoxColor);
  team.imgCharacterLvUp = &Picture(p, "imgCharacter", {-330, 150}, {120, 120}, kFigureColor);
  StarRow(p, "Stars", {-330, 70}, team.objStarsLvUp);
  // Indexed by item kind, so kItemKinds must not exceed three. The same number picks the handles
  // and is what AddMoreExp and SubExp receive.
  const char* items[] = {"Small", "Large", "Big"};
  for (int kind = 0; kind < TeamSelectManager::kItemKinds; ++kind) {
    const float x = -120.0f + 170.0f * static_cast<float>(kind);
    GameObject& item = UiBuilder::Element(p, "Item" + std::to_string(kind), {x, 140}, {150, 200});
    Transform& i = item.transform();
    Label(i, "txtName", {0, 90}, {150, 26}, 18, items[kind]);
    // Each column shows the stock above and the amount being used below. Both counts are printed
    // in black over a white picture at the same position, so picture and text must be moved
    // together.
    team.imgItemHave[static_cast<std::size_t>(kind)] = &Picture(i, "imgHave", {0, 50}, {60, 50});
    team.txtNumberHave[static_cast<std::size_t>(kind)] = &Label(i, "txtNumberHave", {0, 50}, {60, 30}, 20);
    team.txtNumberHave[static_cast<std::size_t>(kind)]->color = Color::Black();
    team.objDotItemHave[static_cast<std::size_t>(kind)] = Dot(team.imgItemHave[static_cast<std::size_t>(kind)]->transform(), "objDot");
    AddButton(i, "ButtonAdd", "+", {40, -10}, team, [t, kind] { t->AddMoreExp(kind); }, {56, 44});
    AddButton(i, "ButtonSub", "-", {-40, -10}, team, [t, kind] { t->SubExp(kind); }, {56, 44});
    team.imgItemUsing[static_cast<std::size_t>(kind)] = &Picture(i, "imgUsing", {0, -66}, {60, 50});
    team.txtNumberUsing[static_cast<std::size_t>(kind)] = &Label(i, "txtNumberUsing", {0, -66}, {60, 30}, 20);
    team.txtNumberUsing[static_cast<std::size_t>(kind)]->color = Color::Black();
  }
  team.txtExpLvUp = &Label(p, "txtExp", {0, 0}, {400, 30});
  team.imgExpLvUp = &Bar(p, "imgExp", {0, -26}, {500, 14}, kExpColor);
  team.txtLvCompare = &Label(p, "txtLvCompare", {-200, -70}, {300, 30}, 20);
  team.txtHpCompare = &Label(p, "txtHpCompare", {200, -70}, {300, 30}, 20);
  team.txtAtkCompare = &Label(p, "txtAtkCompare", {-200, -105}, {300, 30}, 20);
  team.txtStaCompare = &Label(p, "txtStaCompare", {200, -105}, {300, 30}, 20);
  // The button has no fixed caption: its text is handed to the manager as txtExpReceive. It is
  // found by the child name "Text" and used without a check, so that name must stay as UiBuilder
  // gives it.
  Button& confirm = AddButton(p, "btnConfirmLvUp", "", {120, -200}, team, [t] { t->ConfirmUpgradeLevel(); }, {240, 80});
  team.txtExpReceive = confirm.transform().Find("Text")->gameObject().GetComponent<Text>();
  team.btnConfirmLvUp = &confirm;
  // Closes through the manager, as the unit panel does; the promotion, sale and repair popups go
  // back through Master instead.
  AddButton(p, "ButtonClose", "Close", {-160, -200}, team, [t] { t->CloseLeveUpPanel(); });
  return Hidden(popup);
}

// The left side shows the mecha to be promoted, the top right row the required mechas, and the
// list below it the candidates. Candidates are not made here, as their number depends on the
// roster.
CanvasGroup& BuildPromote(Transform& canvas, TeamSelectManager& team) {
  TeamSelectManager* t = &team;
  GameObject& popup = UiBuilder::Panel(canvas, "Promote", kPopupColor);
  Transform& p = popup.transform();
  Picture(p, "Frame", {0, 0}, {1000, 600}, kBoxColor);
  team.imgCharacterPromote = &Picture(p, "imgCharacter", {-380, 180}, {110, 110}, kFigureColor);
  team.txtNamePromote = &Label(p, "txtName", {-380, 105});
  team.txtLevelPromote = &Label(p, "txtLevel", {-380, 75});
  team.txtHealthPromote = &Label(p, "txtHealth", {-380, 45});
  team.imgHealthPromote = &Bar(p, "imgHealth", {-380, 22}, {180, 12}, kHealthColor);
  GameObject& stars = UiBuilder::Element(p, "Stars", {-380, 250}, {150, 24});
  // StarRow is not used because it stores game objects and the manager wants the pictures here.
  // Stars are 28 apart from -56, which centres five of them.
  for (int star = 0; star < TeamSelectManager::kStarMarks; ++star)
    team.imgStarsPromote[static_cast<std::size_t>(star)] =
        &Picture(stars.transform(), "Star" + std::to_string(star), {-56.0f + 28.0f * star, 0}, {22, 22}, kMarkColor);
  Image& next = Picture(p, "objStarPromote", {0, 0}, {30, 6}, kDotColor);
  team.objStarPromote = &next.gameObject();
  team.txtAtkPromote = &Label(p, "txtAtk", {-380, -20}, {300, 30}, 20);
  team.txtStaPromote = &Label(p, "txtSta", {-380, -50}, {300, 30}, 20);
  team.txtHpPromote = &Label(p, "txtHp", {-380, -80}, {300, 30}, 20);
  GameObject& requireRow = UiBuilder::Element(p, "Requires", {120, 210}, {560, 110});
  for (int mark = 0; mark < TeamSelectManager::kRequireMarks; ++mark) {
    // Steps of 140 from -210 centre a row of four required mechas.
    const float x = -210.0f + 140.0f * static_cast<float>(mark);
    Image& require = UiBuilder::AddImage(requireRow.transform(), "Require" + std::to_string(mark), kCardColor, {x, 0}, {100, 100});
    // The frame picture itself becomes the button, and mark is copied so that a click reports its
    // own place in the row.
    require.gameObject().AddComponent<Button>().onClick.AddListener(team, [t, mark] { t->ClickReqirePromote(mark); });
    // Starts inactive, so a place looks empty until a mecha is chosen for it. It is smaller than
    // the frame, which stays visible around it.
    Image& chosen = Picture(require.transform(), "objCharacterSelected", {0, 0}, {80, 80}, kFigureColor);
    chosen.gameObject().SetActive(false);
    team.imgRequirePromote[static_cast<std::size_t>(mark)] = &require;
    team.objCharacterSelectedPromote[static_cast<std::size_t>(mark)] = &chosen;
  }
  ScrollRect& candidates = UiBuilder::AddScrollView(p, "Candidates", {120, -50}, {560, 290});
  // The same cell size, gaps and columns as the roster list, since both hold faces made by
  // MechaFace.
  GridLayoutGroup& grid = candidates.content->gameObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = kCardSize;
  grid.spacing = {12, 10};
  grid.padding = 8;
  grid.columns = kListColumns;
  team.contentPromote = &candidates.content->gameObject();
  team.btnPromote = &AddButton(p, "btnPromote", "Promote", {260, -250}, team, [t] { t->PromoteConfirm(); });
  // Promotion, sale and repair pass false here, whereas the roster page and the catalogue pass
  // true. Keep the argument when copying a close button.
  AddButton(p, "ButtonClose", "Close", {-20, -250}, team, [] { Master::BackClick(false); });
  return Hidden(popup);
}

// The question is fixed text and the price a label of its own below it, so the manager has just
// the amount to write.
CanvasGroup& BuildDismiss(Transform& canvas, TeamSelectManager& team) {
  TeamSelectManager* t = &team;
  GameObject& popup = UiBuilder::Panel(canvas, "Dismiss", kPopupColor);
  Transform& p = popup.transform();
  Picture(p, "Frame", {0, 0}, {700, 460}, kBoxColor);
  team.imgCharacterDismiss = &Picture(p, "imgCharacter", {-200, 90}, {120, 120}, kFigureColor);
  StarRow(p, "Stars", {-200, 175}, team.objStarsDismiss);
  team.txtNameDismiss = &Label(p, "txtName", {100, 150});
  team.txtLevelDismiss = &Label(p, "txtLevel", {100, 115});
  team.txtMaxDismiss = &Label(p, "txtMax", {100, 80});
  team.txtStaDismiss = &Label(p, "txtSta", {100, 45});
  team.txtAtkDismiss = &Label(p, "txtAtk", {100, 10});
  Label(p, "Question", {0, -50}, {600, 30}, 22, "Sell this mecha for");
  team.txtPriceDismiss = &Label(p, "txtPrice", {0, -85}, {300, 36}, 28);
  AddButton(p, "ButtonConfirm", "Sell", {120, -170}, team, [t] { t->DismissCharacterToChip(); });
  AddButton(p, "ButtonClose", "Close", {-120, -170}, team, [] { Master::BackClick(false); });
  return Hidden(popup);
}

CanvasGroup& BuildRepair(Transform& canvas, TeamSelectManager& team) {
  TeamSelectManager* t = &team;
  GameObject& popup = UiBuilder::Panel(canvas, "Full Health", kPopupColor);
  Transform& p = popup.transform();
  Picture(p, "Frame", {0, 0}, {700, 320}, kBoxColor);
  // Here the question is an empty label too, so its wording comes from the manager.
  team.txtRepairQuestion = &Label(p, "txtQuestion", {0, 70}, {640, 36}, 26);
  team.txtRepairPrice = &Label(p, "txtPrice", {0, 20}, {300, 36}, 28);
  AddButton(p, "ButtonConfirm", "Repair", {120, -90}, team, [t] { t->ConfirmFullHealth(); });
  AddButton(p, "ButtonClose", "Close", {-120, -90}, team, [] { Master::BackClick(false); });
  return Hidden(popup);
}

// One page serves all kinds: the two arrow buttons step through them and the same figure and texts
// are filled again. The manager holds the arrows' handles, so it can change them as well as
// receive their clicks.
CanvasGroup& BuildCatalogue(Transform& canvas, TeamSelectManager& team) {
  TeamSelectManager* t = &team;
  GameObject& page = UiBuilder::Panel(canvas, "Character Have", kPageColor);
  Transform& c = page.transform();
  team.skeletonHave = &Figure(c, "skeletonHave", {-300, 40}, {260, 300});
  team.txtNameHave = &Label(c, "txtName", {150, 200}, {400, 40}, 32);
  team.txtLevelHave = &Label(c, "txtLevel", {150, 160});
  team.txtHpHave = &Label(c, "txtHp", {150, 120});
  team.txtAtkHave = &Label(c, "txtAtk", {150, 85});
  team.txtStaHave = &Label(c, "txtSta", {150, 50});
  team.txtSkillNameHave = &Label(c, "txtSkillName", {150, 0}, {500, 32}, 24);
  team.txtSkillInforHave = &Label(c, "txtSkillInfor", {150, -60}, {520, 90}, 20);
  team.btnPrevHave = &AddButton(c, "btnPrevHave", "<", {-520, 40}, team, [t] { t->PrevCharacterHave(); }, {70, 70});
  team.btnNextHave = &AddButton(c, "btnNextHave", ">", {520, 40}, team, [t] { t->NextCharacterHave(); }, {70, 70});
  AddButton(c, "ButtonBack", "Back", {0, -260}, team, [] { Master::BackClick(true); });
  return Hidden(page);
}

// ---- Templates ----

// The face of a roster card and of a promotion row; its button (child 1) covers it.
Button& MechaFace(GameObject& root, ListViews::MechaCard& view) {
  // The root gets its size and background here, so callers pass an object that does not have them
  // yet. The view is filled with handles to the parts, and the button is returned because each
  // caller stores it differently.
  root.AddComponent<RectTransform>().SetSizeDelta(kCardSize);
  root.AddComponent<Image>().color = kCardColor;
  Transform& r = root.transform();
  view.portrait = &Picture(r, "imgCharacter", {0, 20}, {80, 80}, kFigureColor);
  // The portrait must be added before the button and nothing between them, or the button is no
  // longer child 1.
  Button& button = UiBuilder::AddButton(r, "Button", "", {0, 0}, kCardSize);
  // Nearly transparent, so the portrait shows through while the picture still takes clicks over
  // the whole card.
  button.GetComponent<Image>()->color = {1, 1, 1, 0.02f};
  view.level = &Label(r, "txtLevel", {0, 60}, {110, 24}, 18);
  view.healthBar = &Bar(r, "imgSliderHealth", {0, -38}, {100, 10}, kHealthColor);
  view.health = &Label(r, "txtHealth", {0, -56}, {120, 22}, 16);
  GameObject& stars = UiBuilder::Element(r, "stars", {0, -20}, {100, 14});
  // The count follows the view's array. Steps of 18 from -36 centre five stars.
  for (std::size_t star = 0; star < view.stars.size(); ++star)
    view.stars[star] =
        &Picture(stars.transform(), "Star" + std::to_string(star), {-36.0f + 18.0f * star, 0}, {12, 12}, kMarkColor)
             .gameObject();
  return button;
}

void BuildCard(GameObject& root) {
  root.SetTag(ObjTag::itemCharacter);
  // The component comes first because MechaFace writes into its view. The root also gets a
  // CanvasGroup, so a card can be faded or made to pass clicks as a whole.
  DragHandeler& card = root.AddComponent<DragHandeler>();
  card.obj = &MechaFace(root, card.view).gameObject();
  card.cgroupThis = &root.AddComponent<CanvasGroup>();
}

void BuildPromoteRow(GameObject& root) {
  PromoteItem& row = root.AddComponent<PromoteItem>();
  row.btn = &MechaFace(root, row.view);
  // A green tint over the whole card, weak enough at 0.35 to leave the face readable. It is added
  // after the face, so the button keeps its place as child 1.
  Image& chosen = Picture(root.transform(), "objChoosed", {0, 0}, {kCardSize.x, kCardSize.y}, {0.2f, 1, 0.3f, 0.35f});
  chosen.gameObject().SetActive(false);
  row.objChoosed = &chosen.gameObject();
}

// As large as the chip picture in a slot, 70 by 70, so the chip keeps its size while it is
// dragged.
void BuildChipGhost(GameObject& root) {
  root.AddComponent<RectTransform>().SetSizeDelta({70, 70});
  root.AddComponent<Image>().color = kChipColor;
}
}  // namespace

// The keys are constants shared with the code that asks for the objects, so they should not be
// replaced by literals. A card's key is also the tag that BuildCard sets on it.
void RegisterTeamSelectTemplates(Engine& engine) {
  engine.RegisterTemplate(ObjTag::itemCharacter, BuildCard);
  engine.RegisterTemplate(PromoteItem::kTemplate, BuildPromoteRow);
  engine.RegisterTemplate(DragHandleChips::kGhostTemplate, BuildChipGhost);
}

CanvasGroup& BuildTeamSelectPage(Transform& canvas, MainMenuCanvas& hub) {
  MainMenuCanvas* h = &hub;
  // The name comes from Master, so the page and Master agree on it; a literal here could drift
  // apart from it.
  GameObject& page = UiBuilder::Panel(canvas, Master::kTeamSelectedPanel, kPageColor);
  // Must come before the builders below: they all write into the manager, and the chips tab also
  // reads its fadeColor.
  TeamSelectManager& team = page.AddComponent<TeamSelectManager>();
  Transform& t = page.transform();
  BuildLeadDisplay(t, team);
  BuildSlots(t, team);
  BuildTabs(t, team);
  BuildHaveTab(t, team);
  BuildAllTab(t, team);
  AddButton(t, "ButtonBack", "Back", {-460, -290}, team, [] { Master::BackClick(true); });
  // The fight is started by the hub and not by the manager, hence the captured hub pointer.
  AddButton(t, "ButtonFight", "Fight", {460, -290}, team, [h] { h->CLickFightInTeamSelect(); });
  // An empty marker at the spot where the hand is first placed. The hand can move and the marker
  // keeps its starting point.
  GameObject& start = UiBuilder::Element(t, "HandStart", {-200, -250}, {10, 10});
  team.start = &start;
  Image& hand = Picture(t, "objHand", {-200, -250}, {40, 40}, kMarkColor);
  hand.gameObject().SetActive(false);
  team.objHand = &hand.gameObject();
  // Relies on UiBuilder::Panel having added the group. The help panel keeps a pointer to it.
  CanvasGroup& roster = *page.GetComponent<CanvasGroup>();
  BuildUpgradeHelp(t, roster);

  // These six panels hang on the canvas and not on the roster page, so hiding the page does not
  // hide them. Each comes back hidden, and the manager holds its group to show it later.
  team.cgroupUnit = &BuildUnitPanel(canvas, team);
  team.cgLevelUp = &BuildLevelUp(canvas, team);
  team.cgroupPromote = &BuildPromote(canvas, team);
  team.cgroupDismiss = &BuildDismiss(canvas, team);
  team.cgRegenFullHealth = &BuildRepair(canvas, team);
  team.cgCharacterHave = &BuildCatalogue(canvas, team);
  return Hidden(page);
}

}  // namespace game::MainScreenScene
