#pragma once
#include <string>
#include <vector>

#include "engine/core/DateTime.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/tutorial/TutorialMainScene.hpp"
#include "tests/game/frame/FrameWorld.hpp"
#include "tests/support/UiDriver.hpp"

// A new player signs in on the embedded backend with a tap, as on a first run, and reaches the hub:
// true once the hub is up.
inline bool SignInNewPlayer(TestWorld& world) {
  game::Master::stackCanvasGroup.clear();
  game::Master::typeMap = 0;
  world.UseEmbeddedBackend();
  SceneRegistry::RegisterAll(world.engine());
  world.LoadScene("Login");
  world.Step(3);
  UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
  return world.StepUntil([&] { return game::MainMenuCanvas::THIS.Get() != nullptr; }, 10);
}

// The first lesson's panel and the intro video out of the way of a test that drives the screens itself.
inline void LeaveTheLessonsOut(TestWorld& world) {
  if (GameObject* panel = world.Find("TutorialCanvas")) panel->SetActive(false);
  if (GameObject* video = world.Find("IntroVideo")) world.engine().Destroy(*video);
}

// The main screen entered at a chosen tutorial stage, with the hooks it calls recorded.
struct MenuWorld : FrameWorld {
  // Records the main-screen tutorial hooks in call order.
  struct RecordingTutorial : game::TutorialMainScene {
    std::vector<std::string>* calls = nullptr;
    void ClickEditTeam() override { calls->push_back("ClickEditTeam"); }
    void ClickFight() override { calls->push_back("ClickFight"); }
    void ClickGacha() override { calls->push_back("ClickGacha"); }
    void ClickEditBase() override { calls->push_back("ClickEditBase"); }
    void ClickPvp() override { calls->push_back("ClickPvp"); }
    void ClickShop() override { calls->push_back("ClickShop"); }
    void ClickTabCapsult() override { calls->push_back("ClickTabCapsult"); }
    void ClickBuyCapsult() override { calls->push_back("ClickBuyCapsult"); }
    void ClickBossRoom() override { calls->push_back("ClickBossRoom"); }
    void StepClickCampaignMenu() override { calls->push_back("StepClickCampaignMenu"); }
    void FirtCampaign2() override { calls->push_back("FirtCampaign2"); }
    void FirstCampaign3() override { calls->push_back("FirstCampaign3"); }
    void FirstCampaign4() override { calls->push_back("FirstCampaign4"); }
    void ClickSmallFight() override { calls->push_back("ClickSmallFight"); }
    void ClickSmallFightTwice() override { calls->push_back("ClickSmallFightTwice"); }
    void ClickGetRewardCampaign() override { calls->push_back("ClickGetRewardCampaign"); }
    void HightLightBackReward() override { calls->push_back("HightLightBackReward"); }
  };

  std::vector<std::string> hooks;

  void SetUp() override {
    FrameWorld::SetUp();
    game::MenuHooks::findMatch = nullptr;
    game::MenuHooks::findMatchFight = nullptr;
    game::Master::isDotShowPvp = true;
    NothingDueOnTheBoard();
  }
  // The login board has nothing due unless a test says so.
  void NothingDueOnTheBoard() {
    db().userData.IndexDailyGet = 1;
    db().userData.DailyRewardTime = DateTime::FromParts(2100, 1, 1, 0, 0, 0)->ToString();
  }
  void TearDown() override {
    game::MenuHooks::findMatch = nullptr;
    game::MenuHooks::checkIsHaveCharacter = nullptr;
  }

  void EnterMainScreen(int stage) {
    SetStage(stage);
    Enter("MainScreen");
    auto& recorder = world.engine().CreateGameObject("RecordingTutorial").AddComponent<RecordingTutorial>();
    recorder.calls = &hooks;
    // The hooks go to the recorder: the lesson's own panel and the intro video stay out of the way.
    LeaveTheLessonsOut(world);
    world.Step();
  }
  game::TopPanelController& bar() { return *game::Master::m_TopPanelController.Get(); }
  game::MainMenuCanvas& hub() { return *game::MainMenuCanvas::THIS.Get(); }
  std::string TextAt(const char* path) {
    GameObject* o = world.Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool Active(const char* path) {
    GameObject* o = world.Find(path);
    return o && o->activeInHierarchy();
  }
  // The names on the panel stack, bottom first.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const game::ClassStack& e : game::Master::stackCanvasGroup) names.push_back(e.Name());
    return names;
  }
  // The panel on top, and whether it shows.
  std::string Top() const { return game::Master::stackCanvasGroup.back().Name(); }
  bool TopShown() const { return game::Master::stackCanvasGroup.back().IsVisible(); }
};
