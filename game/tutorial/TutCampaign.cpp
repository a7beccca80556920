/*
 * Runs the battle lessons from two numbers: the tutorial stage picks a handler in
 * CompleteStepPanel(), and step picks the row inside it. Battle events open a bubble or a boss
 * line, and the player's tap answers it. Boss lines stop time through StopTime(), which has to be
 * matched by CloseDialogue(). The flag pausedByDialogue_ remembers that the stop was made here,
 * while typing_ and lineLocked_ hold taps back until a line may be closed.
 */
#include "game/tutorial/TutCampaign.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/ListViews.hpp"
#include "game/tutorial/TutorialStages.hpp"

namespace game {

namespace S = TutorialStages;

namespace {
constexpr bool kLeft = true, kRight = false;
constexpr int kModeCampaign = 2;
constexpr const char* kExitTag = "Finish";
const Vector2 kArrowPlace{38, 9};

// Null when there is no battle or no mecha in it; SwapCameraTarget() accepts that on either side.
GameObject* PlayerObject() {
  GameManagers* battle = GameManagers::THIS;
  PlayerController* mecha = battle ? battle->player.Get() : nullptr;
  return mecha ? &mecha->gameObject() : nullptr;
}

}  // namespace

void TutCampaign::Start() {
  const int stage = S::Current();
  // A camera set beforehand is kept. If the search finds none either, SwapCameraTarget() does
  // nothing and the texts still run.
  if (!followCamera) followCamera = engine().FindObjectOfType<FollowCamera2D>(true);
  switch (stage) {
    // The first battle alone keeps the arrow, which sub-step 7 places and shows.
    case S::kFirstBattle: THIS = this; return;
    case S::kSwapBattle:
    case S::kBase:
    case S::kRaid:
      THIS = this;
      RemoveArrow();
      return;
    case S::kFinished: break;
    default:
      RemoveArrow();
      engine().Destroy(gameObject());
      return;
  }
  // THIS is taken at this stage even when no first-clear flag gets set below.
  THIS = this;
  RemoveArrow();
  const DatabaseManager* db = Master::DataBase.Get();
  const int level = Master::intLevelEditCampaign + 1;
  // Levels count from 1 here: index 8 gives level 9, 9 % 9 is 0, and a flag is set only while
  // numberCampaignUnlocked is under 9. IsCampaignBattle() has to stay first, because it rules out
  // a null db before the last test reads it.
  if (!IsCampaignBattle() || level % kLevelsPerWorld != 0 || db->userData.numberCampaignUnlocked >= level) return;
  switch (Master::IndexCampaignWorld) {
    case 0: isFirstRivovEvozi = true; break;
    case 1: isFirstDidirevIdidav = true; break;
    case 2: isFirstVuvuRurovoz = true; break;
    case 3: isFirstJungle = true; break;
    default: break;
  }
}

void TutCampaign::OnDestroy() {
  if (THIS.Get() == this) THIS.Reset();
  // A dialogue left open by a scene change must not leave the next scene stopped.
  if (pausedByDialogue_) Time::SetTimeScale(1);
}

void TutCampaign::RemoveArrow() {
  if (GameObject* arrow = objArrow.Get()) engine().Destroy(*arrow);
  // The handle is cleared as well, so later code finds no arrow at once.
  objArrow.Reset();
}

bool TutCampaign::IsCampaignBattle() const {
  return Master::typeMap == kModeCampaign && Master::DataBase.Get() != nullptr;
}

// ---- Panel ----------------------------------------------------------------------------------------------

void TutCampaign::ClickObjectTut(int mstep, const char* text, bool isLeft, GameObject* objHighLight, bool isClick) {
  panel.SetUpTutorial(text, isLeft, objHighLight, isClick);
  step = mstep;
}

void TutCampaign::HandPointingObject(int mstep, const char* text, bool isLeft, GameObject* trnHighLight) {
  panel.HandPointingObject(text, isLeft, trnHighLight);
  step = mstep;
}

void TutCampaign::Bubble(int mstep, const char* text, bool isLeft) {
  ClickObjectTut(mstep, text, isLeft, nullptr, true);
}

// Shows at most one idle boss and hides the others; an index outside 0 to 3 hides them all.
void TutCampaign::ActiveSkeleton(int index) {
  for (int i = 0; i < kBossCount; ++i) ListViews::SetActive(objSkeletonIdleBoss[static_cast<std::size_t>(i)], i == index);
}

void TutCampaign::StopTime() {
  // CompleteStepPanel() and OnDestroy() restart time only when this is set, so they leave a stop
  // made elsewhere alone.
  pausedByDialogue_ = true;
  Time::SetTimeScale(0);
}

// Passing false leaves objBossTold as it is. Time returns to 1, not to whatever scale was in force
// before the stop.
void TutCampaign::CloseDialogue(bool hideTalk) {
  DisablePanelTut();
  if (hideTalk) ListViews::SetActive(objBossTold, false);
  pausedByDialogue_ = false;
  Time::SetTimeScale(1);
}

void TutCampaign::SwapCameraTarget(GameObject* from, GameObject* to, float smoothness) {
  FollowCamera2D* camera = followCamera.Get();
  if (!camera) return;
  camera->horizontalFollowSmoothness = smoothness;
  if (from) camera->RemoveCameraTarget(*from);
  if (to) camera->AddCameraTarget(*to, 1, 1, {0, 0});
}

// ---- Taps -----------------------------------------------------------------------------------------------

void TutCampaign::CompleteStepPanel() {
  // A line being typed, or a death line just shown, takes no tap yet.
  if (typing_ || lineLocked_) return;
  // Stays false when the current stage and sub-step have no row, which decides below how a stopped
  // game is started again.
  bool handled = false;
  switch (S::Current()) {
    case S::kFirstBattle: handled = CompleteStepControls(); break;
    case S::kSwapBattle: handled = CompleteStepSwap(); break;
    case S::kBase:
      // EndTutorial() opens its reminder at sub-step 1 with time stopped. CloseDialogue() clears
      // the pause here, so the check at the end returns early.
      if (step == 1) {
        step = 2;
        S::Set(S::kRaid);
        CloseDialogue(false);
        handled = true;
      }
      break;
    case S::kFinished:
      switch (Master::IndexCampaignWorld) {
        case 0: handled = CompleteStepStellStorm(); break;
        case 1: handled = CompleteStepDidirevIdidav(); break;
        case 2: handled = CompleteStepVuvuRurovoz(); break;
        case 3: handled = CompleteStepZuverIvida(); break;
        default: break;
      }
      break;
    default: break;
  }
  // A stopped game always has a tap that starts it again: one at a sub-step without a row (a
  // dialogue that came while the lesson waited elsewhere) closes it, and one that leaves no panel
  // to read lets the game run.
  if (!pausedByDialogue_) return;
  // Take a boss line that arrives at sub-step 9: there is no row, so the tap closes the line and
  // hides the talk. A row that only hides the panel, such as 8, would leave time stopped without
  // the second branch.
  if (!handled)
    CloseDialogue(true);
  else if (!panel.isShown())
    CloseDialogue(false);
}

bool TutCampaign::CompleteStepControls() {
  switch (step) {
    case 1: HandPointingObject(2, "You can move by pressing these button", kRight, trnShowMove.Get()); return true;
    case 2:
      HandPointingObject(3, "You can jump by pressing this button.When in air, press the second time to jump higher.",
                         kLeft, trnShowJump.Get());
      return true;
    case 3:
      HandPointingObject(4, "Choose the perfect time to make the highest jump.", kLeft, trnShowJump.Get());
      return true;
    case 4:
      HandPointingObject(5, "You can attack by pressing or hold this button.", kLeft, trnShowAttack.Get());
      return true;
    case 5:
      HandPointingObject(6, "This is the ultimate, consuming energy to use and have time cooldown.", kLeft,
                         trnShowSpecial.Get());
      return true;
    case 6: HandPointingObject(7, "Dash foward for a short distance,not use energy", kLeft, trnDash.Get()); return true;
    case 7: {
      DisablePanelTut();
      // No row matches -1, so taps during the look at the arrow do nothing until the delayed
      // bubble sets 8.
      step = -1;
      GameObject* arrow = objArrow.Get();
      if (arrow) {
        arrow->transform().SetPosition(kArrowPlace);
        arrow->SetActive(true);
      }
      SwapCameraTarget(PlayerObject(), arrow, kSmoothFar);
      Master::WaitAndDo(kCameraWait, [this] { Bubble(8, " Now you can move to the arrow.", kLeft); }, this);
      return true;
    }
    case 8:
      DisablePanelTut();
      // Another wait without a row: the mecha has the camera back, and CollisionArrow() leads on
      // to 10.
      step = 9;
      SwapCameraTarget(objArrow.Get(), PlayerObject(), kSmoothNear);
      return true;
    case 10:
      DisablePanelTut();
      step = 11;
      SwapCameraTarget(objExitPoint.Get(), PlayerObject(), kSmoothNear);
      return true;
    case 11:
    case 12:
      // BossTut1() and BossTut2() leave step alone. The tap on the first line finds 11 and sets
      // 12, and taps on later lines find 12 and close in the same way.
      step = 12;
      CloseDialogue(false);
      return true;
    default: return false;
  }
}

void TutCampaign::CollisionArrow() {
  // Takes taps away during the camera's look, as sub-step 7 does.
  step = -1;
  // Kept in the field because the tap at sub-step 10 must take this same object off the camera
  // again.
  objExitPoint = engine().FindWithTag(kExitTag);
  SwapCameraTarget(PlayerObject(), objExitPoint.Get(), kSmoothFar);
  Master::WaitAndDo(
      kCameraWait, [this] { Bubble(10, "Now use everything you have to fight your way to the exit portal", kLeft); },
      this);
}

// ---- Stage 1's boss, stage 3, stage 6 -------------------------------------------------------------------

void TutCampaign::StartCampaign() {
  Bubble(1, "Welcome to the tutorial, you will learn basic control from here", kLeft);
}

void TutCampaign::BossTut1() {
  ActiveSkeleton(0);
  // Bubbles from the control lesson are put away first, since TypeBossLine() brings the shared
  // panel back up.
  panel.HideBubbles();
  // TypeBossLine() hides the skip button, and this callback shows it once the line is complete.
  TypeBossLine(
      "I have heard that some strangers get into my territory. I can’t believe you are just little robots, "
      "prepare to die!",
      3, [this] { ListViews::SetActive(objShowSkipConversation, true); });
}

void TutCampaign::BossTut2() {
  // With no callback the skip button stays hidden after this line.
  TypeBossLine(
      "Seems like you are not mediocre, but now I don’t have time to play around. See you later if you can "
      "survive my underlings!",
      2, nullptr);
}

void TutCampaign::CompleteTutorialCampaign() {
  S::Set(S::kTeam);
}

void TutCampaign::CompleteTutorialCampaignTwo() {
  S::Set(S::kStarReward);
}

void TutCampaign::StartCampaignTwice() {
  Bubble(1, "Now your team has more than 1 mecha", kLeft);
}

// There are two ways through. With several mechas the lesson goes 1, 2, 3, 5, where 2 and 3 have
// no row because they wait for the button and the choice themselves. With one mecha it jumps from
// 1 to 5, and the next tap closes it.
bool TutCampaign::CompleteStepSwap() {
  constexpr const char* kSwapText = "You can swap to any mechas whenever you want by presssing this button";
  switch (step) {
    case 1: {
      // A missing database is handled like a team of one, so the lesson never waits for a swap
      // that cannot be made.
      DatabaseManager* db = Master::DataBase.Get();
      if (db && db->GetListCharacterUsing().size() > 1)
        ClickObjectTut(2, kSwapText, kRight, objChangeCharacter.Get(), true);
      else
        HandPointingObject(5, kSwapText, kRight, objChangeCharacter.Get());
      return true;
    }
    case 5: DisablePanelTut(); return true;
    default: return false;
  }
}

void TutCampaign::ClickChangeCharacter() {
  // Only the press asked for at sub-step 2 counts; at any other time the lesson ignores the
  // button.
  if (step != 2) return;
  BackObjHightToParrent();
  // Moved on before the wait, so a second press within that 0.1 s finds 3 and is ignored.
  step = 3;
  Master::WaitAndDo(
      kSwapListWait,
      [this] {
        // The first choice shown: the mecha on the field has none.
        GameObject* first = nullptr;
        // With no list, or no active child in it, first stays null and nothing is highlighted.
        if (GameObject* list = parrentChangeMecha.Get())
          for (Transform* child : list->transform().children())
            if (child->gameObject().activeSelf()) {
              first = &child->gameObject();
              break;
            }
        ClickObjectTut(3, nullptr, kLeft, first, true);
      },
      this);
}

void TutCampaign::SelectedCharacter() {
  // The lifted choice goes back before the bubble replaces it. Sub-step 5 is the one whose tap
  // closes the panel.
  BackObjHightToParrent();
  Bubble(5, "Bring maximum characters to gain advantage", kLeft);
}

void TutCampaign::EndTutorial() {
  // Time is stopped until the tap at sub-step 1, which also moves the stage on.
  StopTime();
  Bubble(1, "Remember,You must pass the base before saving", kLeft);
}

// ---- Typed lines ----------------------------------------------------------------------------------------

void TutCampaign::TypeBossLine(const std::string& line, float seconds, std::function<void()> onTyped) {
  StopTime();
  panel.ShowPanel(true);
  if (Text* text = txtBoss.Get()) text->text.clear();
  ListViews::SetActive(objShowSkipConversation, false);
  ListViews::SetActive(objBossTold, true);
  ListViews::SetActive(objLockClickTut, true);
  Text* text = txtBoss.Get();
  // Without a text there is no tween to clear typing_, so it must not be set; onTyped is not
  // called either.
  if (!text) return;
  typing_ = true;
  Handle<Text> target(text);
  // The tween has to run on real time, because StopTime() has set the scale to 0 and a scaled one
  // would never advance. It is linked to this object because the completion step uses its members.
  Tweens::Text([target](const std::string& typed) {
                 if (Text* t = target.Get()) t->text = typed;
               },
               line, seconds)
      .SetEase(Ease::Linear)
      .SetRealTime()
      .SetTarget(*text)
      .SetLink(*this)
      .OnComplete([this, done = std::move(onTyped)] {
        // Cleared before onTyped runs, so a callback that starts another line keeps the typing_ it
        // has just set.
        typing_ = false;
        ListViews::SetActive(objLockClickTut, false);
        if (done) done();
      });
}

void TutCampaign::ShowDeathLine(const char* line, int stepAfter) {
  StopTime();
  panel.ShowPanel(true);
  if (Text* text = txtBoss.Get()) text->text = line;
  // The line is complete at once, so this lock replaces typing_. Step changes in the same moment
  // the lock opens, so the first tap accepted already finds the row for stepAfter.
  lineLocked_ = true;
  Master::WaitAndDo(
      kDeathLineLock,
      [this, stepAfter] {
        lineLocked_ = false;
        step = stepAfter;
      },
      this, true);
}

}  // namespace game
