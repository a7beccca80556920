/*
 * Builds the campaign screens in code: the page of worlds, stars and levels with its
 * ClickCampaignSetting, then the level detail page and the star reward popup beside it under the
 * canvas. The builders store widgets in the screen's fields, and the world, bag, row or slot
 * number given to a click callback is also the index of the matching widgets. Many texts start
 * empty and progress marks start inactive, to be filled in later by the screen. The fight button
 * calls the menu hub instead, and the back buttons call Master.
 */
#include "game/scenes/CampaignPage.hpp"

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/ClickCampaignSetting.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/scenes/PageParts.hpp"

namespace game::MainScreenScene {

namespace {
using namespace PageParts;
using Campaign = ClickCampaignSetting;
const Color kPageColor{0.1f, 0.12f, 0.16f, 1};
const Color kPopupColor{0, 0, 0, 0.7f};
const Color kLockColor{0.05f, 0.05f, 0.08f, 0.85f};
const Color kStarColor{1, 0.85f, 0.2f, 1};
const Color kBagColor{0.85f, 0.55f, 0.2f, 1};
const Color kRowColor{0.22f, 0.28f, 0.38f, 1};
constexpr float kBarWidth = 600;
constexpr float kListWidth = 720, kListHeight = 400;
// Centres of the world buttons, 300 apart, which leaves 40 between buttons 260 wide. The selection
// marker uses the same values, so it stays lined up with them.
const float kWorldX[Campaign::kWorldCount] = {-450, -150, 150, 450};



// Returns the button itself so that callers can recolour its image, hide it or hang further
// widgets on it.
Button& AddButton(Transform& parent, const std::string& name, const std::string& text, Vector2 at, Campaign& screen,
                  std::function<void()> onClick, Vector2 size = {200, 56}) {
  Button& button = UiBuilder::AddButton(parent, name, text, at, size);
  button.onClick.AddListener(screen, std::move(onClick));
  return button;
}


// A lock over a button: it takes the touch, so a locked world or level never reacts.
GameObject& Lock(Transform& parent, Vector2 size) {
  Image& lock = UiBuilder::AddImage(parent, "objLock", kLockColor, {0, 0}, size);
  Label(lock.transform(), "Text", "LOCKED", {0, 0}, size, 20);
  return lock.gameObject();
}

// Three stars in a row: the first clear, the time and the health.
GameObject& Stars(Transform& parent, const char* name, Vector2 at, float size) {
  // The stars are the holder's only children and are added in order, so child number and star
  // number agree; BuildDetail depends on that. With size 28 they sit at x = -36.4, 0 and 36.4,
  // inside a holder 112 wide. All start inactive.
  GameObject& holder = UiBuilder::Element(parent, name, at, {size * 4, size});
  for (int star = 0; star < 3; ++star)
    Picture(holder.transform(), "Star" + std::to_string(star), kStarColor, {(star - 1) * size * 1.3f, 0}, {size, size})
        .gameObject()
        .SetActive(false);
  return holder;
}

void BuildWorlds(Transform& page, Campaign& screen) {
  Campaign* s = &screen;
  screen.txtChapter = &Label(page, "txtChapter", "", {0, 240}, {600, 44}, 32);
  // Starts under world 0. The button's lower edge is at 146, and the marker, 8 high and centred at
  // 138, lies just below it.
  Image& marker = Picture(page, "objChapterSelected", kStarColor, {kWorldX[0], 138}, {260, 8});
  screen.objChapterSelected = &marker.gameObject();
  for (int world = 0; world < Campaign::kWorldCount; ++world) {
    Button& button = AddButton(page, "ButtonWorld" + std::to_string(world), "World " + std::to_string(world + 1),
                               {kWorldX[world], 176}, screen, [s, world] { s->ClickCampaignWorld(world); }, {260, 60});
    // The marker's position for this world; its height must match the 138 used when the marker is
    // created.
    screen.posCampaignInWorld[static_cast<std::size_t>(world)] = {kWorldX[world], 138};
    GameObject& lock = Lock(button.transform(), {260, 60});
    // Only the first world starts open.
    lock.SetActive(world != 0);
    screen.objLocksWorld[static_cast<std::size_t>(world)] = &lock;
  }
}

void BuildStarBar(Transform& page, Campaign& screen) {
  Campaign* s = &screen;
  Picture(page, "StarBar", {0.25f, 0.25f, 0.3f, 1}, {0, 100}, {kBarWidth, 14});
  // Lies exactly over the grey bar and is drawn as a filled image, so fillAmount 0 leaves just the
  // grey visible.
  Image& fill = Picture(page, "imgSliderProgress", kStarColor, {0, 100}, {kBarWidth, 14});
  fill.type = Image::Type::Filled;
  fill.fillAmount = 0;
  screen.imgSliderProgress = &fill;
  // Star counts that earn a bag, one for each bag; the loop uses them both for the position and
  // for the caption.
  const int milestones[Campaign::kBagCount] = {5, 16, 24};
  for (int bag = 0; bag < Campaign::kBagCount; ++bag) {
    // Maps a star count onto the bar, from x = -300 for none to 300 for kStarsForFullBar, so half
    // of that count would land at 0. Multiplying by the float width first keeps the division from
    // being cut to whole numbers.
    const float x = -kBarWidth / 2 + kBarWidth * milestones[bag] / Campaign::kStarsForFullBar;
    Image& mark = Picture(page, "objStarProgressActive" + std::to_string(bag), kStarColor, {x, 100}, {22, 22});
    mark.gameObject().SetActive(false);
    screen.objStarProgressActives[static_cast<std::size_t>(bag)] = &mark.gameObject();
    Label(page, "txtStars" + std::to_string(bag), std::to_string(milestones[bag]) + " stars", {x, 124}, {120, 24}, 16);
    Button& button = AddButton(page, "objBagReward" + std::to_string(bag), "Bag", {x, 64}, screen,
                               [s, bag] { s->GetStar(bag); }, {80, 44});
    button.GetComponent<Image>()->color = kBagColor;
    // Both the mark and the bag start inactive, leaving only the caption visible at each
    // milestone.
    button.gameObject().SetActive(false);
    screen.objBagRewards[static_cast<std::size_t>(bag)] = &button.gameObject();
  }
}

// Creates one world's worth of rows. A click reports the row in this list, not a level number
// counted across worlds.
void BuildLevelList(Transform& page, Campaign& screen) {
  Campaign* s = &screen;
  ScrollRect& scroll = UiBuilder::AddScrollView(page, "recScrollCampaign", {0, -150}, {kListWidth, kListHeight});
  screen.recScrollCampaign = &scroll;
  RectTransform& content = *scroll.content.Get();
  // The content must be as tall as all rows together, or the scroll view could not reach the last
  // ones.
  const float height = Campaign::kRowHeight * Campaign::kLevelsPerWorld;
  content.SetSizeDelta({0, height});
  for (int row = 0; row < Campaign::kLevelsPerWorld; ++row) {
    const auto r = static_cast<std::size_t>(row);
    // Positions count from the middle of the content, so the first row starts half a row below the
    // top edge. Four rows of height 100, for example, would sit at 150, 50, -50 and -150.
    const float y = height / 2 - Campaign::kRowHeight / 2 - Campaign::kRowHeight * row;
    // The button is 14 lower than its row, which leaves a gap between neighbours, and 680 wide in
    // a list of 720.
    Button& button = AddButton(content.transform(), "Level" + std::to_string(row), "", {0, y}, screen,
                               [s, row] { s->ClickBtnMapInScroll(row); }, {kListWidth - 40, Campaign::kRowHeight - 14});
    button.GetComponent<Image>()->color = kRowColor;
    Transform& b = button.transform();
    screen.btnFightRenders[r] = button.GetComponent<Image>();
    screen.txtNumberMaps[r] = &Label(b, "txtNumberMap", "", {-220, 0}, {160, 40}, 30);
    screen.objParrentLockStar[r] = &Stars(b, "objParrentLockStar", {180, 0}, 28);
    // Added after the label and the stars and as large as the button, so it covers the whole row.
    // It stays on until the screen opens the level.
    GameObject& lock = Lock(b, {kListWidth - 40, Campaign::kRowHeight - 14});
    lock.SetActive(true);
    screen.objLockInScrollMaps[r] = &lock;
  }
}

// Builds one card for each team slot, 150 wide and 170 apart: slot 0 is at x = -420 and slot 1 at
// -250. The slots start inactive, so an unused one stays invisible.
void BuildTeamPreview(Transform& page, Campaign& screen) {
  Campaign* s = &screen;
  for (int slot = 0; slot < Campaign::kSlotCount; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    GameObject& root =
        UiBuilder::Element(page, "objSlotCharacter" + std::to_string(slot), {-420.0f + 170.0f * slot, -110}, {150, 200});
    Transform& r = root.transform();
    // The whole card is a button without text; it is added first so that the portrait, the bars
    // and the labels lie over it.
    AddButton(r, "ButtonLead", "", {0, 0}, screen, [s, slot] { s->ChangeFirstPlayer(slot); }, {150, 200});
    // A reference into the screen's own array, so the assignments below fill the card the screen
    // keeps.
    ListViews::MechaCard& card = screen.slotCards[i];
    card.portrait = &Picture(r, "imgTeamSelect", Color::White(), {0, 24}, {100, 100});
    Image& health = Picture(r, "imgSliderHealth", {0.3f, 0.85f, 0.3f, 1}, {0, -44}, {130, 12});
    health.type = Image::Type::Filled;
    card.healthBar = &health;
    card.health = &Label(r, "txtHpCharacter", "", {0, -64}, {150, 26}, 18);
    card.level = &Label(r, "txtLevelCharacter", "", {0, 88}, {150, 26}, 18);
    GameObject& stars = UiBuilder::Element(r, "parrentStarCharacter", {0, -86}, {100, 16});
    // The number of stars comes from the card. They stand 18 apart from x = -36, which puts the
    // third one in the middle.
    for (std::size_t star = 0; star < card.stars.size(); ++star)
      card.stars[star] =
          &Picture(stars.transform(), "Star" + std::to_string(star), kStarColor, {-36.0f + 18.0f * star, 0}, {14, 14})
               .gameObject();
    // The bar above the card that marks the leading slot; it starts off.
    Image& lead = Picture(r, "objHightLight", kStarColor, {0, 106}, {150, 8});
    lead.gameObject().SetActive(false);
    screen.objHightLights[i] = &lead.gameObject();
    root.SetActive(false);
    screen.objSlotCharacters[i] = &root;
  }
}

CanvasGroup& BuildDetail(Transform& canvas, Campaign& screen, MainMenuCanvas& hub) {
  GameObject& page = UiBuilder::Panel(canvas, "Campaign Detail", kPageColor);
  Transform& t = page.transform();
  screen.txtChapter1 = &Label(t, "txtChapter1", "", {0, 240}, {600, 40}, 28);
  screen.txtnumberMap = &Label(t, "txtnumberMap", "", {0, 195}, {600, 44}, 34);
  GameObject& stars = Stars(t, "objStarComplete", {0, 150}, 36);
  // Takes the stars back from the holder by child number, so nothing else may be added to the
  // holder before them.
  for (int star = 0; star < 3; ++star)
    screen.objStarComplete[static_cast<std::size_t>(star)] = &stars.transform().GetChild(star)->gameObject();
  Label(t, "txtMissions", "Missions", {280, 100}, {500, 32}, 26);
  // The first mission reads the same for every level, so its label is not stored; the time and
  // damage missions are filled in by the screen.
  Label(t, "txtMissionClear", "Clear level", {280, 60}, {560, 30}, 20);
  screen.txtTimeMission = &Label(t, "txtTimeMission", "", {280, 25}, {560, 30}, 20);
  screen.txtTakeDameMisson = &Label(t, "txtTakeDameMisson", "", {280, -10}, {560, 30}, 20);
  Label(t, "txtRewards", "Rewards", {280, -70}, {500, 32}, 26);
  screen.txtRewardCampaign = &Label(t, "txtRewardCampaign", "", {280, -110}, {560, 34}, 24);
  BuildTeamPreview(t, screen);
  MainMenuCanvas* h = &hub;
  AddButton(t, "ButtonBack", "Back", {-440, -280}, screen, [] { Master::BackClick(true); });
  // Starting the fight belongs to the hub, not to this screen, hence the separate pointer in the
  // callback.
  AddButton(t, "ButtonFight", "Fight", {440, -280}, screen, [h] { h->CLickFightInTeamSelect(); });
  return Hidden(page);
}

CanvasGroup& BuildStarReward(Transform& canvas, Campaign& screen) {
  Campaign* s = &screen;
  GameObject& popup = UiBuilder::Panel(canvas, "Star Reward", kPopupColor);
  Transform& t = popup.transform();
  Label(t, "Title", "Star reward", {0, 160}, {600, 56}, 40);
  // This text and the left picture share one position and are alternatives: the picture starts
  // inactive, so the text shows unless the screen switches them.
  screen.txtRewardResource = &Label(t, "txtRewardResource", "", {-150, 40}, {260, 44}, 30);
  Image& left = Picture(t, "imgRewardLeft", kBagColor, {-150, 40}, {90, 90});
  left.gameObject().SetActive(false);
  screen.imgRewardLeft = &left;
  screen.txtNumberRewardLeft = &Label(t, "txtNumberRewardLeft", "", {-150, -30}, {200, 34}, 24);
  screen.imgRewardRight = &Picture(t, "imgRewardRight", {0.4f, 0.8f, 0.5f, 1}, {150, 40}, {90, 90});
  screen.txtNumberRewardRight = &Label(t, "txtNumberRewardRight", "", {150, -30}, {200, 34}, 24);
  AddButton(t, "ButtonOk", "OK", {0, -150}, screen, [s] { s->ClickOkGetStarReward(); });
  return Hidden(popup);
}
}  // namespace

// The screen component must exist before the builders run, since they write into it. The detail
// page and the popup hang under the canvas with groups of their own; the caller gets only the main
// page's group, and the screen holds all three.
CanvasGroup& BuildCampaignPage(Transform& canvas, MainMenuCanvas& hub) {
  GameObject& page = UiBuilder::Panel(canvas, "Campaign", kPageColor);
  Campaign& screen = page.AddComponent<Campaign>();
  Transform& t = page.transform();
  BuildWorlds(t, screen);
  BuildStarBar(t, screen);
  BuildLevelList(t, screen);
  AddButton(t, "ButtonBack", "Back", {-520, -280}, screen, [] { Master::BackClick(true); }, {160, 56});
  CanvasGroup& group = Hidden(page);
  screen.cgCampaignSetting = &group;
  screen.cgCampaignShowInfor = &BuildDetail(canvas, screen, hub);
  screen.cgPopupStarReward = &BuildStarReward(canvas, screen);
  return group;
}

}  // namespace game::MainScreenScene
