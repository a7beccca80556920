/*
 * Signs in or enters the main screen at a chosen tutorial stage and checks what the player finds
 * there: the stack of pages, the wallet, the tutorial hooks, the pack offer and the dots. The
 * stage, the last battle's type and the saved preferences are set first, because the screen reads
 * them as it starts up. Then buttons are pressed, and the name on top of Master's stack tells
 * which page or popup opened. That stack is shared by the tests here, with the exit question at
 * the bottom and the hub above it.
 */
#include <gtest/gtest.h>

#include "engine/core/Settings.hpp"
#include "engine/services/LocalStore.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/StoreService.hpp"
#include "tests/game/menu/MenuWorld.hpp"

using namespace game;

namespace {
// Listed from bottom to top, as the stack is stored.
const std::vector<std::string> kAtRest{"Exit Game", "MainMenu"};

// A store that starts and sells nothing.
struct IdleStore : StoreListener {
  void OnInitialized() override {}
  void OnInitializeFailed(InitializationFailureReason) override {}
  PurchaseProcessingResult ProcessPurchase(const PurchaseEvent&) override { return PurchaseProcessingResult::Complete; }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}
};

struct MainScreen : MenuWorld {};
}  // namespace

// This test goes through the real sign-in in a world of its own, while the others enter the main
// screen through the fixture. It has a separate suite name because GoogleTest does not let TEST
// and TEST_F share one.
TEST(MainScreenSignIn, ANewPlayerReachesTheHubWithTheSeededStackAndHisWallet) {
  TestWorld world;
  ASSERT_TRUE(SignInNewPlayer(world));
  world.StepSeconds(1);

  std::vector<std::string> stack;
  for (const ClassStack& e : Master::stackCanvasGroup) stack.push_back(e.Name());
  EXPECT_EQ(stack, kAtRest);
  // Only the top of the stack is visible. The exit popup stays at the bottom, hidden, until the
  // hub above it is left.
  EXPECT_TRUE(Master::stackCanvasGroup.back().IsVisible()) << "the hub page shows";
  EXPECT_FALSE(Master::stackCanvasGroup.front().IsVisible()) << "the exit popup waits below";

  const UserData& user = Master::DataBase.Get()->userData;
  // Fatal, because the texts below are compared with the literal 2000.
  ASSERT_EQ(user.Coins, 2000);
  auto text = [&](const char* path) { return world.Find(path)->GetComponent<Text>()->text; };
  EXPECT_EQ(text("TopPanel/objTopPanel/txtCoins"), "2000");
  EXPECT_EQ(text("TopPanel/objTopPanel/txtGems"), std::to_string(user.Gems));
  EXPECT_EQ(text("TopPanel/objTopPanel/txtChips"), std::to_string(user.NanoChips));
  EXPECT_EQ(text("Canvas/MainMenu/txtGolds"), "2000");
  EXPECT_EQ(text("TopPanel/objTopPanel/objCharacterInfor/txtLevelPlayer"), "Lv:1");

  // A new player starts the tutorial: the side columns wait and the bar takes no touch.
  EXPECT_FALSE(world.Find("Canvas/MainMenu/functionTabLeft")->activeInHierarchy());
  EXPECT_FALSE(Master::m_TopPanelController.Get()->cgThis.Get()->blocksRaycasts);
  EXPECT_TRUE(Master::instance->isFirstRegens);
}

TEST_F(MainScreen, TheTutorialCallsEachButtonsHookOnlyAtItsStage) {
  struct Case {
    int stage;
    const char* button;
    const char* hook;  // "" none
    const char* opens;
  };
  // Most buttons appear twice, once at the stage that calls the hook and once at a stage that does
  // not. ButtonTeam, for example, calls ClickEditTeam at 2 and nothing at 3, yet opens the roster
  // both times.
  const Case cases[] = {
      {2, "ButtonTeam", "ClickEditTeam", "Team Selected"}, {3, "ButtonTeam", "", "Team Selected"},
      {5, "ButtonGacha", "ClickGacha", "Fusion Core"},     {6, "ButtonGacha", "", "Fusion Core"},
      {6, "ButtonBase", "ClickEditBase", "Base"},          {8, "ButtonBase", "", "Base"},
      {7, "ButtonPvp", "ClickPvp", "Find Match"},          {8, "ButtonShop", "ClickShop", "Shop"},
      {9, "ButtonShop", "", "Shop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " at stage " + std::to_string(c.stage));
    // The recorder keeps its entries between cases, so it is emptied before the screen starts and
    // each list holds one case's calls.
    hooks.clear();
    EnterMainScreen(c.stage);
    EXPECT_EQ(Active("Canvas/MainMenu/functionTabLeft"), c.stage >= 9) << "side columns only after the tutorial";
    ASSERT_TRUE(UiDriver::Click(world, std::string("Canvas/MainMenu/") + c.button));
    // The first character of "" is the terminating zero, so a case without a hook expects an empty
    // list, not a list with an empty name.
    EXPECT_EQ(hooks, *c.hook ? std::vector<std::string>{c.hook} : std::vector<std::string>{});
    EXPECT_EQ(Top(), c.opens);
  }
}

TEST_F(MainScreen, TheTutorialRaidsItsOwnOpponentAndOnlyTheFinishedTutorialTestsTheTeam) {
  Settings::Set(MainMenuCanvas::kTutorialOpponentSetting, "tutorial-base");
  auto& roster = db().characterManager.listCharacterTeam;
  ASSERT_FALSE(roster.empty());
  // An index of -1 takes a mecha out of the team's slots, so after this the player owns mechas but
  // has no team.
  auto benchEveryone = [&] {
    for (ElementCharacter& mecha : roster) mecha.IndexOfChooseManager = -1;
  };
  benchEveryone();

  EnterMainScreen(3);
  EXPECT_EQ(Top(), "Warning Edit Mecha") << "the start-up warns at every stage";
  Master::BackClick(false);
  // The caller's id is ignored at this stage: the raid goes to the opponent from the settings,
  // "tutorial-base".
  hub().LoadCanvasFindMatch("raider-7");
  EXPECT_EQ(Top(), "Find Match") << "the team is not tested during the tutorial";
  EXPECT_EQ(Master::idRevenger, "tutorial-base");
  EXPECT_EQ(Master::typeMap, 0);

  // Benched again so that the second half starts without a team, whatever the first half left.
  benchEveryone();
  EnterMainScreen(9);
  // Closes the warning shown at start-up. Without this the same name on top further down could be
  // the old popup and not the answer to the search.
  Master::BackClick(false);
  Master::idRevenger = "";
  hub().LoadCanvasFindMatch("raider-7");
  EXPECT_EQ(Top(), "Warning Edit Mecha");
  EXPECT_EQ(Master::idRevenger, "") << "no search without a team";
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Warning Edit Mecha/ButtonTeam"));
  EXPECT_EQ(Top(), "Team Selected") << "the warning leads to the roster";
  // One mecha in a slot, with some health, is enough of a team, and the same call now keeps the id
  // it was given.
  roster[0].IndexOfChooseManager = 0;
  roster[0].CurrentHealth = 10;
  hub().LoadCanvasFindMatch("raider-7");
  EXPECT_EQ(Top(), "Find Match");
  EXPECT_EQ(Master::idRevenger, "raider-7");
}

TEST_F(MainScreen, TheLastBattleReopensItsScreen) {
  struct Case {
    int typeMap, stage;
    const char* top;
  };
  // Type 2 goes back to the campaign even at stage 0. Type 1 returns to the base at stage 9 but to
  // the hub at stage 3, and type 0 ends on the hub.
  const Case cases[] = {{2, 0, "Campaign"}, {2, 9, "Campaign"}, {1, 3, "MainMenu"},
                        {1, 9, "Base"},     {4, 9, "Base"},     {0, 9, "MainMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("typeMap " + std::to_string(c.typeMap) + " at stage " + std::to_string(c.stage));
    // Set before the screen is entered, because its start-up decides from this value which page to
    // open.
    Master::typeMap = c.typeMap;
    EnterMainScreen(c.stage);
    EXPECT_EQ(Top(), c.top);
    EXPECT_TRUE(TopShown());
  }
}

TEST_F(MainScreen, ThePackOfferCountsVisitsAndOpensOnTheFifthWhenTheStoreIsReady) {
  // The store the main screen starts is not ready for its first two visits.
  dynamic_cast<LocalStore&>(Services::Store()).FailNextInitialize(InitializationFailureReason::PurchasingUnavailable);
  EnterMainScreen(9);
  EXPECT_EQ(Prefs::GetInt(MainMenuCanvas::kMechaPackKey), 2) << "an absent counter reads 1";
  EXPECT_EQ(Stack(), kAtRest);

  // The counter is at a value that is due for the offer, so the unready store is the only thing
  // holding it back.
  Prefs::SetInt(MainMenuCanvas::kMechaPackKey, 5);
  EnterMainScreen(9);
  EXPECT_EQ(Prefs::GetInt(MainMenuCanvas::kMechaPackKey), 6) << "counted though the store is not ready";
  EXPECT_EQ(Stack(), kAtRest);

  IdleStore store;
  // The test starts the store itself with a listener that does nothing, then steps the world so
  // the start can finish before it is checked.
  Services::Store().Initialize({{"pack0"}}, store);
  world.Step(2);
  ASSERT_TRUE(Services::Store().IsInitialized());
  // The value read at start-up decides, and the count goes up afterwards: 10 opens the offer and
  // leaves 11.
  Prefs::SetInt(MainMenuCanvas::kMechaPackKey, 10);
  EnterMainScreen(9);
  EXPECT_EQ(Top(), "Mecha Pack");
  EXPECT_EQ(Prefs::GetInt(MainMenuCanvas::kMechaPackKey), 11);

  // 15 would be due as well, but after a battle of type 1 the visit neither counts nor offers.
  Master::typeMap = 1;
  Prefs::SetInt(MainMenuCanvas::kMechaPackKey, 15);
  EnterMainScreen(9);
  EXPECT_EQ(Prefs::GetInt(MainMenuCanvas::kMechaPackKey), 15) << "only a raid or the sign-in counts";
}

TEST_F(MainScreen, BackWalksFromAPageToTheHubAndToTheExitQuestion) {
  EnterMainScreen(9);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/MainMenu/ButtonShop"));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Exit Game", "MainMenu", "Shop"}));
  // The bar's left side has two states: the player's level on the hub, the back button with the
  // page's name on a page.
  EXPECT_TRUE(Active("TopPanel/objTopPanel/objBack"));
  EXPECT_FALSE(Active("TopPanel/objTopPanel/objCharacterInfor"));
  EXPECT_EQ(TextAt("TopPanel/objTopPanel/objBack/txtTabName"), "Shop");

  ASSERT_TRUE(UiDriver::Click(world, "TopPanel/objTopPanel/objBack/ButtonBack"));
  EXPECT_EQ(Stack(), kAtRest);
  EXPECT_TRUE(TopShown());
  EXPECT_TRUE(Active("TopPanel/objTopPanel/objCharacterInfor"));

  // A popup over the hub closes at the next page.
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/MainMenu/functionTabLeft/ButtonSetting"));
  EXPECT_EQ(Top(), "Setting");
  // The new page first closes the popup, so Campaign lies directly on MainMenu and one step back
  // leads to the hub, not to the settings.
  hub().GoCampaign();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Exit Game", "MainMenu", "Campaign"}));
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Campaign/ButtonBack"));

  // Back on the hub takes MainMenu off the stack, which uncovers the exit question that was below
  // it from the start.
  world.Tap(Master::kBackButton);  // the device's back key on the hub
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Exit Game"}));
  EXPECT_TRUE(TopShown()) << "the exit question opens";
  // Answering no puts the hub back on top, so the stack is as it was at rest.
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Exit Game/ButtonNo"));
  EXPECT_EQ(Stack(), kAtRest);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/MainMenu/ButtonCampaign")) << "the hub takes touches again";
}

TEST_F(MainScreen, DotsFollowTheRevengeListThePvpFlagAndTheUnplacedObjects) {
  // First round: no unplaced objects, no raiders and the PvP flag off, so only the dot for the
  // unopened leaderboard may show.
  db().mapInformation.currentObjectCount.clear();
  Master::isDotShowPvp = false;
  EnterMainScreen(9);
  EXPECT_FALSE(Active("Canvas/MainMenu/ButtonBase/objDotBase"));
  EXPECT_FALSE(Active("Canvas/Base/ButtonEditBase/objDotFixBase"));
  EXPECT_FALSE(Active("Canvas/MainMenu/ButtonPvp/objDotPvp"));
  EXPECT_TRUE(Active("Canvas/MainMenu/functionTabLeft/ButtonProfile/objDotPlayerInfor"))
      << "the leaderboard tab was never opened";
  // activeSelf reads the object's own flag, so the answer does not depend on whether the Player
  // Info page is open.
  EXPECT_FALSE(world.Find("Canvas/Player Info/Tabs/TabRevenge/objDotRevenger")->activeSelf());

  Prefs::SetBool(MainMenuCanvas::kClickLeaderBoardKey, true);
  db().mapInformation.currentObjectCount.push_back({22, 1, 1});
  // A default entry will do, since the dot only asks whether the list is empty.
  db().managerRevenger.listAttackPlayer.emplace_back();
  Master::isDotShowPvp = true;
  EnterMainScreen(9);
  EXPECT_TRUE(world.Find("Canvas/MainMenu/ButtonBase/objDotBase")->activeSelf()) << "keeps its scene state";
  EXPECT_TRUE(world.Find("Canvas/Player Info/Tabs/TabRevenge/objDotRevenger")->activeSelf());
  EXPECT_FALSE(world.Find("Canvas/Player Info/Tabs/TabLeaderboard/objDotLedearboard")->activeSelf());
  // The profile button gathers the dots of its tabs. The leaderboard has been seen by now, so the
  // revenge list alone keeps this one lit.
  EXPECT_TRUE(Active("Canvas/MainMenu/functionTabLeft/ButtonProfile/objDotPlayerInfor"));
}

TEST_F(MainScreen, LeavingTheEditorThroughYesBringsTheWholeTopBarBack) {
  // GTEST_SKIP returns from the test at once, so the steps after it are compiled but do not run.
  GTEST_SKIP() << "open fault: the editor's yes does not reach MainScreen within 5 s in this fixture, whose "
                  "backend-less editor fails to load the base (LOAD_DATA_PUBLIC_MAP unavailable)";
  EnterMainScreen(9);
  ASSERT_TRUE(Active("TopPanel/objTopPanel"));
  hub().LoadBaseScreen();
  ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == "EditMap"; }, 5));
  world.Step(2);
  EXPECT_FALSE(Active("TopPanel/objTopPanel")) << "the editor has the screen to itself";

  world.Tap(Master::kBackButton);  // the exit question
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/ExitBase/Yes"));
  ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == "MainScreen"; }, 5));
  world.Step(2);
  EXPECT_TRUE(Active("TopPanel/objTopPanel/txtCoins")) << "the wallet";
  EXPECT_TRUE(Active("TopPanel/objTopPanel/objCharacterInfor/txtLevelPlayer")) << "the level";
  EXPECT_TRUE(UiDriver::Click(world, "Canvas/MainMenu/ButtonShop"));
  EXPECT_TRUE(Active("TopPanel/objTopPanel/objBack/ButtonBack")) << "the back button";
}
