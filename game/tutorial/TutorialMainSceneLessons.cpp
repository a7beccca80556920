// TutorialMainScene: the lessons of stages 5 to 8 and the story panels.
#include "engine/core/Engine.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/GachaManagerUI.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/tutorial/TutorialMainScene.hpp"
#include "game/tutorial/TutorialStages.hpp"

namespace game {

namespace S = TutorialStages;

namespace {
constexpr bool kLeft = true, kRight = false;
// The entry of objLockMainMenus that covers the base button; it equals the stage number, as the
// loop in Start expects.
constexpr int kLockBase = 6;

void LogEvent(const char* name) {
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get()) analytics->LogEvent(name);
}

}  // namespace

// ---- Stage 5: the Fusion Core ---------------------------------------------------------------------------

void TutorialMainScene::StartTutorialGacha() {
  // The highlight waits for the effect to finish, since both use the same button.
  ShowEffectUnlock(objClickGacha.Get(), [this] {
    SetUpTutorial(1, "You got some Nanochips, you can use those chips to run Fusion Core", kLeft,
                  objClickGacha.Get());
  });
}

void TutorialMainScene::ClickGacha() {
  BackObjHightToParrent();
  // No object is highlighted, so the lesson moves on by a tap on the panel, which
  // CompleteGachaStep handles for steps 2 and 3.
  SetUpTutorial(2,
                "This is the Fusion Core. You can make Capsule from Nanochips by this machine. Obtain mechas, base "
                "defend material by open Capsules.",
                kRight, nullptr);
}

void TutorialMainScene::CompleteGachaStep() {
  switch (step) {
    case 2:
      SetUpTutorial(3, "Drag Nanochips from tab Packs to slot in Fusion Core to start making Capsule", kRight,
                    nullptr);
      break;
    case 3:
      // The panel is taken away so that the pack can be dragged. Step stays at 3 until
      // HighLightConfirmRunGacha brings 4.
      DisablePanelTut();
      if (GachaManagerUI* fusionCore = GachaManagerUI::THIS.Get()) fusionCore->ShowDragGacha(0);
      break;
    default: break;
  }
}

void TutorialMainScene::HighLightConfirmRunGacha() {
  // Steps 2 and 3 lifted nothing, so there is no button to put back before this highlight.
  SetUpTutorial(4, nullptr, kLeft, objClickConfirm.Get());
}

void TutorialMainScene::ShowSpeedUp() {
  // From here the buttons carry the lesson: 5 for the speed-up, 6 for its confirmation.
  // CompleteGachaStep has no case for either, so a tap on the panel beside the button does
  // nothing.
  BackObjHightToParrent();
  SetUpTutorial(5, "You can speed up the process by pressing this button.", kRight, objClickSpeedUp.Get());
}

void TutorialMainScene::ClickedSpeedUp() {
  BackObjHightToParrent();
  SetUpTutorial(6, nullptr, kLeft, objClickConfirmSpeedUp.Get());
}

void TutorialMainScene::OpenGacha() {
  // The confirm button goes back and the panel clears the view for the opening. Step remains 6
  // until HighLighBack.
  BackObjHightToParrent();
  DisablePanelTut();
}

void TutorialMainScene::HighLighBack() {
  SetUpTutorial(8, nullptr, kLeft, objClickBack.Get());
  // The back button is highlighted at 8, but CompleteGacha accepts 9, so a press counts only after
  // the delay.
  After(kOpenPanelDelay, [this] { step = 9; });
}

void TutorialMainScene::CompleteGacha() {
  if (step != 9) return;
  BackObjHightToParrent();
  // The next bubble comes after an unlock effect, and putting the button back hides the hand only
  // if the panel's style says so. Without this the hand could stay up during the effect.
  panel.HideHand();
  // The base stage is set before its lesson starts, so the panel's taps go to
  // CompleteBuildBaseStep.
  S::Set(S::kBase);
  StartBuildBase();
}

// ---- Stage 6: the base screen ---------------------------------------------------------------------------

void TutorialMainScene::StartBuildBase() {
  LogEvent("TUTORIAL_BUILD_BASE");
  // Start hides locks for the stage it finds when the screen opens. This stage can be reached
  // without a new start, so its lock is hidden here.
  ListViews::SetActive(objLockMainMenus[kLockBase], false);
  ShowEffectUnlock(objBuildBase.Get(), [this] {
    SetUpTutorial(1,
                  "Captain, while you are busy fighting with Ruvar,our base could be attacked by another human "
                  "army.",
                  kRight, nullptr);
  });
}

void TutorialMainScene::CompleteBuildBaseStep() {
  // Panel taps handle 1, 3, 5 and 6. Steps 2 and 4 highlight a button and wait for it:
  // ClickEditBase brings 3 and ClickBossRoom brings 5.
  switch (step) {
    case 1:
      SetUpTutorial(2, "To prevent this happen again, we need to upgrade our base.", kRight, objBuildBase.Get());
      break;
    case 3:
      SetUpTutorial(4, "You can unlock,use or upgrade boss in this function", kRight, objBossRoom.Get());
      break;
    case 5:
      HandPointingObject(6, "You can check the boss's power before deciding to buy.", kLeft, trnTestBoss.Get());
      break;
    case 6: SetUpTutorial(7, "Let's start build our base!.", kLeft, objTestBase.Get()); break;
    default: break;
  }
}

void TutorialMainScene::ClickEditBase() {
  // The menu button is returned first; the hand then points at the theme where it stands, so
  // nothing new is lifted.
  BackObjHightToParrent();
  HandPointingObject(3, "This is a room theme you have.", kRight, trnUsedTheme.Get());
}

void TutorialMainScene::ClickBossRoom() {
  BackObjHightToParrent();
  HandPointingObject(5, "This is your boss,you can change,buy or upgrade your boss here.", kRight,
                     trnUsedBossRoom.Get());
}

// ---- Stage 7: the raid ----------------------------------------------------------------------------------

void TutorialMainScene::StartPvp() {
  // This lesson counts from 0, not from 1 as the others do, and CompletePvpStep starts at the same
  // number.
  ShowEffectUnlock(objPvp.Get(), [this] {
    SetUpTutorial(0,
                  "Human armies attack each other because in current situation, any army can clear the Ruvar’s "
                  "force will have the most power and their commander will become the leader of the new world.",
                  kLeft, nullptr);
  });
}

void TutorialMainScene::CompletePvpStep() {
  // Taps give 1 and 2, where the raid button is highlighted. ClickPvp then clears the panel,
  // FindAnother resumes at 3, and further taps lead through 4, 5, 6 and 7 to 8.
  switch (step) {
    case 0:
      SetUpTutorial(1,
                    "We can’t let them get ahead of us. If you want to be the new world leader, you not only need "
                    "to clear Ruvar’s force on the Earth but also defeat other captains.",
                    kRight, nullptr);
      break;
    case 1:
      SetUpTutorial(2,
                    "Beside that, you will get many reward when you fighting others, so it is really important to "
                    "boost your progress!",
                    kLeft, objPvp.Get());
      break;
    case 3: HandPointingObject(4, "Overview of opponent's map", kRight, trnMapPvp.Get()); break;
    case 4: HandPointingObject(5, "This is a opponent's boss", kRight, trnBossPvp.Get()); break;
    case 5: HandPointingObject(6, "Change your team function", kLeft, trnEditTeamPvp.Get()); break;
    case 6: HandPointingObject(7, "Find match others by use your resources.", kLeft, trnSkip.Get()); break;
    case 7:
      SetUpTutorial(8, "Let's start", kLeft, objFightPvp.Get());
      // The stage moves on as soon as the fight button is highlighted, before the raid itself.
      // Later taps on the panel go to CompleteStepOpenCapsult, which has no case 8, so they change
      // nothing.
      S::Set(S::kGift);
      break;
    default: break;
  }
}

void TutorialMainScene::ClickPvp() {
  BackObjHightToParrent();
  DisablePanelTut();
}

void TutorialMainScene::FindAnother() {
  // The map is announced by text alone; the next tap repeats the words with the hand pointing at
  // the map.
  SetUpTutorial(3, "Overview of opponent's map", kRight, nullptr);
}

// ---- Stage 8: the gift capsule --------------------------------------------------------------------------

void TutorialMainScene::StartOpenCapsult() {
  SetUpTutorial(1, "Balance between attack and defense to advance our power.", kLeft, nullptr);
}

void TutorialMainScene::CompleteStepOpenCapsult() {
  // Taps handle 1 and 3. Between them ClickShop brings 3, and after 4 ClickTabCapsult brings 5.
  switch (step) {
    case 1:
      SetUpTutorial(2, "You have just received the reward.Get it now!", kRight, objOpenCapsult.Get());
      // Completion is logged when the gift is announced, not when it is taken, so a player who
      // leaves before ClickBuyCapsult still counts.
      LogEvent("TUTORIAL_COMPLETED");
      if (MainMenuCanvas* hub = MainMenuCanvas::THIS.Get()) hub->ShowMenu();
      break;
    case 3: SetUpTutorial(4, nullptr, kLeft, objTabCapsult.Get()); break;
    default: break;
  }
}

void TutorialMainScene::ClickShop() {
  BackObjHightToParrent();
  SetUpTutorial(3, "You can buy resources from here", kLeft, nullptr);
}

void TutorialMainScene::ClickTabCapsult() {
  BackObjHightToParrent();
  SetUpTutorial(5, "This is your gift,congratulations!", kRight, objBuyCapsult.Get());
}

void TutorialMainScene::ClickBuyCapsult() {
  // The gift's button has to leave the panel before this object is destroyed. OnDestroy puts back
  // again, but then finds nothing recorded.
  BackObjHightToParrent();
  DisablePanelTut();
  // The lesson is over: from here on the hooks find no controller.
  if (THIS.Get() == this) THIS.Reset();
  engine().Destroy(gameObject());
}

// ---- Stage 9: the story panels --------------------------------------------------------------------------

bool TutorialMainScene::TakeStoryKey(const char* key) {
  if (Prefs::GetInt(key, 0) != 0) return false;
  Prefs::SetInt(key, 1);
  return true;
}

void TutorialMainScene::FirtCampaign2() {
  // The later taps of this story are handled by CompleteStartCampaign2, which CompleteStepPanel
  // picks at 9 unlocked levels.
  if (!TakeStoryKey(kStoryKeys[0])) return;
  SetUpTutorial(1,
                "We have found the next Ruvar’s base in North Pole and learned their leader is a giant robot "
                "called himself Duridudu Varedo.",
                kRight, nullptr);
}

void TutorialMainScene::FirstCampaign3() {
  if (!TakeStoryKey(kStoryKeys[1])) return;
  SetUpTutorial(1, "Captain! We just received a strange signal. We will connect you now.", kLeft, nullptr);
}

namespace {
// Shared by FirstCampaign4 and case 1 of CompleteStepCampaign4, so steps 1 and 2 show the same
// words.
constexpr const char* kFourthWorldNews =
    "So far so good, defeated 3 Ruvar’s bosses in a row is quite a feast for a new captain. You are doing very "
    "good!";
}  // namespace

void TutorialMainScene::FirstCampaign4() {
  if (!TakeStoryKey(kStoryKeys[2])) return;
  SetUpTutorial(1, kFourthWorldNews, kRight, nullptr);
}

void TutorialMainScene::CompleteStartCampaign2() {
  // Each story's last step has a case that hides the panel, which gives the screen back to the
  // player.
  switch (step) {
    case 1:
      SetUpTutorial(2, "The mechas are ready, you can attack anytime you want, don’t forget to keep yourself warm!",
                    kLeft, nullptr);
      break;
    case 2: DisablePanelTut(); break;
    default: break;
  }
}

void TutorialMainScene::CompleteStepCampaign3() {
  Text* boss = txtBoss.Get();
  switch (step) {
    case 1:
      // The boss speaks in his own box, so the left bubble is hidden. The panel itself stays up
      // from step 1 and goes on taking taps.
      ListViews::SetActive(panel.objTabLeft, false);
      ListViews::SetActive(objBossTold, true);
      if (boss)
        boss->text =
            "Hey little human! I heard the news you have killed 2 of my allies: Rivov Evozi and Duridudu Varedo. "
            "But don’t lets it get over your head, they are just weaklings!!!";
      // Changing the boss's text doesn't go through SetUpTutorial, so step is moved by hand. It
      // moves even when txtBoss is missing, and the story can't get stuck on it.
      step = 2;
      break;
    case 2:
      if (boss)
        boss->text =
            "Come to my territory and I - Vuvu Rurovoz, will show you the true power of Ruvar. If you not get "
            "yourself burned! Adios!";
      step = 3;
      break;
    case 3:
      // The box is hidden before SetUpTutorial brings back the left bubble and sets step to 4.
      ListViews::SetActive(objBossTold, false);
      SetUpTutorial(4, " What the… Captain, we have located his base from that signal.", kLeft, nullptr);
      break;
    case 4: SetUpTutorial(5, "We can attack now. Let’s show him who’s boss!", kLeft, nullptr); break;
    case 5: DisablePanelTut(); break;
    default: break;
  }
}

void TutorialMainScene::CompleteStepCampaign4() {
  switch (step) {
    case 1: SetUpTutorial(2, kFourthWorldNews, kRight, nullptr); break;
    case 2:
      SetUpTutorial(3,
                    "But not all of the missions will go that smoothly. A new evidence showed there is an Ruvar’s "
                    "territory nearby. However, all of our investigation robots we sent there had lost their "
                    "signals. We don’t know what going on there.",
                    kRight, nullptr);
      break;
    case 3:
      SetUpTutorial(4, "You need to control mechas to investigate this matter by yourself. Please be careful!", kLeft,
                    nullptr);
      break;
    case 4: DisablePanelTut(); break;
    default: break;
  }
}

}  // namespace game
