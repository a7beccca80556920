/*
 * Builds the main screen in code: a camera, the hub page with its buttons, the pages and popups,
 * some controller objects and the top bar. RegisterTemplates gives the engine named builders, and
 * Build later instantiates the bar by name, so registration has to come first. The MainMenuCanvas
 * component is the meeting point: the builders store handles in its fields, and button callbacks
 * call its methods. Order matters within Build, because BuildPanels looks up buttons by name that
 * BuildHubButtons has created, and some panels are handed to others built after them.
 */
#include "game/scenes/MainScreenScene.hpp"

#include <functional>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/BattleTemplates.hpp"
#include "game/economy/GachaController.hpp"
#include "game/economy/GachaManagerUI.hpp"
#include "game/economy/IAPController.hpp"
#include "game/economy/ShowRewardedVideoScript.hpp"
#include "game/editor/EditBaseCanvas.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/frame/SoundVolumeController.hpp"
#include "game/menu/ClickCampaignSetting.hpp"
#include "game/menu/FigureLabel.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/MovingParticle.hpp"
#include "game/menu/PlayerUITab.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/menu/UpgradeBuilding.hpp"
#include "game/scenes/BasePanelPage.hpp"
#include "game/scenes/CampaignPage.hpp"
#include "game/scenes/CollectionPage.hpp"
#include "game/scenes/FusionCorePage.hpp"
#include "game/scenes/FindMatchPage.hpp"
#include "game/scenes/PlayerInforPage.hpp"
#include "game/scenes/ShopPage.hpp"
#include "game/scenes/TeamSelectPage.hpp"

namespace game::MainScreenScene {

namespace {
// Counts for the pool entries that Build adds. The effect count applies to each collect effect
// separately and also to the floating label.
constexpr int kPooledEffects = 3;
constexpr int kPooledCards = 12;
constexpr int kPooledOwnedTiles = 16;
constexpr int kPooledCatalogueTiles = 38;
constexpr const char* kMenuMusic = "musicMenu";
const Color kDot{0.9f, 0.15f, 0.15f, 1};
const Color kPageColor{0.1f, 0.12f, 0.16f, 1};
const Color kPopupColor{0, 0, 0, 0.7f};

// Makes a panel invisible and lets touches through while leaving the object active, so its
// components stay reachable. The panel must already carry a CanvasGroup, because the pointer is
// used without a null check. interactable keeps its value.
CanvasGroup& Hidden(GameObject& panel) {
  CanvasGroup& group = *panel.GetComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  return group;
}

Text& Label(Transform& parent, const char* name, std::string text, Vector2 at, Vector2 size, float fontSize) {
  Text& label = UiBuilder::AddText(parent, name, std::move(text), at, size, fontSize);
  label.align = Text::Align::Center;
  label.color = Color::White();
  return label;
}

// Adds a 16 by 16 marker near the upper right corner of a button. The offset is fixed for the
// default width of 180: the dot spans x 62 to 78 where the button ends at 90, so a much narrower
// button would leave it hanging outside. The dot takes no touches itself, so it doesn't cover part
// of the button.
Handle<GameObject> Dot(Transform& button, const char* name, bool shown) {
  Image& dot = UiBuilder::AddImage(button, name, kDot, {70, 20}, {16, 16});
  dot.raycastTarget = false;
  dot.gameObject().SetActive(shown);
  return &dot.gameObject();
}

// The hub is passed along as the listener's owner, and most callbacks also hold it by raw pointer
// or reference, so they may only run while the hub exists.
Button& AddButton(Transform& parent, const char* name, const char* label, Vector2 at, MainMenuCanvas& hub,
                  std::function<void()> onClick, Vector2 size = {180, 56}) {
  Button& button = UiBuilder::AddButton(parent, name, label, at, size);
  button.onClick.AddListener(hub, std::move(onClick));
  return button;
}

// A screen that is not built yet: its title, a note, and the way back.
CanvasGroup& PlaceholderPage(Transform& canvas, const char* name, MainMenuCanvas& hub) {
  // The name serves both as the object's name and as the visible title, so changing it changes
  // what the player reads.
  GameObject& page = UiBuilder::Panel(canvas, name, kPageColor);
  Label(page.transform(), "Title", name, {0, 160}, {900, 64}, 44);
  Label(page.transform(), "Note", "(placeholder screen)", {0, 100}, {900, 40}, 24);
  // Pages go back through Master, while the popups below close through the hub's ClosePopup.
  AddButton(page.transform(), "ButtonBack", "Back", {0, -260}, hub, [] { Master::BackClick(true); });
  return Hidden(page);
}

// With withClose false the popup has no way out of its own, and the caller must add one, as the
// exit question does with its Yes and No buttons.
CanvasGroup& PlaceholderPopup(Transform& canvas, const char* name, MainMenuCanvas& hub, bool withClose = true) {
  GameObject& popup = UiBuilder::Panel(canvas, name, kPopupColor);
  Label(popup.transform(), "Title", name, {0, 120}, {800, 56}, 36);
  if (withClose) AddButton(popup.transform(), "ButtonClose", "Close", {0, -160}, hub, [&hub] { hub.ClosePopup(); });
  return Hidden(popup);
}

// A building button's countdown, gift marker and reward icon.
void BuildBuilding(Transform& button, Handle<Text>& txtTime, Handle<GameObject>& objGift, Handle<GameObject>& objReward) {
  // The three handles are output parameters bound to fields of the hub, which lets one helper fill
  // a separate set for each building.
  txtTime = &Label(button, "txtTime", "", {0, -44}, {200, 32}, 22);
  objGift = Dot(button, "objGift", false);
  // Unlike the gift marker, the reward icon is not switched off here, so it starts in its default
  // state.
  objReward = &UiBuilder::AddImage(button, "objGetReward", Color::White(), {-70, 20}, {24, 24}).gameObject();
}

// The upgrade page: the building tabs, the selected building's texts and its upgrade button.
CanvasGroup& BuildUpgradePage(Transform& canvas, MainMenuCanvas& hub) {
  // Starts from the placeholder page, so the title, note and Back button remain and the real
  // controls are added on top of them.
  CanvasGroup& group = PlaceholderPage(canvas, "Upgrade Building", hub);
  Transform& page = group.transform();
  UpgradeBuilding& upgrade = group.gameObject().AddComponent<UpgradeBuilding>();
  hub.upgradePage = &upgrade;
  // The callbacks copy this pointer, so they don't depend on local variables that end with the
  // function.
  UpgradeBuilding* u = &upgrade;
  struct Tab {
    const char* name;
    const char* label;
    BuildingClick click;
    float x;
    Handle<Text>* countdown;
  };
  // The row order is free: the position comes from x, which puts the chip maker in the middle
  // although it is listed last, and the figure's slot comes from the enum value. The countdown
  // column points at the hub's second set of time texts; the first set belongs to the buttons on
  // the hub page.
  for (const Tab& tab : {Tab{"TabNetMiner", "Net Miner", BuildingClick::Netminer, -220, &hub.txtTimeMiner2},
                         Tab{"TabCryptoBank", "Crypto Bank", BuildingClick::Cryptobank, 220, &hub.txtTimeCryptobank2},
                         Tab{"TabChipMaker", "Chip Maker", BuildingClick::Chipmaker, 0, &hub.txtTimeChipmaker2}}) {
    // The enum value is both the argument of ClickBuilding and the index into skeletonGraphics, so
    // each BuildingClick value used here must be a valid index of that array.
    const int click = static_cast<int>(tab.click);
    Button& button = AddButton(page, tab.name, tab.label, {tab.x, 40}, hub, [u, click] { u->ClickBuilding(click); });
    GameObject& holder = UiBuilder::Element(button.transform(), "Countdown", {0, -44}, {200, 32});
    *tab.countdown = &Label(holder.transform(), "txtTime", "", {0, 0}, {200, 32}, 22);
    // The figure is a child of the page, not of the tab button, and sits 90 units above it (y 130
    // against 40). It lets touches through.
    Image& look = UiBuilder::AddImage(page, std::string(tab.name) + "Figure", {0.5f, 0.5f, 0.55f, 1}, {tab.x, 130},
                                      {120, 100});
    look.raycastTarget = false;
    SkeletonAnimation& figure = look.gameObject().AddComponent<SkeletonAnimation>();
    figure.skeletonName = "production_building";
    upgrade.skeletonGraphics[static_cast<std::size_t>(click)] = &figure;
  }
  // Off and on names alternate for each building: indices 0 and 1 are gold, 2 and 3 gem, 4 and 5
  // chip. Keep the pairs together and in this order, since position is all that tells them apart.
  upgrade.skinsString = {"GoldFactoryoff", "GoldFactoryon", "GemFactoryoff",
                         "GemFactoryon",   "ChipFactoryoff", "ChipFactoryon"};
  upgrade.txtNameMachine = &Label(page, "txtNameMachine", "", {0, 230}, {600, 40}, 30);
  upgrade.txtLevel = &Label(page, "txtLevel", "", {-300, -60}, {400, 32}, 22);
  upgrade.txtTime = &Label(page, "txtTime", "", {0, -60}, {400, 32}, 22);
  upgrade.txtCollect = &Label(page, "txtCollect", "", {300, -60}, {400, 32}, 22);
  // This group and objUpgradeFull occupy the same spot, so only one of them should be active at a
  // time. The page starts with the upgrade button showing and "MAX" switched off.
  GameObject& show = UiBuilder::Element(page, "objShowUpgrade", {0, -150}, {400, 80});
  upgrade.txtGemsUpgrade = &Label(show.transform(), "txtGemsUpgrade", "", {-120, 0}, {160, 32}, 22);
  AddButton(show.transform(), "ButtonUpgrade", "Upgrade", {80, 0}, hub, [u] { u->UpgradeMachine(); });
  upgrade.objShowUpgrade = &show;
  GameObject& full = UiBuilder::Element(page, "objUpgradeFull", {0, -150}, {400, 80});
  Label(full.transform(), "Text", "MAX", {0, 0}, {400, 32}, 22);
  full.SetActive(false);
  upgrade.objUpgradeFull = &full;
  // Over the whole page while a building plays its upgrade.
  Image& lock = UiBuilder::AddImage(page, "objLockPanel", {0, 0, 0, 0}, {0, 0}, {1280, 720});
  // The image is fully transparent but, unlike the figures, its raycastTarget is not cleared, so
  // it can catch touches once active. It has to start inactive or it would cover the page's
  // buttons.
  lock.gameObject().SetActive(false);
  upgrade.objLockPanel = &lock.gameObject();
  return group;
}

// The lead mecha stands beside the hub's buttons, in its skin.
void BuildLeadFigure(Transform& page) {
  // The picture is first created on the page and only moved under the LeadMecha holder at the end,
  // once the figure and its label are wired.
  Image& box = UiBuilder::AddImage(page, "PlayerUITab", {0.35f, 0.45f, 0.7f, 1}, {330, 150}, {120, 130});
  box.raycastTarget = false;
  SkeletonAnimation& figure = box.gameObject().AddComponent<SkeletonAnimation>();
  figure.skeletonName = "mecha_ui";
  figure.useRealTime = true;
  FigureLabel& label = box.gameObject().AddComponent<FigureLabel>();
  label.figure = &figure;
  label.label = &Label(box.transform(), "txtSkin", "", {0, 0}, {120, 32}, 20);
  GameObject& holder = UiBuilder::Element(page, "LeadMecha", {330, 150}, {120, 130});
  holder.AddComponent<PlayerUITab>().skeletonGraphics = &figure;
  box.transform().SetParent(&holder.transform(), false);
  // The holder already carries the offset {330, 150}. If the picture kept its own equal offset as
  // well, it would land at {660, 300}, so it is reset to the holder's centre.
  box.transform().SetLocalPosition({0, 0});
}

// Creates the hub's buttons and fills the matching handles. Object names and parents count here:
// BuildPanels finds "ButtonGacha" and "functionTabLeft/ButtonDailyQuest" by path and dereferences
// the results, so renaming or moving either button breaks the build of the panels.
void BuildHubButtons(Transform& page, MainMenuCanvas& hub) {
  // A pointer that the callbacks copy, so none of them refers to this function's parameters after
  // it returns.
  MainMenuCanvas* h = &hub;
  hub.txtGolds = &Label(page, "txtGolds", "0", {-520, 240}, {200, 40}, 26);
  hub.txtGems = &Label(page, "txtGems", "0", {-520, 200}, {200, 40}, 26);

  AddButton(page, "ButtonCampaign", "Campaign", {0, 120}, hub, [h] { h->GoCampaign(); }, {260, 80});
  Button& team = AddButton(page, "ButtonTeam", "Team", {-220, 0}, hub, [h] { h->LoadTeamManagerScene(); });
  // Team starts without a dot, Base and Raid start with one. The handles let the hub switch them
  // afterwards.
  hub.objDotTeam = Dot(team.transform(), "objDotTeam", false);
  AddButton(page, "ButtonGacha", "Fusion Core", {0, 0}, hub, [h] { h->LoadGachaScene(); });
  Button& base = AddButton(page, "ButtonBase", "Base", {220, 0}, hub, [h] { h->LoadBaseScreenPanel(true); });
  hub.objDotBase = Dot(base.transform(), "objDotBase", true);
  Button& pvp = AddButton(page, "ButtonPvp", "Raid", {-220, -90}, hub, [h] { h->LoadCanvasFindMatch(""); });
  hub.objDotPvp = Dot(pvp.transform(), "objDotPvp", true);
  AddButton(page, "ButtonShop", "Shop", {0, -90}, hub, [h] { h->LoadShopController(0); });
  Button& miner = AddButton(page, "ButtonMiner", "Net Miner", {-220, -200}, hub, [h] { h->GetMiner(); });
  Button& maker = AddButton(page, "ButtonChipMaker", "Chip Maker", {0, -200}, hub, [h] { h->GetChipMaker(); });
  Button& bank = AddButton(page, "ButtonCryptobank", "Crypto Bank", {220, -200}, hub, [h] { h->GetCryptobank(); });
  // The pairs are miner with coin, chip maker with chip, and bank with gem. All three calls take
  // the same types, so a swapped argument would compile and simply light up the wrong building.
  BuildBuilding(miner.transform(), hub.txtTimeMiner, hub.objGiftNetMiner, hub.objGetRewardCoin);
  BuildBuilding(maker.transform(), hub.txtTimeChipmaker, hub.objGiftChipMaker, hub.objGetRewardChip);
  BuildBuilding(bank.transform(), hub.txtTimeCryptobank, hub.objGiftCryptoBank, hub.objGetRewardGem);

  // The side columns and the pack button wait for the end of the tutorial.
  GameObject& left = UiBuilder::Element(page, "functionTabLeft", {-520, -20}, {200, 360});
  Button& profile = AddButton(left.transform(), "ButtonProfile", "Profile", {0, 120}, hub, [h] { h->ShowPlayerInfor(); });
  hub.objDotPlayerInfor = Dot(profile.transform(), "objDotPlayerInfor", false);
  AddButton(left.transform(), "ButtonDailyQuest", "Quests", {0, 40}, hub, [h] { h->LoadDailyQuest(); });
  AddButton(left.transform(), "ButtonDailyReward", "Login Reward", {0, -40}, hub, [h] { h->ShowDailyReward(); });
  AddButton(left.transform(), "ButtonSetting", "Settings", {0, -120}, hub, [h] { h->ClickSetting(); });
  GameObject& right = UiBuilder::Element(page, "functionTabRight", {520, -20}, {200, 360});
  AddButton(right.transform(), "ButtonCollection", "Collection", {0, 120}, hub, [h] { h->ShowCollection(); });
  GameObject& pack = UiBuilder::Element(page, "funtionMechaPack", {520, 200}, {200, 60});
  AddButton(pack.transform(), "ButtonMechaPack", "Mecha Packs", {0, 0}, hub, [h] { h->ShowMechaPack(true); });
  hub.functionTabLeft = &left;
  hub.functionTabRight = &right;
  hub.funtionMechaPack = &pack;
  // The columns are switched off only after their buttons exist. The quest button must still be
  // found under the inactive left column when BuildPanels looks it up.
  for (GameObject* column : {&left, &right, &pack}) column->SetActive(false);
}

// Builds the pages first and then the popups, storing each group in the hub. Several steps need
// the result of an earlier one: the base page gets the shop, the collection and the capsule
// reveals get the gacha page, and the campaign page gets the warning popup. Check these links
// before moving a block.
void BuildPanels(Transform& canvas, MainMenuCanvas& hub) {
  MainMenuCanvas* h = &hub;
  hub.cgCampaign = &BuildCampaignPage(canvas, hub);
  hub.cgTeamSelectManager = &BuildTeamSelectPage(canvas, hub);
  CanvasGroup& base = BuildBasePanelPage(canvas);
  Button& edit = AddButton(base.transform(), "ButtonEditBase", "Edit Base", {0, -160}, hub, [h] { h->LoadBaseScreen(); });
  hub.objDotFixBase = Dot(edit.transform(), "objDotFixBase", true);
  hub.canvasGroupEditBase = &base;
  hub.canvasGroupFindMatch = &BuildFindMatchPage(canvas);
  hub.canvasGroupUpgradeBuilding = &BuildUpgradePage(canvas, hub);
  hub.canvasGroupShop = &BuildShopPage(canvas, hub);
  // The base page is built before the shop, so its link to the shop is filled in afterwards.
  // BuildBasePanelPage has to attach an EditBaseCanvas, as the result is not checked.
  base.gameObject().GetComponent<EditBaseCanvas>()->cgShop = hub.canvasGroupShop;
  // The hub component sits on the page that holds the buttons, so the path starts there. The
  // lookup result is dereferenced at once and must not be null.
  hub.cgGroupGacha = &BuildFusionCorePage(canvas, *hub.transform().Find("ButtonGacha"));
  // The profile begins as a placeholder page. It gets a row of labels that carry the notification
  // dots, and then BuildPlayerInforPage adds the real tabs and lists.
  CanvasGroup& profile = PlaceholderPage(canvas, "Player Info", hub);
  Transform& tabs = UiBuilder::Element(profile.transform(), "Tabs", {0, 0}, {600, 60}).transform();
  hub.objdotRank = Dot(Label(tabs, "TabRank", "League", {-200, 0}, {180, 40}, 24).transform(), "objdotRank", false);
  hub.objDotLedearboard =
      Dot(Label(tabs, "TabLeaderboard", "Leaderboard", {0, 0}, {180, 40}, 24).transform(), "objDotLedearboard", false);
  hub.objDotRevenger =
      Dot(Label(tabs, "TabRevenge", "Revenge", {200, 0}, {180, 40}, 24).transform(), "objDotRevenger", false);
  BuildPlayerInforPage(profile.gameObject());
  hub.canvasGroupPlayerInfor = &profile;
  // The gacha group must already be set at this point.
  hub.canvasGroupCollection = &BuildCollectionPage(canvas, hub.cgGroupGacha.Get());
  hub.cgDailyQuest = &BuildDailyQuestPage(canvas, *hub.transform().Find("functionTabLeft/ButtonDailyQuest"));

  hub.cgDailyReward = &BuildDailyRewardPopup(canvas, hub);
  hub.cgMechaPack = &BuildMechaPackPopup(canvas, hub);
  CanvasGroup& setting = PlaceholderPopup(canvas, "Setting", hub);
  Slider& volume = UiBuilder::AddSlider(setting.transform(), "silderVolume", {0, 0}, {400, 32});
  SoundVolumeController& volumeHandler = setting.gameObject().AddComponent<SoundVolumeController>();
  // The handler is both the owner of the listener and the object captured. Capturing the reference
  // is valid after this function returns, because it refers to the component itself and not to a
  // local copy.
  volume.onValueChanged.AddListener(volumeHandler, [&volumeHandler](float v) { volumeHandler.SetMusicVolume(v); });
  hub.silderVolume = &volume;
  hub.cgSetting = &setting;
  CanvasGroup& warning = PlaceholderPopup(canvas, "Warning Edit Mecha", hub);
  Label(warning.transform(), "Text", "Your team has no mecha able to fight.", {0, 40}, {900, 40}, 26);
  AddButton(warning.transform(), "ButtonTeam", "Team", {0, -80}, hub, [h] { h->CLickHideWaringEditMecha(); });
  hub.canvasGroupWarningEditMecha = &warning;
  // The hub and the campaign page share one warning popup. The campaign page was built long before
  // it, so the handle is passed on here, and that page must carry a ClickCampaignSetting.
  hub.cgCampaign.Get()->GetComponent<ClickCampaignSetting>()->canvasGroupWarningEditMecha = &warning;
  // No Close button: the player answers with Yes or No, and No closes the popup just as Close
  // would.
  CanvasGroup& exit = PlaceholderPopup(canvas, "Exit Game", hub, false);
  AddButton(exit.transform(), "ButtonYes", "Yes", {-120, -120}, hub, [h] { h->ConfirmExitGame(); });
  AddButton(exit.transform(), "ButtonNo", "No", {120, -120}, hub, [h] { h->ClosePopup(); });
  hub.canvasGroupExitGame = &exit;
  BuildCapsuleReveals(canvas, hub.cgGroupGacha.Get()->GetComponent<GachaManagerUI>());
}

// Template builder for the bar: it receives an empty root and adds everything to it. The root gets
// a Canvas of its own, so the bar doesn't depend on the canvas of the scene it appears in, and its
// sorting order applies to the popups and the toast below as well.
void BuildTopPanel(GameObject& root) {
  root.AddComponent<RectTransform>().Stretch();
  root.AddComponent<Canvas>().sortingOrder = kTopPanelSortingOrder;
  root.AddComponent<CanvasGroup>();
  TopPanelController& bar = root.AddComponent<TopPanelController>();
  Transform& r = root.transform();

  // Centred at y 320 with a height of 72, the strip covers 284 to 356, which is 4 units short of
  // the top edge of a 720 high canvas.
  GameObject& strip = UiBuilder::Element(r, "objTopPanel", {0, 320}, {1280, 72});
  Transform& s = strip.transform();
  GameObject& info = UiBuilder::Element(s, "objCharacterInfor", {-420, 0}, {440, 72});
  Transform& i = info.transform();
  bar.txtNamePlayer = &Label(i, "txtNamePlayer", "", {-110, 16}, {220, 32}, 22);
  bar.txtLevelPlayer = &Label(i, "txtLevelPlayer", "", {-110, -16}, {220, 32}, 20);
  Image& rank = UiBuilder::AddImage(i, "imgRanking", Color::White(), {40, 0}, {48, 48});
  rank.raycastTarget = false;
  bar.imgRanking = &rank;
  Image& exp = UiBuilder::AddImage(i, "imgExp", {0.3f, 0.8f, 0.3f, 1}, {160, 12}, {120, 14});
  // A filled image can show progress through its fill amount, without resizing or moving the bar.
  exp.type = Image::Type::Filled;
  exp.raycastTarget = false;
  bar.imgExp = &exp;
  bar.txtExp = &Label(i, "txtExp", "", {160, -14}, {140, 24}, 16);
  bar.txtPoint = &Label(s, "txtPoint", "", {-80, 0}, {140, 32}, 20);
  bar.objCharacterInfor = &info;

  // Shares its place with objCharacterInfor: the strip shows either the player's data or the back
  // button with the tab name. The back part starts off.
  GameObject& back = UiBuilder::Element(s, "objBack", {-420, 0}, {440, 72});
  Button& backButton = UiBuilder::AddButton(back.transform(), "ButtonBack", "<", {-180, 0}, {64, 56});
  bar.btnBack = &backButton;
  bar.txtTabName = &Label(back.transform(), "txtTabName", "", {40, 0}, {320, 40}, 26);
  bar.objBack = &back;
  back.SetActive(false);

  bar.txtCoins = &Label(s, "txtCoins", "0", {170, 0}, {150, 40}, 24);
  bar.txtGems = &Label(s, "txtGems", "0", {340, 0}, {150, 40}, 24);
  bar.txtChips = &Label(s, "txtChips", "0", {510, 0}, {150, 40}, 24);
  bar.objTopPanel = &strip;

  GameObject& reward = UiBuilder::Panel(r, "PopupRewardReputation", kPopupColor);
  Transform& w = reward.transform();
  Label(w, "Title", "Level up!", {0, 160}, {600, 56}, 40);
  bar.txtResourceReputation = &Label(w, "txtResourceReputation", "", {0, 60}, {600, 80}, 28);
  // Groups the pack icon and its number, so a reward without packs can hide both with one switch.
  GameObject& packs = UiBuilder::Element(w, "objPacks", {0, -40}, {300, 60});
  Image& packImage = UiBuilder::AddImage(packs.transform(), "imgPack", Color::White(), {-60, 0}, {48, 48});
  packImage.raycastTarget = false;
  bar.imgPack = &packImage;
  bar.txtNumberPack = &Label(packs.transform(), "txtNumberPack", "", {40, 0}, {100, 40}, 26);
  bar.objPacks = &packs;
  bar.btnCollectGacha = &UiBuilder::AddButton(w, "ButtonCollect", "Collect", {0, -150}, {200, 60});
  bar.cgPopupRewardReputation = &Hidden(reward);

  GameObject& notEnough = UiBuilder::Panel(r, "NotEnoughResources", kPopupColor);
  Label(notEnough.transform(), "Text", "Not enough resources!", {0, 60}, {700, 56}, 34);
  // The bar owns this listener, not a hub, because the bar outlives the scene while each main
  // screen builds a new hub.
  UiBuilder::AddButton(notEnough.transform(), "ButtonClose", "OK", {0, -80}, {200, 60})
      .onClick.AddListener(bar, [] { Master::BackClick(false); });
  bar.cgNotEnoughResources = &Hidden(notEnough);

  GameObject& toast = UiBuilder::Element(r, "Warning", {0, 220}, {900, 56});
  // A plain element brings no CanvasGroup, so one is added here. Touches pass through the toast
  // even while it is visible, as only its alpha has to change to show it.
  CanvasGroup& toastGroup = toast.AddComponent<CanvasGroup>();
  toastGroup.alpha = 0;
  toastGroup.blocksRaycasts = false;
  bar.txtWarning = &Label(toast.transform(), "txtWarning", "", {}, {900, 56}, 28);
  bar.animatorWarning = &toastGroup;
}

// A short burst that the wallet's effect pulls to the counter.
void BuildCollectEffect(GameObject& root, const std::string& tag) {
  // The tag equals the name under which the template is registered and the key of its pool entry,
  // so all three must stay the same string.
  root.SetTag(tag);
  ParticleSystem& particles = root.AddComponent<ParticleSystem>();
  // Pooled copies are created ahead of use, so they must not burst on creation; something has to
  // start them.
  particles.playOnStart = false;
  particles.looping = false;
  // At 40 particles a second for 0.3 seconds, one burst emits about 12. Each lives 1.2 seconds, so
  // the last is gone roughly 1.5 seconds after the start.
  particles.duration = 0.3f;
  particles.rateOverTime = 40;
  particles.startLifetime = 1.2f;
  particles.startSpeed = 3;
  particles.spread = 360;
  root.AddComponent<MovingParticle>();
}
}  // namespace

void RegisterTemplates(Engine& engine) {
  engine.RegisterTemplate(kTopPanel, BuildTopPanel);
  RegisterTeamSelectTemplates(engine);
  BattleTemplates::RegisterFloatingLabels(engine);  // the buildings' "+N"
  RegisterCollectionTemplates(engine);
  // The callback copies the pointer, not a reference to the loop variable, which would dangle when
  // the template is used later. The strings themselves are static, so the pointer stays valid.
  for (const std::string* tag : {&ObjTag::effectCollectedGold, &ObjTag::effectCollectedGem, &ObjTag::effectCollectedChip})
    engine.RegisterTemplate(*tag, [tag](GameObject& root) { BuildCollectEffect(root, *tag); });
}

void Build(Engine& engine) {
  GameObject& camera = engine.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();

  // Without a pool in the engine the entries are skipped and the rest of the screen is still
  // built.
  if (auto* pool = engine.FindObjectOfType<ObjectPooling>(true)) {
    // Each entry names its tag and its template with the same string. Together the loop and the
    // lines after it add seven entries for 3 + 3 + 3 + 12 + 3 + 16 + 38 = 78 objects.
    for (const std::string* tag : {&ObjTag::effectCollectedGold, &ObjTag::effectCollectedGem, &ObjTag::effectCollectedChip})
      pool->items.push_back({*tag, kPooledEffects, *tag, true});
    pool->items.push_back({ObjTag::itemCharacter, kPooledCards, ObjTag::itemCharacter, true});
    pool->items.push_back({BattlePool::kSubHealth, kPooledEffects, BattlePool::kSubHealth, true});
    pool->items.push_back({ObjTag::itemUsed, kPooledOwnedTiles, ObjTag::itemUsed, true});
    pool->items.push_back({ObjTag::itemCollection, kPooledCatalogueTiles, ObjTag::itemCollection, true});
  }

  GameObject& canvas = UiBuilder::Canvas(engine);
  // The hub page is not passed through Hidden, so it is what the player sees first.
  GameObject& page = UiBuilder::Panel(canvas.transform(), "MainMenu", kPageColor);
  MainMenuCanvas& hub = page.AddComponent<MainMenuCanvas>();
  hub.bgMusic = AudioClip::Named(kMenuMusic);
  Label(page.transform(), "Title", "MECHA SQUAD", {0, 220}, {800, 64}, 44);
  BuildLeadFigure(page.transform());
  BuildHubButtons(page.transform(), hub);
  // Must follow BuildHubButtons, whose buttons it looks up.
  BuildPanels(canvas.transform(), hub);

  // The capsule draws, the daily deals and the daily reset of this screen.
  engine.CreateGameObject("GachaController").AddComponent<GachaController>();
  // The store's listener of the first main screen stays for the run; later copies remove themselves.
  engine.CreateGameObject("IAPController").AddComponent<IAPController>();
  engine.CreateGameObject("ShowRewardedVideoScript").AddComponent<ShowRewardedVideoScript>();

  // The bar of the first main screen stays for the run; later copies remove themselves.
  engine.Instantiate(kTopPanel);
}

}  // namespace game::MainScreenScene
