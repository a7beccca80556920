/*
 * Runs the main screen's guided lessons as a state machine with two levels: the stage from
 * TutorialStages chooses the lesson, and step is the place within it. Start opens the lesson of
 * the current stage. After that, taps on the panel arrive through CompleteStepPanel, while taps on
 * real buttons arrive through the Click hooks, and both move step on. A highlighted button is
 * lifted onto the panel, so a hook puts it back before the next one is lifted. Finishing a lesson
 * writes the next stage before anything that depends on it starts.
 */
#include "game/tutorial/TutorialMainScene.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Prefs.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "engine/ui/Button.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/tutorial/TutorialStages.hpp"

namespace game {

namespace S = TutorialStages;

namespace {
void LogEvent(const char* name) {
  // Without a HandleFireBase the event is dropped and the lesson goes on.
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get()) analytics->LogEvent(name);
}

constexpr bool kLeft = true, kRight = false;
}  // namespace

void TutorialMainScene::Awake() {
  THIS = this;
}

void TutorialMainScene::OnDestroy() {
  // THIS is cleared only if it still points here, so a controller that has since taken the handle
  // keeps it.
  if (THIS.Get() == this) THIS.Reset();
  // A button still lifted when the controller goes is returned to its own parent.
  panel.BackObjHightToParrent();
}

void TutorialMainScene::After(float seconds, std::function<void()> action) {
  Master::WaitAndDo(seconds, std::move(action), this, false);
}

// mstep is the value the next tap or hook is checked against: showing step 3 of the team lesson is
// what lets ClickCharacter through. A null text shows the highlight without a bubble, and a null
// object shows the bubble alone.
void TutorialMainScene::SetUpTutorial(int mstep, const char* text, bool isLeft, GameObject* objHighLight) {
  panel.SetUpTutorial(text, isLeft, objHighLight);
  step = mstep;
}

// Unlike SetUpTutorial this leaves the object under its own parent, so there is nothing to put
// back afterwards.
void TutorialMainScene::HandPointingObject(int mstep, const char* text, bool isLeft, GameObject* trnHighLight) {
  panel.HandPointingObject(text, isLeft, trnHighLight);
  step = mstep;
}

void TutorialMainScene::Start() {
  THIS = this;
  // The top bar's back button, on the bar that lives for the run (awake only now at the first start).
  if (!objClickBack)
    if (TopPanelController* bar = Master::m_TopPanelController.Get())
      if (Button* back = bar->btnBack.Get()) objClickBack = &back->gameObject();
  const int stage = S::Current();
  // Lock k goes once the stage has reached k, so the indexes follow the stage numbers and entry 0
  // is not used. At stage 5, locks 1 to 5 are hidden and lock 6 stays.
  for (int k = 1; k < static_cast<int>(objLockMainMenus.size()); ++k)
    if (GameObject* lock = objLockMainMenus[static_cast<std::size_t>(k)].Get(); lock && stage >= k) lock->SetActive(false);
  // These events are sent on each start of the screen at that stage, so one player can send the
  // same one more than once.
  switch (stage) {
    case S::kGreeting: LogEvent("TUTORIAL_START"); break;
    case S::kTeam: LogEvent("TUTORIAL_PLAYING_CAMPAIGN"); break;
    case S::kRaid: LogEvent("TUTORIAL_PVP"); break;
    default: break;
  }
  CheckTutorial();
}

void TutorialMainScene::CheckTutorial() {
  switch (S::Current()) {
    case S::kGreeting:
      SetUpTutorial(1,
                    "Welcome abroad, Captain! I am Dirud. We have received the news that there will be a new "
                    "captain arrive today and we are waiting for you.",
                    kLeft, nullptr);
      break;
    case S::kTeam: SetUpTutorial(1, "Good jobs,try to fight again!", kLeft, objChosseSmallCampaign2.Get()); break;
    case S::kStarReward: SetUpTutorial(1, "You have a reward!", kRight, objRewardCampaign.Get()); break;
    case S::kRaid:
      // The raid's first bubble waits for the unlock effect. Showing the panel now keeps taps off
      // the screen beneath until then.
      panel.ShowPanel(true);
      StartPvp();
      break;
    case S::kGift: StartOpenCapsult(); break;
    default: break;
  }
}

// A tap on the panel means different things by stage, so it is passed to that stage's own handler.
// At kFinished the number of unlocked campaign levels chooses instead: 9, 18 and 27 are the
// stories of worlds 2, 3 and 4. Other stages ignore the tap.
void TutorialMainScene::CompleteStepPanel() {
  const int stage = S::Current();
  switch (stage) {
    case S::kGreeting: CampaignCompleteStep0(); return;
    case S::kTeam: CampaignCompleteStep1(); return;
    case S::kFusionCore: CompleteGachaStep(); return;
    case S::kBase: CompleteBuildBaseStep(); return;
    case S::kRaid: CompletePvpStep(); return;
    case S::kGift: CompleteStepOpenCapsult(); return;
    case S::kFinished: break;
    default: return;
  }
  const DatabaseManager* db = Master::DataBase.Get();
  // With no database the value is -1, which matches no story.
  switch (db ? db->userData.numberCampaignUnlocked : -1) {
    case 9: CompleteStartCampaign2(); break;
    case 18: CompleteStepCampaign3(); break;
    case 27: CompleteStepCampaign4(); break;
    default: break;
  }
}

// ---- The unlock effect ----------------------------------------------------------------------------------

void TutorialMainScene::ShowEffectUnlock(GameObject* at, std::function<void()> onComplete) {
  SkeletonAnimation* effect = skeletonOpenMainMenu.Get();
  if (effect) {
    if (at) effect->transform().SetPosition(ScreenPositionOf(*at));
    effect->gameObject().SetActive(true);
  }
  if (GameObject* lock = objLockOpen.Get()) lock->SetActive(true);
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->unlockMainScreenAudio);
  if (effect) effect->state().SetAnimation(0, kUnlockAnimation, false);
  After(kUnlockSeconds, [this, done = std::move(onComplete)] {
    // The follow-up runs first, so the next bubble is already up when the lock and the effect
    // disappear.
    if (done) done();
    if (GameObject* lock = objLockOpen.Get()) lock->SetActive(false);
    if (SkeletonAnimation* shown = skeletonOpenMainMenu.Get()) shown->gameObject().SetActive(false);
  });
}

// ---- Stage 0 --------------------------------------------------------------------------------------------

void TutorialMainScene::CampaignCompleteStep0() {
  // Taps lead from 1 to 5. Step 5 highlights the campaign button and has no case, so
  // StepClickCampaignMenu has to bring 6 and ClickSmallFight 7; a tap then gives 8, and ClickFight
  // ends the stage.
  switch (step) {
    case 1: SetUpTutorial(2, "From now on I will be your assistant.", kRight, nullptr); break;
    case 2:
      SetUpTutorial(3,
                    "I know this is your first time as a commander. But don’t worry because I will always stand "
                    "by your side and help you.",
                    kLeft, nullptr);
      break;
    case 3:
      SetUpTutorial(4,
                    "The Mechas we have prepared for you are ready to fight. Control these Mechas to attack "
                    "Ruvar’s territories.",
                    kLeft, nullptr);
      break;
    case 4: SetUpTutorial(5, "Let’s get started!", kLeft, objClickCampaign.Get()); break;
    case 7: SetUpTutorial(8, "Let’s attack now", kLeft, objFightCampaign.Get()); break;
    default: break;
  }
}

void TutorialMainScene::StepClickCampaignMenu() {
  // This has to come before SetUpTutorial, since the panel remembers one lifted object and the new
  // highlight would overwrite the record of the old one.
  BackObjHightToParrent();
  SetUpTutorial(6,
                "This is Moonlight City – the first area we need to attack. This area is occupied by Rivov Evozi "
                "and his underlings.",
                kLeft, objChooseSmallCampaign.Get());
}

void TutorialMainScene::ClickSmallFight() {
  BackObjHightToParrent();
  HandPointingObject(7, "Complete missions and collect more and more star to get reward", kRight,
                     objMissionCampaign.Get());
}

void TutorialMainScene::ClickFight() {
  // The fight button serves two lessons, and the stage tells which one is ending. At other stages
  // the press changes nothing here.
  const int stage = S::Current();
  if (stage == S::kGreeting) {
    S::Set(S::kFirstBattle);
    BackObjHightToParrent();
    DisablePanelTut();
  } else if (stage == S::kTeam) {
    S::Set(S::kSwapBattle);
    BackObjHightToParrent();
  }
}

// ---- Stage 2 --------------------------------------------------------------------------------------------

void TutorialMainScene::ClickSmallFightTwice() {
  BackObjHightToParrent();
  SetUpTutorial(2, "This is the Team management function", kLeft, objEditTeam.Get());
}

void TutorialMainScene::ClickEditTeam() {
  BackObjHightToParrent();
  // The first card is looked up after the delay, when the team screen has had time to open. If the
  // list is empty, card stays null and the bubble appears without a highlight.
  After(kOpenPanelDelay, [this] {
    GameObject* card = nullptr;
    if (const TeamSelectManager* team = TeamSelectManager::THIS.Get())
      if (GameObject* scroll = team->parrentScroll.Get(); scroll && scroll->transform().childCount() > 0)
        card = &scroll->transform().GetChild(0)->gameObject();
    SetUpTutorial(3, "This is where you can see mechas’s info and upgrade them", kLeft, card);
  });
}

void TutorialMainScene::ClickCharacter() {
  // The roster's buttons also work outside the lesson, so each of these hooks checks for the exact
  // step before it. The chain runs 3, 4, 5, 6, 7, 8, and a press out of turn is ignored.
  if (step != 3) return;
  BackObjHightToParrent();
  SetUpTutorial(4, "Character information displayed here,Let’s level up this mecha to make him more powerful",
                kLeft, objLevelUp.Get());
}

void TutorialMainScene::ClickLevelUp() {
  if (step != 4) return;
  BackObjHightToParrent();
  SetUpTutorial(5, nullptr, kLeft, objExpMax.Get());
}

void TutorialMainScene::ClickMaxExp() {
  if (step != 5) return;
  BackObjHightToParrent();
  SetUpTutorial(6, nullptr, kLeft, objConfirmUpLevel.Get());
}

void TutorialMainScene::ClickConfirmUpgrade() {
  if (step != 6) return;
  BackObjHightToParrent();
  // Step 7, which ClickBackInTeam waits for, is set when the delay ends and not at the press.
  After(kOpenPanelDelay, [this] {
    SetUpTutorial(7, "The character has been upgraded,Try add characters to the team to increase power", kRight,
                  objClickBack.Get());
  });
}

void TutorialMainScene::ClickBackInTeam() {
  if (step != 7) return;
  BackObjHightToParrent();
  SetUpTutorial(8, "Let’s put character in your team", kLeft, nullptr);
}

void TutorialMainScene::CompleteDragCharacter() {
  // Step 9 is set by CampaignCompleteStep1 once it has shown the drag, so dragging a card at
  // another time doesn't move the lesson.
  if (step != 9) return;
  HandPointingObject(10, "This function helps to upgrade characters in the team", kRight, objUpgradeInTeam.Get());
}

void TutorialMainScene::ClickBackToFight() {
  if (step != 11) return;
  BackObjHightToParrent();
  SetUpTutorial(12, nullptr, kLeft, objFightCampaign.Get());
}

void TutorialMainScene::CampaignCompleteStep1() {
  switch (step) {
    case 8:
      // The panel must go first, because it blocks the touches that the player needs for dragging
      // a card. The hand then shows the move to the second slot.
      DisablePanelTut();
      if (TeamSelectManager* team = TeamSelectManager::THIS.Get())
        if (GameObject* slot = team->parrentSlotImgs[1].Get()) team->TestMoveHandCharacter(slot->transform());
      // Set by hand because no new bubble is shown here; CompleteDragCharacter looks for this
      // value.
      step = 9;
      break;
    case 10:
      SetUpTutorial(11, "Now your team is more powerful than before, why not try to fight and see?", kRight,
                    objClickBack.Get());
      break;
    default: break;
  }
}

// ---- Stage 4 --------------------------------------------------------------------------------------------

void TutorialMainScene::ClickGetRewardCampaign() {
  BackObjHightToParrent();
  DisablePanelTut();
}

void TutorialMainScene::HightLightBackReward() {
  SetUpTutorial(2, nullptr, kLeft, objClickBack.Get());
  // Step stays at 2 during the delay, so a back press in that time is ignored by ClickBack, which
  // wants 3.
  After(kOpenPanelDelay, [this] { step = 3; });
}

void TutorialMainScene::ClickBack() {
  if (step != 3) return;
  // The stage is written before the next lesson begins, so that taps on its panel reach
  // CompleteGachaStep.
  S::Set(S::kFusionCore);
  BackObjHightToParrent();
  StartTutorialGacha();
}

}  // namespace game
