/*
 * Walks through the main screen's lessons stage by stage, from the greeting to the gift, and
 * checks bubbles, lifted controls, locks, analytics events and the saved stage. The saved stage
 * picks the lesson as the scene starts, and step is the position within it. Lifted buttons are
 * clicked under the tutorial panel, since they are moved there while the lesson shows them. Some
 * hooks are called directly, in place of the screen that would call them. Several effects come a
 * moment later, so short waits stand between an action and its check.
 */
#include <algorithm>

#include "engine/core/Prefs.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/Services.hpp"
#include "engine/video/VideoPlayer.hpp"
#include "game/economy/GachaManagerUI.hpp"
#include "game/tutorial/StreamVideo.hpp"
#include "tests/game/menu/MenuWorld.hpp"
#include "tests/game/tutorial/TutorialWorld.hpp"

using namespace game;
using namespace tutorial_test;

namespace {
// Builds on the menu fixture and adds what the lessons need: entering at a stage, reading the
// panel, and looking up events and locks.
struct MainLesson : MenuWorld {
  // The main screen at a stage, with its own tutorial (not a recorder); before runs between the
  // scene's build and its start.
  void EnterAt(int stage, const std::function<void()>& before = {}) {
    // Saved before the scene is loaded, because the controller reads the stage when it starts.
    SetStage(stage);
    world.LoadScene("MainScreen");
    // At this point the objects exist but have not started, so a change made here is seen by their
    // start code. The video test swaps the clip this way.
    if (before) before();
    world.Step();
  }
  // Looked up anew on each call, because EnterAt replaces the scene and with it the controller.
  // Near the end of the lessons THIS can be null, and this must not be called then.
  TutorialMainScene& tut() { return *TutorialMainScene::THIS.Get(); }
  PanelView view() { return {tut().panel}; }
  bool Logged(const char* name) {
    // The cast is to a reference, so it throws if another analytics service is installed instead
    // of quietly finding no events.
    const auto& events = dynamic_cast<LocalAnalytics&>(Services::Analytics()).events();
    return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
  }
  // A missing lock counts as not shown, the same as an inactive one.
  bool LockShown(int k) {
    GameObject* lock = tut().objLockMainMenus[static_cast<std::size_t>(k)].Get();
    return lock && lock->activeSelf();
  }
  // Waits out the unlock effect with a tenth of a second to spare, since the bubble after it
  // appears when the effect has ended.
  void Effect() { world.StepSeconds(TutorialMainScene::kUnlockSeconds + 0.1f); }
  // The intro video lies over the greeting until it is skipped.
  void SkipVideo() {
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_TRUE(UiDriver::Click(world, "IntroVideo/rawImage/ButtonSkip"));
    world.Step();
  }
};
}  // namespace

TEST_F(MainLesson, TheGreetingWalksToTheCampaignButtonAndTheFightStartsTheFirstBattle) {
  EnterAt(0);
  // The event is sent some frames after the start, so it is waited for and not read at once.
  EXPECT_TRUE(world.StepUntil([&] { return Logged("TUTORIAL_START"); }, 2));
  SkipVideo();
  struct Row {
    const char* text;
    bool left;
    const char* lifted;
  } rows[] = {
      {"Welcome abroad, Captain! I am Dirud. We have received the news that there will be a new captain arrive "
       "today and we are waiting for you.",
       true, ""},
      {"From now on I will be your assistant.", false, ""},
      {"I know this is your first time as a commander. But don’t worry because I will always stand by your side "
       "and help you.",
       true, ""},
      {"The Mechas we have prepared for you are ready to fight. Control these Mechas to attack Ruvar’s "
       "territories.",
       true, ""},
      {"Let’s get started!", true, "ButtonCampaign"},
  };
  // A row is checked before its tap. The greeting starts at step 1, so four taps lead to 5 and the
  // fifth, on the last row, changes nothing.
  for (const Row& row : rows) {
    EXPECT_EQ(view().bubble(), row.text);
    EXPECT_EQ(view().left(), row.left) << row.text;
    EXPECT_EQ(view().lifted(), row.lifted) << row.text;
    TapPanel(world);
  }
  EXPECT_EQ(tut().step, 5) << "a tap at 5 has no row: only the lifted button leads on";
  EXPECT_EQ(view().bubble(), "Let’s get started!");

  // The campaign screen tells the lesson it opened, then that the level was chosen.
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "ButtonCampaign"));
  // Called by hand in place of the campaign screen, as is the choice of the level below.
  tut().StepClickCampaignMenu();
  EXPECT_EQ(view().bubble(),
            "This is Moonlight City – the first area we need to attack. This area is occupied by Rivov Evozi and "
            "his underlings.");
  // When the lesson moves on, the lifted button has to be back under its own parent, or the menu
  // would lose it.
  EXPECT_EQ(world.Find("ButtonCampaign")->transform().parent()->gameObject().name(), "MainMenu");
  tut().ClickSmallFight();
  EXPECT_EQ(tut().step, 7);
  EXPECT_FALSE(view().left());
  TapPanel(world);
  EXPECT_EQ(view().bubble(), "Let’s attack now");
  // Mode 2 is the campaign. It is set by hand because the test did not choose a level on the
  // campaign screen.
  Master::typeMap = 2;
  hub().CLickFightInTeamSelect();
  // Starting the fight ends stage 0; the battle then finds stage 1 saved.
  EXPECT_EQ(db().userData.IndexProgressTutorial, 1);
  EXPECT_FALSE(view().shown());
}

TEST_F(MainLesson, ALiftedControlStaysWhereItIsSeenAndGoesBackAsItsParentsLastChild) {
  EnterAt(0);
  SkipVideo();
  GameObject& button = *world.Find("ButtonCampaign");
  // Taken before the lift, which gives the button another parent. The reference is what the
  // put-back is compared with.
  Transform& hub = *button.transform().parent();
  const int before = button.transform().GetSiblingIndex();
  const Vector2 seen = button.GetComponent<RectTransform>()->ScreenCenter();
  // Steps 1 to 5; the button is lifted with the last of these taps.
  for (int tap = 0; tap < 4; ++tap) TapPanel(world);
  ASSERT_EQ(view().lifted(), "ButtonCampaign");
  EXPECT_EQ(button.transform().parent()->gameObject().name(), "trnPanel");
  // The parent changes but the place on screen must be exactly the same, or the button would jump
  // under the player's finger.
  EXPECT_EQ(button.GetComponent<RectTransform>()->ScreenCenter(), seen);
  EXPECT_TRUE(view().hand());
  EXPECT_EQ(ScreenPositionOf(tut().panel.skeletonHand.Get()->gameObject()), seen) << "the hand on the control";

  tut().BackObjHightToParrent();
  EXPECT_EQ(button.transform().parent(), &hub);
  EXPECT_EQ(button.transform().GetSiblingIndex(), hub.childCount() - 1);
  // Makes sure the check above means something: had the button been the last child from the start,
  // a restored place would look the same.
  EXPECT_NE(before, hub.childCount() - 1) << "its old place is not restored";
  EXPECT_EQ(button.GetComponent<RectTransform>()->ScreenCenter(), seen);
  EXPECT_EQ(view().lifted(), "");
  EXPECT_FALSE(view().hand()) << "the main screen's put-back hides the hand";
  // A second put-back is harmless, so callers need not know whether something is still lifted.
  tut().BackObjHightToParrent();  // nothing lifted: nothing happens
  EXPECT_EQ(button.transform().parent(), &hub);
}

TEST_F(MainLesson, EachLockOpensAtItsStage) {
  for (int stage : {0, 2, 4, 5, 6, 7, 8, 9}) {
    EnterAt(stage);
    // Lock k is open from stage k on. At stage 4, for example, the locks 1 to 4 are gone and 5 to
    // 8 are shown.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(LockShown(k), stage < k) << "stage " << stage << " lock " << k;
  }
}

TEST_F(MainLesson, StagesOneThreeFiveAndSixStartWithoutABubble) {
  for (int stage : {1, 3, 5, 6}) {
    EnterAt(stage);
    // Long enough for a delayed bubble to appear, so its absence is not a matter of looking too
    // early.
    world.StepSeconds(4);
    EXPECT_FALSE(view().shown()) << "stage " << stage;
    EXPECT_EQ(db().userData.IndexProgressTutorial, stage);
  }
}

TEST_F(MainLesson, HooksAtAnotherSubStepChangeNothing) {
  struct Case {
    int stage;
    const char* hook;
    void (TutorialMainScene::*call)();
    // The sub-step at which the hook does its work; at its two neighbours it must do nothing.
    int guard;
  } cases[] = {
      {2, "ClickCharacter", &TutorialMainScene::ClickCharacter, 3},
      {2, "ClickLevelUp", &TutorialMainScene::ClickLevelUp, 4},
      {2, "ClickMaxExp", &TutorialMainScene::ClickMaxExp, 5},
      {2, "ClickConfirmUpgrade", &TutorialMainScene::ClickConfirmUpgrade, 6},
      {2, "ClickBackInTeam", &TutorialMainScene::ClickBackInTeam, 7},
      {2, "CompleteDragCharacter", &TutorialMainScene::CompleteDragCharacter, 9},
      {2, "ClickBackToFight", &TutorialMainScene::ClickBackToFight, 11},
      {4, "ClickBack", &TutorialMainScene::ClickBack, 3},
      {5, "CompleteGacha", &TutorialMainScene::CompleteGacha, 9},
  };
  for (const Case& c : cases) {
    EnterAt(c.stage);
    // The menu calls these hooks whenever its buttons are used, so one that came too early or too
    // late must change neither the step nor the saved stage.
    for (int at : {c.guard - 1, c.guard + 1}) {
      tut().step = at;
      (tut().*c.call)();
      // Some hooks act a moment later, so the unchanged step is checked after a short wait.
      world.StepSeconds(0.1f);
      EXPECT_EQ(tut().step, at) << c.hook << " at " << at;
      EXPECT_EQ(db().userData.IndexProgressTutorial, c.stage) << c.hook;
    }
    // The same hook at its own step, as a counter-check: a hook that did nothing anywhere would
    // pass the loop above.
    tut().step = c.guard;
    (tut().*c.call)();
    world.StepSeconds(0.1f);
    // Either value may move. ClickBack, for example, raises the stage from 4 to 5.
    EXPECT_TRUE(tut().step != c.guard || db().userData.IndexProgressTutorial != c.stage) << c.hook << " at its guard";
  }
}

TEST_F(MainLesson, TheRosterCardIsLiftedOnlyOnceTheTeamScreenHasOpened) {
  EnterAt(2);
  EXPECT_TRUE(world.StepUntil([&] { return Logged("TUTORIAL_PLAYING_CAMPAIGN"); }, 2));
  EXPECT_EQ(view().bubble(), "Good jobs,try to fight again!");
  // Stands for the end of the second fight's offer and leads to the team button.
  tut().ClickSmallFightTwice();
  EXPECT_EQ(view().lifted(), "ButtonTeam");
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "ButtonTeam"));
  EXPECT_EQ(tut().step, 2) << "the card comes 0.03 s later";
  // ClickCharacter waits for step 3, and the step is still 2 here. Without that guard the lesson
  // would go on before its card is shown.
  tut().ClickCharacter();  // a card tapped before it was lifted
  EXPECT_EQ(tut().step, 2);
  // 0.05 seconds are more than the 0.03 the card needs.
  world.StepSeconds(0.05f);
  EXPECT_EQ(tut().step, 3);
  EXPECT_EQ(view().bubble(), "This is where you can see mechas’s info and upgrade them");
}

TEST_F(MainLesson, AStarRewardLeadsIntoTheFusionCoreLessonAndItsHooksToTheBase) {
  db().userData.NanoChips = 300;
  db().userData.Gems = 100;
  // Starts with a fresh manager, so that no capsule from the saved data stands in the way of the
  // first slot.
  db().gachaManager = GachaManager{};
  EnterAt(4);
  EXPECT_EQ(view().bubble(), "You have a reward!");
  tut().ClickGetRewardCampaign();
  EXPECT_FALSE(view().shown());
  tut().HightLightBackReward();
  EXPECT_EQ(view().lifted(), "ButtonBack");
  // The back button is already lifted, but the step reaches 3 a moment later and ClickBack waits
  // for 3. This first press is therefore ignored, and the one after 0.05 seconds counts.
  Master::BackClick(false);
  EXPECT_EQ(db().userData.IndexProgressTutorial, 4) << "back before the sub-step has moved to 3";
  world.StepSeconds(0.05f);
  Master::BackClick(false);
  EXPECT_EQ(db().userData.IndexProgressTutorial, 5);
  EXPECT_TRUE(tut().objLockOpen.Get()->activeSelf()) << "the unlock effect plays";
  // The next bubble waits for the unlock effect, so the Fusion Core text is read after it.
  Effect();
  EXPECT_FALSE(tut().objLockOpen.Get()->activeSelf());
  EXPECT_EQ(view().bubble(), "You got some Nanochips, you can use those chips to run Fusion Core");
  EXPECT_EQ(view().lifted(), "ButtonGacha");

  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "ButtonGacha"));
  EXPECT_EQ(Top(), "Fusion Core");
  EXPECT_EQ(view().bubble(),
            "This is the Fusion Core. You can make Capsule from Nanochips by this machine. Obtain mechas, base "
            "defend material by open Capsules.");
  TapPanel(world);
  EXPECT_EQ(view().bubble(), "Drag Nanochips from tab Packs to slot in Fusion Core to start making Capsule");
  TapPanel(world);
  EXPECT_FALSE(view().shown());
  // The panel is hidden for this part, so the drag goes to the screen itself. The drop opens the
  // confirmation and moves the step to 4.
  ASSERT_TRUE(UiDriver::Drag(world, "Canvas/Fusion Core/cgPackage/Rows/Row0/Frame/Icon", "Canvas/Fusion Core/Slots/Slot0"));
  EXPECT_EQ(tut().step, 4);
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "ButtonYes"));
  EXPECT_EQ(view().bubble(), "You can speed up the process by pressing this button.");
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "ButtonSpeedUp"));
  EXPECT_EQ(tut().step, 6);
  // The same button name as in the first confirmation, this time for the speed-up.
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "ButtonYes"));
  EXPECT_TRUE(world.StepUntil([&] { return !view().shown(); }, 3)) << "the capsule opens under a hidden panel";
  // Gives the opening capsule time to finish before the collect button is clicked.
  world.StepSeconds(1.5f);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/PopupGachaOpen/ButtonCollect"));
  EXPECT_EQ(view().lifted(), "ButtonBack");
  // As with the reward, the back button is lifted before its sub-step is reached, so a click
  // without this wait would be ignored.
  world.StepSeconds(0.05f);
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "ButtonBack"));
  EXPECT_EQ(db().userData.IndexProgressTutorial, 6);
  // Lock 6 is shown for stages below 6, so it has to be gone as soon as 6 is saved, without
  // entering the scene again.
  EXPECT_FALSE(LockShown(6)) << "the base opens as stage 6 begins";
  EXPECT_TRUE(world.StepUntil([&] { return Logged("TUTORIAL_BUILD_BASE"); }, 1));
  Effect();
  EXPECT_EQ(view().bubble(),
            "Captain, while you are busy fighting with Ruvar,our base could be attacked by another human army.");
}

TEST_F(MainLesson, TheRaidLessonsTapsEndInTheFightButtonAndStageEight) {
  EnterAt(7);
  EXPECT_TRUE(view().shown()) << "dim from the start";
  EXPECT_EQ(view().bubble(), "");
  // The panel is dim but empty while the unlock effect runs, and the first text comes after it.
  Effect();
  struct Row {
    int step;
    const char* text;
  } taps[] = {
      {1,
       "We can’t let them get ahead of us. If you want to be the new world leader, you not only need to clear "
       "Ruvar’s force on the Earth but also defeat other captains."},
      {2,
       "Beside that, you will get many reward when you fighting others, so it is really important to boost your "
       "progress!"},
      {2, "Beside that, you will get many reward when you fighting others, so it is really important to boost your "
          "progress!"},  // 2 has no tap
  };
  // Two taps lead from 0 to 2. The third row repeats the second, since there the lifted button is
  // the way on.
  EXPECT_EQ(tut().step, 0);
  for (const Row& row : taps) {
    TapPanel(world);
    EXPECT_EQ(tut().step, row.step);
    EXPECT_EQ(view().bubble(), row.text);
  }
  EXPECT_EQ(view().lifted(), "ButtonPvp");
  // Hides the panel while an opponent is searched for; FindAnother brings it back once there is a
  // map to explain.
  tut().ClickPvp();
  EXPECT_FALSE(view().shown());
  tut().FindAnother();
  const char* pointed[] = {"Overview of opponent's map", "This is a opponent's boss", "Change your team function",
                           "Find match others by use your resources."};
  EXPECT_EQ(view().bubble(), "Overview of opponent's map");
  // The first text is listed although it is already shown, because the first tap leaves the words
  // as they are. From then on a tap changes them, with the hand pointing and nothing lifted.
  for (const char* text : pointed) {
    TapPanel(world);
    EXPECT_EQ(view().bubble(), text);
    EXPECT_TRUE(view().hand());
    EXPECT_EQ(view().lifted(), "");
  }
  TapPanel(world);
  EXPECT_EQ(view().bubble(), "Let's start");
  EXPECT_EQ(view().lifted(), "ButtonFight");
  // The stage is saved when the fight button is lifted, not when the fight begins.
  EXPECT_EQ(db().userData.IndexProgressTutorial, 8);
  EXPECT_TRUE(Logged("TUTORIAL_PVP"));
}

TEST_F(MainLesson, TheGiftLessonShowsTheMenuAndEndsWithTheControllerGone) {
  EnterAt(8);
  EXPECT_EQ(view().bubble(), "Balance between attack and defense to advance our power.");
  // The function tabs are hidden at first, so that their appearance can be tied to the tap below.
  EXPECT_FALSE(Active("functionTabLeft"));
  TapPanel(world);
  EXPECT_EQ(view().bubble(), "You have just received the reward.Get it now!");
  EXPECT_EQ(view().lifted(), "ButtonShop");
  EXPECT_TRUE(Active("functionTabLeft")) << "the function tabs appear with the first tap";
  EXPECT_TRUE(world.StepUntil([&] { return Logged("TUTORIAL_COMPLETED"); }, 1));
  ASSERT_TRUE(UiDriver::Click(world, std::string(kLifted) + "ButtonShop"));
  EXPECT_EQ(view().bubble(), "You can buy resources from here");
  EXPECT_EQ(world.Find("ButtonShop")->transform().parent()->gameObject().name(), "MainMenu");
  TapPanel(world);
  // A tap on the shop text moves the step to 4, where the lesson waits for the capsule tab to be
  // opened.
  EXPECT_EQ(tut().step, 4);
  tut().ClickTabCapsult();
  EXPECT_EQ(view().bubble(), "This is your gift,congratulations!");
  tut().ClickBuyCapsult();
  // THIS is cleared at once while the object itself goes with the next step, so a hook called in
  // between finds no controller.
  EXPECT_EQ(TutorialMainScene::THIS.Get(), nullptr) << "no hook reaches a controller that is going";
  world.Step();
  EXPECT_EQ(world.Find("TutorialMainScene"), nullptr);
  // The shop tells the lesson when it opens. With the controller gone, this call must get by
  // without one.
  hub().LoadShopController(0);  // its hook has no controller to call
}

TEST_F(MainLesson, EachStoryPanelShowsOncePerDevice) {
  struct Case {
    // A multiple of nine: 9 opens the second world's story and 27 the fourth's.
    int unlocked;
    void (TutorialMainScene::*open)();
    const char* key;
    // The bubbles in order, one tap apart. A text listed twice means that a tap left it unchanged,
    // and the final "" means that the panel has closed.
    std::vector<std::string> shown;
  } cases[] = {
      {9, &TutorialMainScene::FirtCampaign2, "FirstCampaign2",
       {"We have found the next Ruvar’s base in North Pole and learned their leader is a giant robot called himself "
        "Duridudu Varedo.",
        "The mechas are ready, you can attack anytime you want, don’t forget to keep yourself warm!", ""}},
      {27, &TutorialMainScene::FirstCampaign4, "FirstCampaign4",
       {"So far so good, defeated 3 Ruvar’s bosses in a row is quite a feast for a new captain. You are doing very "
        "good!",
        "So far so good, defeated 3 Ruvar’s bosses in a row is quite a feast for a new captain. You are doing very "
        "good!",
        "But not all of the missions will go that smoothly. A new evidence showed there is an Ruvar’s territory "
        "nearby. However, all of our investigation robots we sent there had lost their signals. We don’t know what "
        "going on there.",
        "You need to control mechas to investigate this matter by yourself. Please be careful!", ""}},
  };
  for (const Case& c : cases) {
    db().userData.numberCampaignUnlocked = c.unlocked;
    EnterAt(9);
    (tut().*c.open)();
    // The key is written when the story opens, so a player who leaves in the middle does not see
    // it again.
    EXPECT_EQ(Prefs::GetInt(c.key, 0), 1);
    for (const std::string& text : c.shown) {
      EXPECT_EQ(view().bubble(), text) << c.key;
      TapPanel(world);
    }
    // Enters afresh, so that the stored key is what keeps the panel closed and not some state of
    // the controller.
    EnterAt(9);
    (tut().*c.open)();
    EXPECT_FALSE(view().shown()) << c.key << " again on this device";
  }
}

TEST_F(MainLesson, TheSecondWorldsStoryConnectsTheFireBoss) {
  // 18 = 2 * 9, the point at which two worlds have been beaten.
  db().userData.numberCampaignUnlocked = 18;
  EnterAt(9);
  tut().FirstCampaign3();
  EXPECT_EQ(view().bubble(), "Captain! We just received a strange signal. We will connect you now.");
  TapPanel(world);
  // An assertion, because the boss text below can be read only while the box is there to show it.
  ASSERT_TRUE(tut().objBossTold.Get()->activeSelf());
  EXPECT_EQ(view().bubble(), "") << "the left bubble gives way to the boss";
  EXPECT_EQ(tut().txtBoss.Get()->text,
            "Hey little human! I heard the news you have killed 2 of my allies: Rivov Evozi and Duridudu Varedo. But "
            "don’t lets it get over your head, they are just weaklings!!!");
  TapPanel(world);
  EXPECT_EQ(tut().txtBoss.Get()->text,
            "Come to my territory and I - Vuvu Rurovoz, will show you the true power of Ruvar. If you not get "
            "yourself burned! Adios!");
  // The third tap closes the boss box and hands over to the captain's bubble again.
  TapPanel(world);
  EXPECT_FALSE(tut().objBossTold.Get()->activeSelf());
  EXPECT_EQ(view().bubble(), " What the… Captain, we have located his base from that signal.");
  TapPanel(world);
  EXPECT_EQ(view().bubble(), "We can attack now. Let’s show him who’s boss!");
  TapPanel(world);
  EXPECT_FALSE(view().shown());
}

TEST_F(MainLesson, TheIntroVideoPlaysOverTheGreetingAndLeavesItBehind) {
  EnterAt(0);
  VideoPlayer* player = world.engine().FindObjectOfType<VideoPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(world.StepUntil([&] { return player->isPlaying(); }, 2));
  EXPECT_TRUE(view().shown()) << "the lesson runs under the video";
  // Waits for the natural end of the clip, without a skip; the object must remove itself.
  EXPECT_TRUE(world.StepUntil([&] { return world.Find("IntroVideo") == nullptr; }, 16)) << "gone once played";

  struct Case {
    int stage;
    const char* clip;
    float skipAfter;  // < 0: no skip
    float goneWithin;
  } cases[] = {
      {2, "intro", -1, 0.1f},          // not at stage 0
      {0, "intro", 0.1f, 0.2f},        // skipped before it was prepared
      {0, "no_such_clip", -1, 11.0f},  // never prepared: removed after 10 s of real time
  };
  for (const Case& c : cases) {
    // The clip is changed before the first step, while the player has not yet begun to prepare it.
    EnterAt(c.stage, [&] { world.engine().FindObjectOfType<VideoPlayer>(true)->clipName = c.clip; });
    if (c.skipAfter >= 0) {
      world.StepSeconds(c.skipAfter);
      // Calls Skip directly, because at this time the clip is not ready and the test is about the
      // skip, not about the button.
      world.engine().FindObjectOfType<StreamVideo>(true)->Skip();
    }
    // The time is counted from after the skip. For the missing clip, 11 seconds leave one second
    // beyond the 10 after which it is removed.
    EXPECT_TRUE(world.StepUntil([&] { return world.Find("IntroVideo") == nullptr; }, c.goneWithin)) << c.clip;
    // Stage 2 has a lesson of its own, so the greeting is checked for the rows at stage 0.
    if (c.stage == 0) {
      EXPECT_EQ(tut().step, 1) << "the greeting is unaffected";
      EXPECT_TRUE(view().shown());
    }
  }
}
