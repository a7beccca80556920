/*
 * Builds the tutorial's own interface and connects its steps to screens that already exist.
 * BuildPanel makes the shared base, a canvas with a dim tap area, two bubbles and a pointing hand,
 * and each tutorial adds its own parts to it. BuildMainScreen then puts locks over hub buttons and
 * looks up by name the controls its steps point at. Those lookups run once, so the screens must be
 * built before it is called and their object names must match the strings here. BuildIntroVideo
 * stands apart, with a canvas of its own.
 */
#include "game/scenes/TutorialPages.hpp"

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/video/VideoPlayer.hpp"
#include "game/economy/ShopController.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/tutorial/StreamVideo.hpp"
#include "game/tutorial/TutorialMainScene.hpp"
#include "game/tutorial/TutorialPanel.hpp"

namespace game::TutorialPages {

namespace {
const Color kDim{0, 0, 0, 0.6f};
const Color kBubble{0.95f, 0.95f, 0.85f, 1};
const Color kLock{0.05f, 0.05f, 0.08f, 0.75f};
constexpr const char* kHandSkeleton = "tutorial_hand";
constexpr const char* kUnlockSkeleton = "tutorial_unlock";
constexpr const char* kIntroClip = "intro";

// Raycasts are off so that a tap on the words still reaches the dim panel's button and moves the
// tutorial on.
Text& Words(Transform& parent, const char* name, Vector2 at, Vector2 size, float fontSize) {
  Text& text = UiBuilder::AddText(parent, name, "", at, size, fontSize);
  text.color = Color::Black();
  text.raycastTarget = false;
  return text;
}

// A bubble at one side of the screen; its box is resized to its text.
void Bubble(Transform& panel, const char* name, const char* textName, float x, float width, Handle<GameObject>& tab,
            Handle<Text>& text, Handle<RectTransform>& box) {
  GameObject& root = UiBuilder::Element(panel, name, {x, -200}, {width, 120});
  Image& image = UiBuilder::AddImage(root.transform(), "imgBox", kBubble, {}, {width, 120});
  image.raycastTarget = false;
  // The text is 30 narrower and 20 lower than the box, a margin of 15 at the sides and 10 above
  // and below: a width of 430 leaves 400 for words.
  text = &Words(image.transform(), textName, {}, {width - 30, 100}, 22);
  // This is the rectangle of the inner picture, not of the root. Resizing it leaves the root's own
  // place and size alone, while the root is what gets shown and hidden.
  box = image.GetComponent<RectTransform>();
  root.SetActive(false);
  tab = &root;
}

Handle<GameObject> Named(Transform& root, const char* name) {
  return FindUnder(root, name);
}

// A lock over a hub button: it takes the taps meant for the button until its stage.
Handle<GameObject> LockOver(Transform& page, const char* buttonName) {
  // A missing button gives an empty handle and no lock.
  GameObject* button = FindUnder(page, buttonName);
  if (!button) return {};
  const RectTransform* rect = button->GetComponent<RectTransform>();
  // The lock becomes a child of the page, not of the button, and copies the button's place and
  // size once. This relies on the button being placed relative to the page itself, and a button
  // moved later leaves its lock behind. Added last, the lock lies over the button, and it stays
  // active until the tutorial opens it.
  Image& lock = UiBuilder::AddImage(page, std::string("objLock") + buttonName, kLock,
                                    rect ? rect->anchoredPosition() : Vector2{},
                                    rect ? rect->size() : Vector2{180, 56});
  return &lock.gameObject();
}
}  // namespace

// Depth-first search that tests root before its children and returns the first exact match, or
// null. Inactive objects are found too, which matters because most screens are hidden at build
// time. Where a name occurs more than once, child order decides, so callers first find the right
// screen or popup and search inside it.
GameObject* FindUnder(Transform& root, const char* name) {
  if (root.gameObject().name() == name) return &root.gameObject();
  for (Transform* child : root.children())
    if (GameObject* found = FindUnder(*child, name)) return found;
  return nullptr;
}

// Fills panel with references to the parts it creates and returns the canvas, to which callers add
// their own objects. The battle, the editor and the main screen all start from here, so a change
// of names, order or starting state reaches all three.
GameObject& BuildPanel(Engine& engine, TutorialPanel& panel, const TutorialPanelStyle& style, Behaviour& owner,
                       std::function<void()> onTap) {
  GameObject& canvas = UiBuilder::Canvas(engine, "TutorialCanvas", kTutorialSortingOrder);
  GameObject& dim = UiBuilder::Panel(canvas.transform(), "PanelTutorial", kDim);
  CanvasGroup& group = *dim.GetComponent<CanvasGroup>();
  // The panel starts invisible and lets taps through, although its object is active. Showing it
  // takes both settings, alpha and blocksRaycasts, through cgPanelTutorial; alpha alone would give
  // a visible panel that ignores taps.
  group.alpha = 0;
  group.blocksRaycasts = false;
  // The whole dim area is one button, so a tap anywhere on it counts as a tap on the tutorial. The
  // listener is registered with owner, the tutorial behaviour that onTap calls.
  dim.AddComponent<Button>().onClick.AddListener(owner, std::move(onTap));
  Transform& d = dim.transform();
  Bubble(d, "TabLeft", "txtLeft", -330, style.bubbleWidth, panel.objTabLeft, panel.txtLeft, panel.rectImgLeft);
  Bubble(d, "TabRight", "txtRight", 330, style.bubbleWidth, panel.objTabRight, panel.txtRight, panel.rectImgRight);
  // An empty element that draws nothing; panel only needs its transform.
  GameObject& lift = UiBuilder::Element(d, "trnPanel", {}, {1, 1});
  panel.trnPanel = &lift;
  Image& hand = UiBuilder::AddImage(d, "skeletonHand", {1, 0.8f, 0.3f, 1}, {}, {48, 48});
  hand.raycastTarget = false;
  SkeletonAnimation& handFigure = hand.gameObject().AddComponent<SkeletonAnimation>();
  handFigure.skeletonName = kHandSkeleton;
  handFigure.useRealTime = true;
  hand.gameObject().SetActive(false);
  panel.skeletonHand = &handFigure;
  panel.cgPanelTutorial = &group;
  panel.style = style;
  return canvas;
}

// Works in two parts: first it creates the tutorial's own objects, which need nothing else, then
// it fills the handles to hub and menu controls. The second part needs the finished main screen.
void BuildMainScreen(Engine& engine, TutorialMainScene& tutorial) {
  TutorialMainScene* t = &tutorial;
  GameObject& canvas = BuildPanel(engine, tutorial.panel, {430, 30, true, true}, tutorial, [t] { t->CompleteStepPanel(); });
  Transform& c = canvas.transform();
  Transform& d = *c.Find("PanelTutorial");

  GameObject& told = UiBuilder::AddImage(d, "objBossTold", {0.3f, 0.1f, 0.1f, 0.95f}, {0, 120}, {900, 200}).gameObject();
  told.GetComponent<Image>()->raycastTarget = false;
  Text& bossLine = Words(told.transform(), "txtBoss", {}, {860, 180}, 24);
  bossLine.color = Color::White();
  told.SetActive(false);
  tutorial.objBossTold = &told;
  tutorial.txtBoss = &bossLine;

  // The unlock effect and its input lock lie over the panel.
  Image& effect = UiBuilder::AddImage(c, "skeletonOpenMainMenu", {1, 0.9f, 0.4f, 0.8f}, {}, {160, 160});
  effect.raycastTarget = false;
  SkeletonAnimation& effectFigure = effect.gameObject().AddComponent<SkeletonAnimation>();
  effectFigure.skeletonName = kUnlockSkeleton;
  effect.gameObject().SetActive(false);
  tutorial.skeletonOpenMainMenu = &effectFigure;
  // Invisible because its colour has alpha 0, yet it covers the screen and takes taps while
  // active.
  GameObject& lockOpen = UiBuilder::Panel(c, "objLockOpen", {0, 0, 0, 0});
  lockOpen.SetActive(false);
  tutorial.objLockOpen = &lockOpen;

  GameObject* hub = engine.Find("MainMenu");
  GameObject* root = engine.Find("Canvas");
  // Without the hub or the main canvas the function stops here: the panel, boss line and effect
  // exist, but no locks are made and the handles below stay as they were.
  if (!hub || !root) return;
  Transform& h = hub->transform();
  Transform& r = root->transform();
  // Entry k opens at stage k: the production buildings, the team, the Fusion Core, the base, the
  // raid and the shop.
  const char* locked[9] = {nullptr,       "ButtonMiner", "ButtonTeam", "ButtonChipMaker", "ButtonCryptobank",
                           "ButtonGacha", "ButtonBase",  "ButtonPvp",  "ButtonShop"};
  // The loop starts at 1 because entry 0 is null and can't be compared with an object's name, so
  // objLockMainMenus[0] isn't set here. For k = 4 the lock goes over ButtonCryptobank and is named
  // objLockButtonCryptobank.
  for (int k = 1; k < 9; ++k) tutorial.objLockMainMenus[static_cast<std::size_t>(k)] = LockOver(h, locked[k]);

  // The locks just added carry the button names behind a prefix. The search compares whole names,
  // so it still finds the buttons and not their locks.
  tutorial.objClickCampaign = Named(h, "ButtonCampaign");
  tutorial.objEditTeam = Named(h, "ButtonTeam");
  tutorial.objClickGacha = Named(h, "ButtonGacha");
  tutorial.objBuildBase = Named(h, "ButtonBase");
  tutorial.objPvp = Named(h, "ButtonPvp");
  tutorial.objOpenCapsult = Named(h, "ButtonShop");
  // The campaign screen: the first area's first and second levels and its first star bag; the
  // level detail's missions and fight button.
  if (GameObject* campaign = FindUnder(r, "Campaign")) {
    Transform& p = campaign->transform();
    tutorial.objChooseSmallCampaign = Named(p, "Level0");
    tutorial.objChosseSmallCampaign2 = Named(p, "Level1");
    tutorial.objRewardCampaign = Named(p, "objBagReward0");
  }
  if (GameObject* detail = FindUnder(r, "Campaign Detail")) {
    tutorial.objMissionCampaign = Named(detail->transform(), "txtMissions");
    tutorial.objFightCampaign = Named(detail->transform(), "ButtonFight");
  }
  tutorial.objLevelUp = Named(r, "ButtonLevelUp");
  if (GameObject* levelUp = FindUnder(r, "Level Up")) {
    // Searching inside Item2 picks that item's ButtonAdd, even if another item's button of the
    // same name comes earlier.
    if (GameObject* big = FindUnder(levelUp->transform(), "Item2")) tutorial.objExpMax = Named(big->transform(), "ButtonAdd");
    tutorial.objConfirmUpLevel = Named(levelUp->transform(), "btnConfirmLvUp");
  }
  tutorial.objUpgradeInTeam = Named(r, "objUpgradeInTeam");
  // Both this popup and PopupSpeedUp below have a ButtonYes, so each is searched from its own
  // popup; a search from the canvas would return the same button for both.
  if (GameObject* confirm = FindUnder(r, "PopupConfirmGacha")) tutorial.objClickConfirm = Named(confirm->transform(), "ButtonYes");
  tutorial.objClickSpeedUp = Named(r, "ButtonSpeedUp");
  if (GameObject* speedUp = FindUnder(r, "PopupSpeedUp")) tutorial.objClickConfirmSpeedUp = Named(speedUp->transform(), "ButtonYes");
  if (GameObject* base = FindUnder(r, "Base")) {
    Transform& b = base->transform();
    tutorial.trnUsedTheme = Named(b, "Theme0");
    tutorial.objBossRoom = Named(b, "ButtonTabBoss");
    tutorial.trnUsedBossRoom = Named(b, "Boss0");
    tutorial.trnTestBoss = Named(b, "ButtonTestBoss");
    tutorial.objTestBase = Named(b, "ButtonEditBase");
  }
  if (GameObject* raid = FindUnder(r, "Find Match")) {
    Transform& f = raid->transform();
    tutorial.trnMapPvp = Named(f, "imgMap");
    tutorial.trnBossPvp = Named(f, "imgInforBoss");
    // BuildTeamViewSlots makes this name from a prefix and the slot number, so 0 is the first
    // slot. Renaming the slots there would leave this handle empty.
    tutorial.trnEditTeamPvp = Named(f, "objSlotCharacter0");
    tutorial.trnSkip = Named(f, "ButtonFindAnother");
    // The campaign detail has a ButtonFight as well; starting from Find Match keeps the two apart.
    tutorial.objFightPvp = Named(f, "ButtonFight");
  }
  // The shop's capsule tab and the buy button of the gift capsule (the second card, free at stage 8).
  if (GameObject* shop = FindUnder(r, "Shop")) {
    // The tab's name is made from the shop's own constant, so it follows if the tab's index
    // changes. The temporary string lives until the end of the statement, long enough for the
    // search.
    tutorial.objTabCapsult = Named(shop->transform(), ("Tab" + std::to_string(ShopController::kCapsuleTab)).c_str());
    if (GameObject* gift = FindUnder(shop->transform(), "Capsule1")) tutorial.objBuyCapsult = Named(gift->transform(), "ButtonBuy");
  }
}

// Creates the intro as a separate canvas with its own sorting order, holding a black screen, the
// title and a skip button. It doesn't look up other objects, so it can be built before the menus.
void BuildIntroVideo(Engine& engine) {
  GameObject& canvas = UiBuilder::Canvas(engine, "IntroVideo", kVideoSortingOrder);
  // The video removes its own object, the canvas, with everything on it.
  StreamVideo& video = canvas.AddComponent<StreamVideo>();
  VideoPlayer& player = canvas.AddComponent<VideoPlayer>();
  GameObject& screen = UiBuilder::Panel(canvas.transform(), "rawImage", {0, 0, 0, 1});
  player.clipName = kIntroClip;
  // The two components sit on the same object but are linked by hand, because StreamVideo is added
  // before the player exists.
  video.videoPlayer = &player;
  video.rawImage = screen.GetComponent<Image>();
  Text& title = UiBuilder::AddText(screen.transform(), "Title", "MECHA SQUAD", {0, 40}, {800, 80}, 56);
  title.align = Text::Align::Center;
  title.color = {0.6f, 0.8f, 1, 1};
  // The handler keeps a plain pointer to video. The button lies under the canvas that carries
  // video, so both go when that object is removed.
  UiBuilder::AddButton(screen.transform(), "ButtonSkip", "Skip", {540, -300}, {160, 56})
      .onClick.AddListener(video, [v = &video] { v->Skip(); });
}

}  // namespace game::TutorialPages
