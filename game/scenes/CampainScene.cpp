/*
 * Assembles the battle scene in code, creating objects and storing handles to them in the battle
 * manager, the team panel and the results screen. Build registers the templates and pool items,
 * creates the manager, then passes it by reference through the world and HUD builders, which fill
 * its fields. An empty level text picks the level builder, made before the manager; any other text
 * picks the test level, made after the world. Inside the HUD, a panel's component has to exist
 * before the buttons that call it are bound. EnsureManagers stands apart and belongs before Build
 * when there is no data hub.
 */
#include "game/scenes/CampainScene.hpp"

#include <tuple>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/VirtualButton.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/BattleTemplates.hpp"
#include "game/battle/CanvasInformation.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/LevelTemplates.hpp"
#include "game/battle/LoadMapComplete.hpp"
#include "game/battle/PopupGameOver.hpp"
#include "game/battle/TeamSwitchKey.hpp"
#include "game/battle/mechas/MechaKinds.hpp"
#include "game/bosses/BossScene.hpp"
#include "game/creeps/CreepTemplates.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/scenes/BattleSandbox.hpp"
#include "game/scenes/BattleTestLevel.hpp"
#include "game/scenes/FrameTemplates.hpp"

namespace game::CampainScene {

namespace {

// Sizes the theme names, level parents and backdrops together. Raising it needs a new name in
// kThemeNames, since a missing entry would be a null pointer that std::string must not be built
// from, and a new divisor in the backdrop colour blend.
constexpr int kThemeCount = 5;
constexpr int kBossCount = 7;
constexpr int kPooledCopies = 10;
// The view's left edge lies half a cell off the grid; its bottom edge lower, so that the floor
// shows above the on-screen controls.
constexpr float kViewLeft = -0.5f;
constexpr float kViewBottom = -2.5f;

// Lays two images of equal size on one spot, the backing first so that the fill covers it. The
// fill alone is returned, because shrinking it is what uncovers the backing. Both ignore raycasts
// so that a bar blocks no touch.
Image& Bar(Transform& parent, const char* name, Vector2 position, Vector2 size, Color back, Color fill) {
  UiBuilder::AddImage(parent, std::string(name) + "Back", back, position, size).raycastTarget = false;
  Image& bar = UiBuilder::AddImage(parent, name, fill, position, size);
  bar.type = Image::Type::Filled;
  bar.raycastTarget = false;
  return bar;
}

// A round on-screen control that holds a virtual button or axis while touched.
VirtualButton& Control(Transform& parent, const char* name, const char* label, Vector2 position,
                       Vector2 size) {
  // The result has no button or axis yet: the caller sets either buttonName, or axisName with
  // axisValue. The translucent image keeps its raycast setting, unlike the bars, because the
  // control has to catch touches.
  GameObject& element = UiBuilder::Element(parent, name, position, size);
  element.AddComponent<Image>().color = {1, 1, 1, 0.25f};
  Text& text = UiBuilder::AddText(element.transform(), "Text", label, {}, size, 20);
  text.align = Text::Align::Center;
  return element.AddComponent<VirtualButton>();
}

// A translucent sheet as large as the control it covers, filled vertically so that it can show
// part of a wait. Raycasts are off because it would otherwise take the touches meant for the
// control.
Image& CooldownFill(Transform& parent, Vector2 size) {
  Image& fill = UiBuilder::AddImage(parent, "Icon", {1, 1, 1, 0.3f}, {}, size);
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Vertical;
  fill.raycastTarget = false;
  return fill;
}

// Hides the panel through its group, with zero alpha and no input, while the object stays active.
// Showing it again means restoring all three values: alpha alone gives a visible panel whose
// buttons do not respond. The group is used without a null check, so this relies on
// UiBuilder::Panel having added one.
CanvasGroup& EndPanel(Transform& parent, const char* name) {
  GameObject& panel = UiBuilder::Panel(parent, name);
  auto* group = panel.GetComponent<CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  group->interactable = false;
  return *group;
}

// The end panels and the results screen with its rows and buttons.
void BuildResults(Transform& root, GameManagers& battle) {
  CanvasGroup& win = EndPanel(root, "PopUpWinFindMatch");
  CanvasGroup& lose = EndPanel(root, "PopUpLoseFindMatch");
  CanvasGroup& loseEdit = EndPanel(root, "PopUpLoseEditMap");
  CanvasGroup& saveMap = EndPanel(root, "PopUpSaveMap");
  battle.popUpWinFindMatch = &win;
  battle.popUpLoseFindMatch = &lose;
  battle.popUpLoseEditMap = &loseEdit;
  battle.popUpSaveMap = &saveMap;
  battle.txtPopUpSaveMap = &UiBuilder::AddText(saveMap.transform(), "Text", "", {0, 80}, {900, 120}, 32);
  Button& leave = UiBuilder::AddButton(saveMap.transform(), "Leave", "OK", {0, -80}, {220, 70});
  leave.onClick.AddListener(battle, [&battle] { battle.LoadMainScreen(); });

  // One results component serves the win, lose and edit panels, though it lives on the win panel.
  // Destroying that panel would therefore break the buttons of the other two.
  PopupGameOver& results = win.gameObject().AddComponent<PopupGameOver>();
  battle.scriptGameOver = &results;
  Transform& w = win.transform();
  results.txtRewardResource = &UiBuilder::AddText(w, "RewardResource", "", {-300, 0}, {300, 160}, 26);
  results.txtExpRewards = &UiBuilder::AddText(w, "ExpRewards", "", {0, 0}, {300, 160}, 26);
  results.txtMission = &UiBuilder::AddText(w, "Mission", "", {0, 200}, {900, 120}, 24);
  GameObject& campaign = UiBuilder::Element(w, "WinCampaign", {300, 200}, {300, 80});
  GameObject& raid = UiBuilder::Element(w, "WinRaiding", {300, 200}, {300, 80});
  raid.AddComponent<Image>();
  UiBuilder::AddText(raid.transform(), "Name", "", {}, {100, 40}, 20);
  UiBuilder::AddText(raid.transform(), "Points", "", {0, -40}, {100, 40}, 20);
  results.objWinCampaign = &campaign;
  results.objWinRaiding = &raid;
  for (int k = 0; k < 3; ++k) {
    // Gives x of -200, 0 and 200 for k of 0, 1 and 2. The mission stars sit inside the 300 wide
    // campaign block, so they use a quarter of it: -50, 0 and 50, which leaves 10 units between
    // stars 40 wide.
    const float x = -200.0f + 200.0f * static_cast<float>(k);
    results.objStarActiveMission.emplace_back(
        &UiBuilder::Element(campaign.transform(), "MissionStar" + std::to_string(k), {x / 4, 0}, {40, 40}));
    results.objStarActivePopup.emplace_back(
        &UiBuilder::Element(w, "Star" + std::to_string(k), {x, 300}, {60, 60}));
    results.objStarActiveMission.back()->SetActive(false);
    results.objStarActivePopup.back()->SetActive(false);
    GameObject& row = UiBuilder::Element(w, "Character" + std::to_string(k), {x, -200}, {180, 120});
    // Row k is written by index while the stars are appended, so the character arrays need room
    // for three entries beforehand.
    results.objCharacter[k] = &row;
    results.imgCharacter[k] =
        &UiBuilder::AddImage(row.transform(), "Portrait", Color::White(), {0, 20}, {60, 60});
    results.txtCurrentLevel[k] = &UiBuilder::AddText(row.transform(), "Level", "", {0, -20}, {160, 30}, 20);
    Image& bar = UiBuilder::AddImage(row.transform(), "Exp", {0.3f, 0.6f, 1, 1}, {0, -45}, {160, 12});
    bar.type = Image::Type::Filled;
    results.imgSliderExp[k] = &bar;
  }
  Button& ok = UiBuilder::AddButton(w, "Win", "OK", {0, -300}, {220, 70});
  ok.onClick.AddListener(results, [&results] { results.Win(); });
  // The win screen's button stays off until something activates it through btnWin, unlike the lose
  // screen's button, which is not switched off here.
  ok.gameObject().SetActive(false);
  results.btnWin = &ok.gameObject();
  // The lose views share the results screen.
  results.txtResources = &UiBuilder::AddText(lose.transform(), "Resources", "", {-150, 0}, {300, 160}, 26);
  results.txtExps = &UiBuilder::AddText(lose.transform(), "Exps", "", {150, 0}, {300, 160}, 26);
  Button& back = UiBuilder::AddButton(lose.transform(), "Lose", "OK", {0, -200}, {220, 70});
  back.onClick.AddListener(results, [&results] { results.Lose(); });
  Button& edit = UiBuilder::AddButton(loseEdit.transform(), "EditMap", "EDIT", {0, -200}, {220, 70});
  edit.onClick.AddListener(results, [&results] { results.EditMap(); });
}

// The team panel, sliding down from above the screen with a button per team slot, the catcher
// behind it, and the quit and back-to-editor buttons it keeps one of.
CanvasInformation& BuildTeamPanel(Transform& root, GameManagers& battle) {
  // Created before the panel so that it lies behind it but over the HUD built earlier; a tap
  // outside the panel then lands on it and calls UnPause. It starts inactive, since a full-screen
  // catcher left on would swallow the touches meant for the controls.
  GameObject& catcher = UiBuilder::Panel(root, "PanelUnPause", {0, 0, 0, 0.3f});
  Button& unpause = catcher.AddComponent<Button>();
  catcher.SetActive(false);
  GameObject& holder = UiBuilder::Element(root, "TeamPanel", {-400, 420}, {10, 10});
  auto& panel = holder.AddComponent<CanvasInformation>();
  unpause.onClick.AddListener(panel, [&panel] { panel.UnPause(); });
  panel.panelUnPause = &catcher;
  GameObject& slide =
      UiBuilder::Element(holder.transform(), "BgChangeMecha", CanvasInformation::kClosedPosition, {580, 190});
  slide.AddComponent<Image>().color = {0.1f, 0.12f, 0.18f, 0.9f};
  panel.bgChangeMecha = slide.GetComponent<RectTransform>();
  for (int slot = 0; slot < CanvasInformation::kSlots; ++slot) {
    const std::string name = "Slot" + std::to_string(slot);
    // Slots 0, 1 and 2 land at -185, 0 and 185; being 170 wide they leave gaps of 15 and span 540
    // of the slide's 580. A larger kSlots would run off the right edge: slot 3 would be centred at
    // 370.
    GameObject& element =
        UiBuilder::Element(slide.transform(), name, {-185.0f + 185.0f * slot, 0}, {170, 170});
    element.AddComponent<Image>().color = {0.85f, 0.85f, 0.9f, 1};
    panel.btnsChangeMecha[slot] = &element.AddComponent<Button>();
    Transform& parts = element.transform();
    UiBuilder::AddImage(parts, "Portrait", {0.6f, 0.6f, 0.7f, 1}, {0, 25}, {80, 80}).raycastTarget = false;
    // The fills are not stored in the panel here, unlike the level text, so code that updates them
    // has to find them through the slot's children; the names Health, Energy and Fill and their
    // nesting matter for that.
    for (auto [bar, y, color] : {std::tuple{"Health", -35.0f, Color{0.2f, 0.9f, 0.3f, 1}},
                                 std::tuple{"Energy", -52.0f, Color{0.3f, 0.6f, 1, 1}}}) {
      GameObject& back = UiBuilder::Element(parts, bar, {0, y}, {140, 12});
      Image& fill = UiBuilder::AddImage(back.transform(), "Fill", color, {}, {140, 12});
      fill.type = Image::Type::Filled;
      fill.raycastTarget = false;
    }
    panel.txtLevels[slot] = &UiBuilder::AddText(parts, "Level", "", {0, 70}, {160, 26}, 20);
  }
  Button& quit = UiBuilder::AddButton(root, "Surrenderer", "QUIT", {-560, 240}, {130, 48});
  quit.onClick.AddListener(battle, [&battle] { battle.ShowStopProgress(); });
  panel.btnSurrenderer = &quit.gameObject();
  Button& edit = UiBuilder::AddButton(root, "EditMap", "EDIT", {-560, 240}, {130, 48});
  edit.onClick.AddListener(battle, [&battle] { battle.ShowStopProgress(); });
  panel.btnEditMap = &edit.gameObject();
  return panel;
}

void BuildHud(Engine& engine, GameManagers& battle) {
  GameObject& canvas = UiBuilder::Canvas(engine, "BattleCanvas", 10);
  Transform& root = canvas.transform();

  // Fully transparent until the battle raises its alpha. It spans the screen, so with raycasts on
  // it could take touches even while unseen.
  Image& lowHealth = UiBuilder::AddImage(root, "LowHealth", {1, 0, 0, 0}, {}, {1280, 720});
  lowHealth.raycastTarget = false;
  battle.imgLowHealth = &lowHealth;

  battle.imgCharacter = &UiBuilder::AddImage(root, "Portrait", {0.8f, 0.8f, 0.85f, 1}, {-590, 310}, {80, 80});
  battle.sliderImgPlayer =
      &Bar(root, "HealthBar", {-420, 324}, {240, 22}, {0.2f, 0, 0, 0.8f}, {0.2f, 0.9f, 0.3f, 1});
  battle.sliderImgSta =
      &Bar(root, "EnergyBar", {-420, 300}, {240, 14}, {0, 0, 0.2f, 0.8f}, {0.3f, 0.6f, 1, 1});

  Text& countdown = UiBuilder::AddText(root, "TimeCountDown", "", {0, 318}, {260, 52}, 40);
  countdown.align = Text::Align::Center;
  countdown.color = Color::White();
  countdown.gameObject().SetActive(false);
  battle.txtTimeCountDown = &countdown;

  // The click handler is bound further down, once the team panel it calls exists.
  Button& change = UiBuilder::AddButton(root, "ChangeMecha", "SWITCH", {560, 318}, {150, 48});
  battle.btnChangeMecha = &change;
  change.gameObject().AddComponent<TeamSwitchKey>();

  VirtualButton& left = Control(root, "Left", "<", {-560, -280}, {110, 110});
  left.axisName = "Horizontal";
  left.axisValue = -1;
  VirtualButton& right = Control(root, "Right", ">", {-420, -280}, {110, 110});
  right.axisName = "Horizontal";
  right.axisValue = 1;
  Control(root, "Jump", "JUMP", {570, -280}, {120, 120}).buttonName = "Jump";
  VirtualButton& attack = Control(root, "Attack", "ATK", {430, -295}, {110, 110});
  attack.buttonName = "Attack";
  battle.imgAtk = attack.GetComponent<Image>();

  VirtualButton& dash = Control(root, "Dash", "DASH", {455, -160}, {96, 96});
  dash.buttonName = "Dash";
  battle.btnDash = &dash;
  battle.imgDash = &CooldownFill(dash.transform(), {96, 96});

  VirtualButton& skill = Control(root, "Skill", "SKILL", {575, -145}, {96, 96});
  // The input name is Special although the element is called Skill; code reading the button must
  // use the former.
  skill.buttonName = "Special";
  battle.btnSkill = &skill;
  battle.imgBgSkill = skill.GetComponent<Image>();
  battle.imgSpecialSkill = &CooldownFill(skill.transform(), {96, 96});

  Image& bossDie = UiBuilder::AddImage(root, "BossDie", {1, 1, 1, 0}, {}, {1280, 720});
  bossDie.raycastTarget = false;
  bossDie.gameObject().SetActive(false);
  battle.imgBossDie = &bossDie;

  GameObject& start = UiBuilder::Panel(root, "StartPanel", {0, 0, 0, 0.35f});
  // The panel covers the screen, so its raycasts are turned off to let touches reach the controls
  // beneath while it shows. UiBuilder::Panel has to attach an Image for this line to work, as the
  // pointer is not checked.
  start.GetComponent<Image>()->raycastTarget = false;
  battle.objStartPanel = &start;
  Text& ready = UiBuilder::AddText(start.transform(), "Ready", "READY!", {0, 60}, {400, 80}, 56);
  ready.align = Text::Align::Center;
  ready.color = Color::White();
  auto& readySkeleton = ready.gameObject().AddComponent<SkeletonAnimation>();
  readySkeleton.skeletonName = "battle_ready";
  battle.skeletonReady = &readySkeleton;

  Text& lose = UiBuilder::AddText(root, "WinLose", "LOSE", {0, 80}, {400, 90}, 64);
  lose.align = Text::Align::Center;
  lose.color = {1, 0.3f, 0.3f, 1};
  battle.skeletonWinLose = &lose.gameObject().AddComponent<SkeletonAnimation>();
  battle.skeletonWinLose->skeletonName = "battle_winlose";
  lose.gameObject().SetActive(false);

  // Built after the controls so that the panel and its catcher lie over them. The switch button
  // can be bound from here on, as there is now a panel to call.
  CanvasInformation& teamPanel = BuildTeamPanel(root, battle);
  change.onClick.AddListener(teamPanel, [&teamPanel] { teamPanel.ChangeMechaAnim(); });

  GameObject& quit = UiBuilder::Panel(root, "StopProgress");
  auto* quitGroup = quit.GetComponent<CanvasGroup>();
  quitGroup->alpha = 0;
  quitGroup->blocksRaycasts = false;
  quitGroup->interactable = false;
  battle.cgStopProgress = quitGroup;
  battle.txtStopProgress = &UiBuilder::AddText(quit.transform(), "Text", "", {0, 80}, {900, 120}, 32);
  GameObject& exits = UiBuilder::Element(quit.transform(), "ExitBase", {0, -60}, {600, 80});
  Button& yes = UiBuilder::AddButton(exits.transform(), "Yes", "YES", {-120, 0}, {200, 70});
  yes.onClick.AddListener(battle, [&battle] { battle.BtnYesPopUp(); });
  Button& no = UiBuilder::AddButton(exits.transform(), "No", "NO", {120, 0}, {200, 70});
  no.onClick.AddListener(battle, [&battle] { battle.ClosePopUp(); });
  battle.objFailBoss_Exitbase = &exits;
  // This row takes the same place as the yes and no row, so the two must swap: it starts inactive,
  // and showing it requires hiding ExitBase.
  GameObject& retry = UiBuilder::Element(quit.transform(), "FailSaveBase", {0, -60}, {600, 80});
  retry.SetActive(false);
  battle.objFailSaveBase = &retry;
  // Has to come before the two buttons below, because it sets scriptGameOver, which is
  // dereferenced for them at once. Its panels are also added after the quit dialog and so lie
  // above it.
  BuildResults(root, battle);
  // The failed verification run's ways out: back to the editor, or the run again.
  PopupGameOver& results = *battle.scriptGameOver.Get();
  Button& edit = UiBuilder::AddButton(retry.transform(), "EditMap", "EDIT", {-120, 0}, {200, 70});
  edit.onClick.AddListener(results, [&results] { results.EditMap(); });
  Button& again = UiBuilder::AddButton(retry.transform(), "ReloadScene", "RETRY", {120, 0}, {200, 70});
  again.onClick.AddListener(results, [&results] { results.ReloadScene(); });
}

// The level builder with its scene data: a parent per theme, the corner markers of each world
// and the music of each theme and boss. It starts before the battle manager, so that the quit
// dialog the manager puts on the panel stack outlives the builder's clearing of the stack.
void BuildLevelBuilder(Engine& engine) {
  static constexpr const char* kThemeNames[kThemeCount] = {"Moon", "Frozen", "Fire", "Jungle", "Space"};
  GameObject& level = engine.CreateGameObject("LoadMapComplete");
  auto& builder = level.AddComponent<LoadMapComplete>();
  LevelTemplates::Fill(builder);
  for (int theme = 0; theme < kThemeCount; ++theme) {
    // Parents and music are appended in one loop, so a theme has the same index in both lists:
    // theme 2 gives LevelFire and musicFire.
    builder.parrentObjects.emplace_back(&engine.CreateGameObject(std::string("Level") + kThemeNames[theme]));
    builder.themeMusics.push_back(AudioClip::Named(std::string("music") + kThemeNames[theme]));
  }
  for (int boss = 0; boss < kBossCount; ++boss)
    builder.bossAudios.push_back(AudioClip::Named(LevelTemplates::BossMusic(boss)));
  // Markers of the level's corners, one set per campaign world.
  for (int world = 0; world < LoadMapComplete::kCampaignWorlds; ++world)
    for (auto* markers : {&builder.objTopLeft, &builder.objTopRight, &builder.objBottomRight})
      markers->emplace_back(&engine.CreateGameObject("Corner" + std::to_string(world), &level.transform()));
}

// The view stays on the grid; a campaign level moves the top and right edges to its own size.
void BoundTheView(Engine& engine) {
  // Depends on BuildWorld having created the camera; if none is found, the limits are silently
  // left alone. The arguments run left, top, right, bottom.
  if (auto* camera = engine.FindObjectOfType<FollowCamera2D>(true))
    camera->SetNumericBoundaries(kViewLeft, LoadMapComplete::kBaseHeight - LoadMapComplete::kCameraTopMargin,
                                 LoadMapComplete::kBaseWidth + LoadMapComplete::kCameraRightMargin,
                                 kViewBottom);
}

void BuildWorld(Engine& engine, GameManagers& battle) {
  GameObject& camera = engine.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  auto& view = camera.AddComponent<Camera>();
  view.orthographicSize = 6;
  view.backgroundColor = {0.12f, 0.14f, 0.2f, 1};
  camera.AddComponent<FollowCamera2D>();

  // One backdrop per base theme; the battle shows the one of its mode.
  for (int theme = 0; theme < kThemeCount; ++theme) {
    GameObject& backdrop = engine.CreateGameObject("MapNormal" + std::to_string(theme));
    auto& look = backdrop.AddComponent<Renderer>();
    look.size = {200, 60};
    look.offset = {20, 10};
    // Divides by the last index, 4, so theme 0 has the first colour exactly and theme 4 the
    // second; theme 2 gets a red of 0.23, halfway between 0.16 and 0.3.
    look.color = Color::Lerp({0.16f, 0.2f, 0.3f, 1}, {0.3f, 0.16f, 0.14f, 1}, theme / 4.0f);
    look.sortingOrder = -100;
    backdrop.SetActive(false);
    battle.objMapNormals.emplace_back(&backdrop);
  }
  // The bosses come with their own fights; the slots stay empty until then.
  battle.objBoss.resize(kBossCount);

  GameObject& fx = engine.CreateGameObject("ChangePlayerFx");
  auto& fxLook = fx.AddComponent<Renderer>();
  fxLook.size = {2.2f, 2.6f};
  fxLook.offset = {0, 1.1f};
  fxLook.color = {0.5f, 0.9f, 1, 0.5f};
  fxLook.sortingOrder = 20;
  auto& fxSkeleton = fx.AddComponent<SkeletonAnimation>();
  fxSkeleton.skeletonName = "battle_changehero";
  battle.skeletonChangePlayerFx = &fxSkeleton;
}

}  // namespace

// The data hub stands for the whole set of managers: when it is there, nothing is created and the
// result is false. The sandbox made here has to wake before the battle manager, so this call
// belongs before Build.
bool EnsureManagers(Engine& engine) {
  if (Master::DataBase.Get()) return false;
  Log::Warning("Campain: no player data; a default team tries the battle");
  engine.Instantiate(FrameTemplates::kMaster);
  engine.Instantiate(FrameTemplates::kDatabaseManager);
  engine.Instantiate(FrameTemplates::kTransition);
  // Wakes after the data hub, before the battle manager.
  engine.CreateGameObject("BattleSandbox").AddComponent<BattleSandbox>();
  return true;
}

void Build(Engine& engine, std::string_view levelJson) {
  BattleTemplates::RegisterAll(engine);
  MechaKinds::RegisterAll(engine);
  LevelTemplates::RegisterAll(engine);
  BossScene::RegisterTemplates(engine);
  // Without a pool object the items are skipped silently, so the pool has to exist before Build
  // runs.
  if (auto* pool = engine.FindObjectOfType<ObjectPooling>(true)) {
    for (const char* tag : {BattlePool::kDropItem, BattlePool::kSubHealth, BattlePool::kTxtCollected})
      pool->items.push_back({tag, kPooledCopies, tag, true});
    MechaKinds::AddPoolItems(*pool);
    CreepTemplates::AddPoolItems(*pool);
  }
  if (levelJson.empty()) BuildLevelBuilder(engine);
  GameObject& managers = engine.CreateGameObject("GameManagers");
  GameManagers& battle = managers.AddComponent<GameManagers>();
  battle.mechaTemplates = BattleTemplates::MechaTemplateNames();
  BuildWorld(engine, battle);
  // Tests the same condition a second time, because bounding the view needs the camera from
  // BuildWorld, while the level builder had to precede the manager.
  if (levelJson.empty())
    BoundTheView(engine);
  else
    BattleTestLevel::Build(engine, levelJson);
  BuildHud(engine, battle);
  // Runs last, when the manager already has its HUD handles and its seven empty boss slots.
  BossScene::Build(engine, battle);
}

}  // namespace game::CampainScene
