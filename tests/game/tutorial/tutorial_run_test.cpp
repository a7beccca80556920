// A new player led through the whole tutorial as he would be: the lessons' taps, the controls they
// lift, the battles they start, and a restart that finds his records. Where a lesson points at a
// screen that is not built yet (the campaign screen, the shop's pages) the test does what that
// screen does: its hook call and its button's action.
#include "app/wiring/EmbeddedTransport.hpp"
#include "app/wiring/GameApp.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/GachaController.hpp"
#include "game/economy/ManagerUIOpen.hpp"
#include "game/editor/BaseGrid.hpp"
#include "game/editor/CanvasDrawTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "game/tutorial/TutBuildBase.hpp"
#include "game/tutorial/TutCampaign.hpp"
#include "game/tutorial/TutorialMainScene.hpp"
#include "engine/render/Camera.hpp"
#include "tests/game/tutorial/TutorialWorld.hpp"

using namespace game;
using namespace tutorial_test;

namespace {
constexpr int kCampaignMode = 2;
constexpr float kDoorSeconds = 2.5f;

struct TutorialRun : ::testing::Test {
  TestWorld world;

  void SetUp() override {
    Master::dateTimeNow = DateTime::MinValue();
    Master::typeMap = 0;
    Master::intLevelEditCampaign = 1;
    Master::IndexCampaignWorld = 0;
    world.UseEmbeddedBackend(world.dataDir() / "backend.db");
    Start();
  }
  void TearDown() override {
    world.Hold("Horizontal", 0);
    Time::SetTimeScale(1);
  }
  void Start() {
    InstallSystems(world.engine());
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step(3);
  }
  DatabaseManager& db() { return *Master::DataBase.Get(); }
  int stage() { return db().userData.IndexProgressTutorial; }
  // The scene, once the door in front of it has opened.
  bool Reach(const char* scene, float seconds = 10) {
    if (!world.StepUntil([&] { return world.engine().activeSceneName() == scene; }, seconds)) return false;
    world.StepSeconds(kDoorSeconds);
    return true;
  }
  PanelView main() { return {TutorialMainScene::THIS.Get()->panel}; }
  TutorialMainScene& tut() { return *TutorialMainScene::THIS.Get(); }
  MainMenuCanvas& hub() { return *MainMenuCanvas::THIS.Get(); }
  void Taps(int n) {
    for (int i = 0; i < n; ++i) TapPanel(world);
  }
  void PressLifted(const std::string& name) { ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + name)) << name; }
  void Unlocked() { world.StepSeconds(TutorialMainScene::kUnlockSeconds + 0.1f); }

  // What the campaign screen's fight button does.
  void CampaignFight(int level) {
    Master::typeMap = kCampaignMode;
    Master::intLevelEditCampaign = level;
    hub().CLickFightInTeamSelect();
  }
  PlayerController* Mecha() {
    GameManagers* battle = GameManagers::THIS;
    return battle ? battle->player.Get() : nullptr;
  }
  void InBattle() {
    ASSERT_TRUE(Reach("Campain"));
    ASSERT_TRUE(world.StepUntil([&] { return Mecha() != nullptr; }, 8));
    world.Step(3);
  }
  // The fight is won as a boss's death or the end point wins it, and its panel is left.
  void WinAndLeave() {
    GameManagers::THIS->PlayerWinFindMatch();
    const char* win = "BattleCanvas/PopUpWinFindMatch/Win";
    ASSERT_TRUE(world.StepUntil([&] { return world.Find(win) && world.Find(win)->activeInHierarchy(); }, 10));
    world.StepSeconds(1);
    ASSERT_TRUE(UiDriver::Click(world, win));
    ASSERT_TRUE(Reach("MainScreen"));
    world.Step(3);
  }
  Vector2 Screen(int x, int y) { return Camera::main()->WorldToScreen({static_cast<float>(x), static_cast<float>(y)}); }
  // Drags the first palette item onto the first cell where it may stand.
  bool PlaceFirstItem() {
    GameObject* item = CanvasDrawTile::THIS->ItemAt(0);
    const auto& owned = db().mapInformation.currentObjectCount;
    if (!item || owned.empty()) return false;
    LevelEditor& editor = *LevelEditor::instance;
    std::vector<GridCell> cells;
    for (int y = 1; y < 16; ++y)
      for (int x = 4; x < 34; ++x) {
        Tile tile(owned.front().id, owned.front().level, 0, x, y);
        cells.clear();
        editor.GetpointOfTileWhenRotate(tile, cells);
        if (!editor.level.CanStand(tile, cells)) continue;
        UiDriver::Drag(world, item->GetComponent<RectTransform>()->ScreenCenter(), Screen(x, y), 8);
        // A tap on empty sky lets go of it, so that it counts in the grid before the next one.
        if (TutBuildBase::THIS.Get()->step == 11) UiDriver::Tap(world, Screen(20, 11));
        return true;
      }
    return false;
  }
};
}  // namespace

TEST_F(TutorialRun, ANewPlayerIsLedFromHisFirstLoginToTheEndAndARestartFindsWhatHeGot) {
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle"));
  ASSERT_TRUE(Reach("MainScreen"));
  world.Step(3);
  ASSERT_EQ(stage(), 0);

  // Stage 0: the intro video is skipped; the greeting leads to the campaign and its first level.
  ASSERT_TRUE(UiDriver::Click(world, "IntroVideo/rawImage/ButtonSkip"));
  world.Step(2);
  Taps(4);
  PressLifted("ButtonCampaign");
  tut().StepClickCampaignMenu();
  tut().ClickSmallFight();
  Taps(1);
  ASSERT_EQ(tut().step, 8);
  CampaignFight(0);
  ASSERT_EQ(stage(), 1);

  // Stage 1: the controls, the arrow, the win.
  ASSERT_NO_FATAL_FAILURE(InBattle());
  TutCampaign& lesson = *TutCampaign::THIS.Get();
  Taps(7);
  world.StepSeconds(1.1f);
  Taps(1);
  ASSERT_EQ(lesson.step, 9);
  world.Hold("Horizontal", 1);
  ASSERT_TRUE(world.StepUntil([&] { return lesson.step == 10; }, 8)) << "walked to the arrow";
  world.Hold("Horizontal", 0);
  Taps(1);
  ASSERT_NO_FATAL_FAILURE(WinAndLeave());
  ASSERT_EQ(stage(), 2);

  // Stage 2: the second level, the team screen, a level-up and a full team.
  EXPECT_EQ(main().bubble(), "Good jobs,try to fight again!");
  tut().ClickSmallFightTwice();
  PressLifted("ButtonTeam");
  world.StepSeconds(0.1f);
  ASSERT_EQ(tut().step, 3);
  const std::string card = main().lifted();
  PressLifted(card);
  ASSERT_EQ(tut().step, 4);
  PressLifted("ButtonLevelUp");
  PressLifted("ButtonAdd");
  PressLifted("btnConfirmLvUp");
  world.StepSeconds(0.1f);
  ASSERT_EQ(tut().step, 7);
  PressLifted("ButtonBack");
  ASSERT_EQ(tut().step, 8);
  Taps(1);
  // Back on the roster screen, he drags the cards left in the list into the empty slots.
  for (int backs = 0; backs < 3 && Master::stackCanvasGroup.back().Name() != "Team Selected"; ++backs)
    Master::BackClick(false);
  ASSERT_EQ(Master::stackCanvasGroup.back().Name(), "Team Selected");
  Transform& list = TeamSelectManager::THIS.Get()->parrentScroll.Get()->transform();
  for (int slot = 1; slot <= 2; ++slot) {
    ASSERT_GT(list.childCount(), 0);
    GameObject& next = list.GetChild(0)->gameObject();
    UiDriver::Drag(world, next.GetComponent<RectTransform>()->ScreenCenter(),
                   world.Find("Canvas/Team Selected/Slots/Slot" + std::to_string(slot))->GetComponent<RectTransform>()->ScreenCenter());
    world.Step();
  }
  ASSERT_EQ(tut().step, 10) << "the team is full";
  Taps(1);
  PressLifted("ButtonBack");
  ASSERT_EQ(tut().step, 12);
  CampaignFight(1);
  ASSERT_EQ(stage(), 3);

  // Stage 3: the swap.
  ASSERT_NO_FATAL_FAILURE(InBattle());
  Taps(1);
  PressLifted("ChangeMecha");
  world.StepSeconds(0.2f);
  PressLifted(PanelView{TutCampaign::THIS.Get()->panel}.lifted());
  world.StepSeconds(1);
  Taps(1);
  ASSERT_NO_FATAL_FAILURE(WinAndLeave());
  ASSERT_EQ(stage(), 4);

  // Stage 4: the star reward, then back into the Fusion Core lesson.
  tut().ClickGetRewardCampaign();
  tut().HightLightBackReward();
  world.StepSeconds(0.05f);
  PressLifted("ButtonBack");
  ASSERT_EQ(stage(), 5);
  Unlocked();

  // Stage 5: a capsule made, sped up and opened.
  PressLifted("ButtonGacha");
  Taps(2);
  ASSERT_TRUE(UiDriver::Drag(world, "Canvas/Fusion Core/cgPackage/Rows/Row0/Frame/Icon", "Canvas/Fusion Core/Slots/Slot0"));
  PressLifted("ButtonYes");
  PressLifted("ButtonSpeedUp");
  PressLifted("ButtonYes");
  world.StepSeconds(2);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/PopupGachaOpen/ButtonCollect"));
  world.StepSeconds(0.05f);
  PressLifted("ButtonBack");
  ASSERT_EQ(stage(), 6);
  Unlocked();

  // Stage 6: the base screen, then the editor.
  Taps(1);
  PressLifted("ButtonBase");
  Taps(1);
  PressLifted("ButtonTabBoss");
  Taps(2);
  PressLifted("ButtonEditBase");
  ASSERT_TRUE(Reach("EditMap"));
  world.Step(3);
  TutBuildBase& editorLesson = *TutBuildBase::THIS.Get();
  Taps(4);
  ASSERT_EQ(editorLesson.step, 5);
  UiDriver::Drag(world, Screen(37, 2), Camera::main()->WorldToScreen(editorLesson.objTutDragEnd.Get()->transform().position()), 8);
  world.StepSeconds(0.1f);
  ASSERT_EQ(editorLesson.step, 8);
  Taps(1);
  PressLifted("Draw");
  for (int x : {20, 21, 22}) {
    UiDriver::Drag(world, Screen(x, 8), Screen(x, 8) + Vector2{2, 0}, 1);
  }
  ASSERT_EQ(editorLesson.step, 10);
  Taps(1);
  PressLifted("TabNormal");
  for (int placed = 0; placed < 12 && editorLesson.step == 11; ++placed) ASSERT_TRUE(PlaceFirstItem());
  ASSERT_EQ(editorLesson.step, 12) << "everything owned placed";
  Taps(4);
  ASSERT_EQ(stage(), 7);
  PressLifted("Save");

  // The verification run of his base.
  ASSERT_NO_FATAL_FAILURE(InBattle());
  GameObject* end = world.engine().FindWithTag("End");
  ASSERT_NE(end, nullptr);
  Mecha()->transform().SetPosition(end->transform().position());
  ASSERT_TRUE(world.StepUntil([&] { return world.Find("BattleCanvas/PopUpSaveMap/Leave")->activeInHierarchy(); }, 8));
  world.StepSeconds(1);
  ASSERT_TRUE(UiDriver::Click(world, "BattleCanvas/PopUpSaveMap/Leave"));
  ASSERT_TRUE(Reach("MainScreen"));
  world.Step(3);

  // Stage 7: the raid on the tutorial's opponent.
  Unlocked();
  Taps(2);
  PressLifted("ButtonPvp");
  ASSERT_TRUE(world.StepUntil([&] { return tut().step == 3; }, 10)) << "the opponent's preview came";
  Taps(5);
  ASSERT_EQ(stage(), 8);
  PressLifted("ButtonFight");
  ASSERT_NO_FATAL_FAILURE(InBattle());
  ASSERT_NO_FATAL_FAILURE(WinAndLeave());

  // Stage 8: the shop's gift capsule, whose reveal ends the tutorial.
  Taps(1);
  PressLifted("ButtonShop");
  Taps(1);
  tut().ClickTabCapsult();
  tut().ClickBuyCapsult();
  GachaController& gacha = *GachaController::THIS.Get();
  gacha.listObjectReward.clear();
  gacha.Open_Capsult(0, 0);
  world.engine().FindObjectOfType<ManagerUIOpen>(true)->OpenGacha();
  world.StepSeconds(4);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/ManagerUIOpen/ButtonClose"));
  ASSERT_EQ(stage(), 9);
  world.StepSeconds(3);  // the four saves go out

  const std::string id = db().userData.userId;
  const auto team = db().GetListCharacterUsing().size();
  const auto roster = db().characterManager.listCharacterTeam.size();
  const auto tiles = db().mapInformation.ListTiles.size();
  const auto level = db().characterManager.listCharacterTeam.front().Level;
  const std::string gachaDoc = ToJson(db().gachaManager);

  world.Restart();
  Master::dateTimeNow = DateTime::MinValue();
  Start();
  ASSERT_TRUE(Reach("MainScreen"));
  world.StepSeconds(2);
  EXPECT_EQ(db().userData.userId, id);
  EXPECT_EQ(stage(), 9);
  EXPECT_EQ(db().characterManager.listCharacterTeam.size(), roster);
  EXPECT_EQ(db().GetListCharacterUsing().size(), team);
  EXPECT_EQ(db().characterManager.listCharacterTeam.front().Level, level);
  EXPECT_EQ(db().mapInformation.ListTiles.size(), tiles);
  EXPECT_EQ(ToJson(db().gachaManager), gachaDoc);
  EXPECT_EQ(TutorialMainScene::THIS.Get()->panel.isShown(), false) << "no lesson after the tutorial";
}

TEST_F(TutorialRun, ARestartBeforeTheEndStartsTheTutorialAgain) {
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle"));
  ASSERT_TRUE(Reach("MainScreen"));
  world.StepSeconds(2);
  db().userData.IndexProgressTutorial = 4;  // as if he had got this far
  world.Restart();
  Master::dateTimeNow = DateTime::MinValue();
  Start();
  ASSERT_TRUE(Reach("MainScreen"));
  world.Step(3);
  EXPECT_EQ(stage(), 0);
  EXPECT_EQ(main().bubble(),
            "Welcome abroad, Captain! I am Dirud. We have received the news that there will be a new captain arrive "
            "today and we are waiting for you.");
}
