/*
 * Exercises the stack of panels behind the menus: opening pages and popups, stepping back by call
 * or by key, and the sounds, events and tutorial calls that follow. A test enters a scene, seeds
 * Master::stackCanvasGroup bottom first with panels made on that scene's canvas, then pushes or
 * steps back and compares names and visibility. The fixture logs character-info events and played
 * clips, and tests clear these logs so that an expectation covers only the latest action. The
 * stack and the menu hooks are static, so a test sets up the ones it depends on.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/frame/SoundController.hpp"
#include "game/tutorial/TutorialMainScene.hpp"
#include "tests/game/frame/FrameWorld.hpp"

using namespace game;

namespace {
struct Stack : FrameWorld {
  std::vector<std::pair<bool, std::string>> info;
  std::vector<std::string> sounds;
  // Members, so that they last beyond SetUp; declared after the two logs, they are destroyed
  // before the vectors their callbacks write to.
  Subscription infoSub, soundSub;

  void SetUp() override {
    FrameWorld::SetUp();
    infoSub = Master::OnTurnOnOffCharacterInfo.Subscribe(
        [this](bool on, const std::string& tab) { info.emplace_back(on, tab); });
    soundSub = AudioSource::played.Subscribe(
        [this](const AudioSource&, const AudioClip& clip) { sounds.push_back(clip.name()); });
  }
  // The panel hangs on the current scene's canvas, so the scene has to be entered first. Alpha and
  // raycast blocking are set together because Shown and Removed test both.
  CanvasGroup* Panel(const std::string& name, bool visible) {
    GameObject* canvas = world.Find("Canvas");
    CanvasGroup* group = UiBuilder::Panel(canvas->transform(), name).GetComponent<CanvasGroup>();
    group->alpha = visible ? 1.0f : 0.0f;
    group->blocksRaycasts = visible;
    return group;
  }
  // The main screen at rest: the hidden exit-game popup under the main menu page.
  std::pair<CanvasGroup*, CanvasGroup*> MainScreenAtRest() {
    Enter("MainScreen");
    CanvasGroup* exitPopup = Panel("ExitGame", false);
    CanvasGroup* menu = Panel("MainMenu", true);
    // Assigning the whole stack, after the scene has been entered, replaces whatever the scene put
    // there while starting.
    Master::stackCanvasGroup = {{exitPopup, ClassStack::kPopup}, {menu, ClassStack::kPage}};
    MenuHooks::mainMenuCanvasGroup = menu;
    sounds.clear();  // the menu music
    return {exitPopup, menu};
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const ClassStack& e : Master::stackCanvasGroup) names.push_back(e.Name());
    return names;
  }
  using Info = std::vector<std::pair<bool, std::string>>;
};

bool Shown(const CanvasGroup* g) { return g->alpha == 1 && g->blocksRaycasts; }
// Alpha 0 alone is not enough: an invisible panel that still blocked raycasts would go on taking
// touches.
bool Removed(const CanvasGroup* g) { return g->alpha == 0 && !g->blocksRaycasts; }
}  // namespace

TEST_F(Stack, PagesHideThePageBelowAndPopupsCloseAtTheNextPush) {
  auto [exitPopup, menu] = MainScreenAtRest();
  CanvasGroup* shop = Panel("Shop", false);
  CanvasGroup* confirm = Panel("Confirm", false);
  CanvasGroup* roster = Panel("Roster", false);

  Master::PushStack(shop, ClassStack::kPage);
  EXPECT_EQ(menu->alpha, 0) << "a page hides the page below";
  EXPECT_TRUE(Shown(shop));
  EXPECT_EQ(info, (Info{{false, "Shop"}}));

  Master::PushStack(confirm, ClassStack::kPopup);
  EXPECT_TRUE(Shown(shop)) << "a popup lies over the page";
  Master::BackClick(false);
  EXPECT_TRUE(Removed(confirm));
  EXPECT_TRUE(Shown(shop)) << "back closes the popup only";
  EXPECT_EQ(Names(), (std::vector<std::string>{"ExitGame", "MainMenu", "Shop"}));

  // A popup, then a page: the popup closes with its sound, the page under it goes behind.
  Master::PushStack(confirm, ClassStack::kPopup);
  info.clear();
  sounds.clear();
  // The stack holds ExitGame, MainMenu, Shop and Confirm before this push. The popup comes off and
  // the page goes on, so there are four entries afterwards too, with one closing sound and one
  // event.
  Master::PushStack(roster, ClassStack::kPage);
  EXPECT_TRUE(Removed(confirm));
  EXPECT_EQ(sounds, (std::vector<std::string>{"popupOpenAudio"}));
  EXPECT_EQ(shop->alpha, 0);
  EXPECT_TRUE(Shown(roster));
  EXPECT_EQ(info, (Info{{false, "Roster"}}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"ExitGame", "MainMenu", "Shop", "Roster"}));

  // Back walks down again, naming the page that opens until the main menu is reached.
  info.clear();
  Master::BackClick(false);
  EXPECT_TRUE(Removed(roster));
  EXPECT_EQ(shop->alpha, 1);
  EXPECT_EQ(info, (Info{{false, "Shop"}}));
  info.clear();
  Master::BackClick(false);
  EXPECT_EQ(menu->alpha, 1);
  // Arriving at the main menu raises the event twice, with true and no name; the exact list pins
  // that number.
  EXPECT_EQ(info, (Info{{true, ""}, {true, ""}}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"ExitGame", "MainMenu"}));
}

TEST_F(Stack, BackOnTheMainMenuTogglesTheExitPopup) {
  auto [exitPopup, menu] = MainScreenAtRest();
  Master::BackClick(false);
  EXPECT_TRUE(Shown(exitPopup));
  // Back takes the menu's entry off the stack without hiding the page, which uncovers the popup's
  // entry below. The next back hides the popup and puts the menu's entry on top again.
  EXPECT_EQ(Names(), (std::vector<std::string>{"ExitGame"}));
  Master::BackClick(false);
  EXPECT_TRUE(Removed(exitPopup));
  EXPECT_EQ(menu->alpha, 1) << "the page never went";
  EXPECT_EQ(Names(), (std::vector<std::string>{"ExitGame", "MainMenu"}));
}

TEST_F(Stack, AnEmptyTeamKeepsTheTeamPanelAndAChangedTeamIsAnnouncedOnce) {
  MainScreenAtRest();
  // The panel carries Master's own name for the team page, so that the check for an empty team
  // applies to it.
  CanvasGroup* team = Panel(Master::kTeamSelectedPanel, false);
  Master::PushStack(team, ClassStack::kPage);
  bool haveTeam = false;
  int warnings = 0, teamChanges = 0;
  // The hook reads haveTeam by reference, so changing the variable later changes the answer
  // without setting the hook again.
  MenuHooks::checkIsHaveCharacter = [&] { return haveTeam; };
  MenuHooks::showNotHaveCharacter = [&] { ++warnings; };
  Subscription s = Master::OnTeamManagerChange.Subscribe([&] { ++teamChanges; });
  Master::isDataChanged = true;

  // The argument asks for the click sound, which plays even though the step back is refused.
  Master::BackClick(true);
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Shown(team));
  EXPECT_EQ(Master::stackCanvasGroup.size(), 3u);
  EXPECT_EQ(teamChanges, 0) << "the warning stops before the broadcast";
  EXPECT_TRUE(Master::isDataChanged);
  EXPECT_EQ(sounds, (std::vector<std::string>{"btnAudioClick"}));

  haveTeam = true;
  Master::BackClick(false);
  EXPECT_TRUE(Removed(team));
  EXPECT_EQ(teamChanges, 1);
  // The flag is cleared once the change has been announced, which is why the next step back leaves
  // the count at 1.
  EXPECT_FALSE(Master::isDataChanged);
  Master::BackClick(false);
  EXPECT_EQ(teamChanges, 1);
}

TEST_F(Stack, OutsideTheMainScreenBackTogglesTheBottomPopup) {
  Enter("EditMap");  // a scene outside the main screen; each test sets its stack
  CanvasGroup* stop = Panel("StopProgress", false);
  CanvasGroup* editor = Panel("EditorPanel", false);
  // With a single entry there is no page to return to, so back shows the popup and, called again,
  // hides it.
  Master::stackCanvasGroup = {{stop, ClassStack::kPopup}};
  Master::BackClick(false);
  EXPECT_TRUE(Shown(stop));
  Master::BackClick(false);
  EXPECT_TRUE(Removed(stop));
  EXPECT_TRUE(sounds.empty()) << "back without the click";
  // A panel pushed over a page of another scene closes with back.
  Master::stackCanvasGroup = {{stop, ClassStack::kPopup}, {Panel("Editor", true), ClassStack::kPage}};
  // Three entries are on the stack now, and back removes just the pushed one instead of toggling
  // the popup at the bottom.
  Master::PushStack(editor, ClassStack::kPage);
  Master::BackClick(false);
  EXPECT_TRUE(Removed(editor));
  EXPECT_EQ(Names(), (std::vector<std::string>{"StopProgress", "Editor"}));
}

TEST_F(Stack, AnEmptyStackIsGuarded) {
  Enter("EditMap");  // a scene outside the main screen; each test sets its stack
  // Entering the scene may have filled the stack, so it is emptied to reach the guarded case.
  Master::stackCanvasGroup.clear();
  Master::BackClick(false);
  EXPECT_NE(Log::Captured().find("panel stack is empty"), std::string::npos);
  CanvasGroup* stop = Panel("StopProgress", false);
  Master::PushStack(stop, ClassStack::kPopup);
  EXPECT_TRUE(Shown(stop));
  EXPECT_EQ(Names(), (std::vector<std::string>{"StopProgress"}));
  // A null group is dropped, so the size stays at 1 and no entry without a panel gets on the
  // stack.
  Master::PushStack(nullptr, ClassStack::kPage);
  EXPECT_EQ(Master::stackCanvasGroup.size(), 1u);
}

TEST_F(Stack, TheBackKeyWorksOnlyAfterTheTutorialAndWhileNotLocked) {
  Enter("EditMap");  // a scene outside the main screen; each test sets its stack
  CanvasGroup* stop = Panel("StopProgress", false);
  Master::stackCanvasGroup = {{stop, ClassStack::kPopup}};
  // Stages 8 and 9 mark the boundary: the key does nothing at 8 and works at 9, unless the lock is
  // set.
  struct Case {
    int stage;
    bool locked;
    bool opens;
  } cases[] = {{9, false, true}, {8, false, false}, {0, false, false}, {9, true, false}};
  for (const Case& c : cases) {
    SetStage(c.stage);
    Master::isLockBack = c.locked;
    // The first case opens the popup. Without this reset the later ones would start at alpha 1,
    // and a key that did nothing would look as if it had opened it.
    stop->alpha = 0;
    world.Tap(Master::kBackButton);  // Escape on the desktop
    EXPECT_EQ(stop->alpha == 1, c.opens) << "stage " << c.stage << " locked " << c.locked;
  }
  EXPECT_TRUE(sounds.empty()) << "the back key makes no click";
}

TEST_F(Stack, BackCallsTheMainScreenTutorialByStage) {
  // Stands in for the scene's tutorial and logs the calls in order, since stage 2 expects two of
  // them in a fixed sequence.
  struct Recorder : TutorialMainScene {
    std::vector<std::string>* calls = nullptr;
    void ClickBackInTeam() override { calls->push_back("ClickBackInTeam"); }
    void ClickBackToFight() override { calls->push_back("ClickBackToFight"); }
    void ClickBack() override { calls->push_back("ClickBack"); }
    void CompleteGacha() override { calls->push_back("CompleteGacha"); }
  };
  MainScreenAtRest();
  std::vector<std::string> calls;
  // The scene's own tutorial has to be gone, which the step sees to, before the recorder takes its
  // place.
  world.engine().Destroy(*world.Find("TutorialMainScene"));
  world.Step();
  world.engine().CreateGameObject("Recorder").AddComponent<Recorder>().calls = &calls;
  struct Case {
    int stage;
    std::vector<std::string> expected;
  } cases[] = {{2, {"ClickBackInTeam", "ClickBackToFight"}},
               {4, {"ClickBack"}},
               {5, {"CompleteGacha"}},
               {3, {}},
               {9, {}}};
  // The stack is not reset between cases, so the panels differ from one to the next; only the
  // tutorial calls are compared.
  for (const Case& c : cases) {
    calls.clear();
    SetStage(c.stage);
    Master::BackClick(false);
    EXPECT_EQ(calls, c.expected) << "stage " << c.stage;
  }
}
