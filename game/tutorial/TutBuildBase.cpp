/*
 * Runs the lesson as a number in step, which two kinds of input move on. Taps on the panel go
 * through ConpleteStep(), while the Click and Complete methods answer what the player does in the
 * editor. Sub-steps 1 to 4 are taps, 5 to 8 move the end point, 9 and 10 cover drawing, 11 and 12
 * placing, and the rest are taps again. The panel's text and step are set together, so a tap is
 * always read against the text on show.
 */
#include "game/tutorial/TutBuildBase.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/TouchCamera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/core/Renderer.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/ListViews.hpp"
#include "game/tutorial/TutorialStages.hpp"

namespace game {

namespace S = TutorialStages;

namespace {
constexpr bool kLeft = true, kRight = false;


// Null means there is no database; both callers treat it like an empty list, as nothing left to
// place.
const std::vector<ElementOption>* StillToPlace() {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? &db->mapInformation.currentObjectCount : nullptr;
}
}  // namespace

void TutBuildBase::Start() {
  if (S::Current() != S::kBase) {
    if (GameObject* root = objTutorial.Get()) engine().Destroy(*root);
    if (GameObject* lock = objLockDragEnemyTut.Get()) engine().Destroy(*lock);
    engine().Destroy(gameObject());
    return;
  }
  // Set only after the stage test, so a caller that finds THIS null knows no lesson is running.
  THIS = this;
  SetUpTutorial(1, "This is your very first base, you can swipe, zoom in, zoom out your camera here", kLeft, nullptr);
}

void TutBuildBase::OnDestroy() {
  // Only its own registration is cleared, so a controller destroyed late cannot wipe the one that
  // replaced it.
  if (THIS.Get() == this) THIS.Reset();
}

void TutBuildBase::SetUpTutorial(int mstep, const char* text, bool isLeft, GameObject* objHighLight) {
  panel.SetUpTutorial(text, isLeft, objHighLight);
  step = mstep;
}

void TutBuildBase::HandPointingObject(int mstep, const char* text, bool isLeft, GameObject* trnHighLight) {
  panel.HandPointingObject(text, isLeft, trnHighLight);
  step = mstep;
}

// True switches a lock object on and false switches it off. All three are set on each call, so a
// caller has to give the whole state, not just the change.
void TutBuildBase::SetLock(bool lockTop, bool lockButton, bool lockBottom) {
  ListViews::SetActive(objLockTop, lockTop);
  ListViews::SetActive(objLockButton, lockButton);
  ListViews::SetActive(objLockBottom, lockBottom);
}

void TutBuildBase::HidePanel() {
  panel.ShowPanel(false);
  panel.HideHand();
}

void TutBuildBase::ReleaseEditorDrag() {
  if (LevelEditor* editor = LevelEditor::instance)
    if (TouchCamera* touch = editor->touchCamera.Get()) touch->SetDraggedObject(nullptr);
}

void TutBuildBase::HideDragHint() {
  ListViews::SetActive(objDragEnemy, false);
}

// Sub-steps 5, 7, 9, 11 and 16 have no row, so a tap there changes nothing: the first four wait
// for an action in the editor and 16 is the end.
void TutBuildBase::ConpleteStep() {
  switch (step) {
    case 1:
      // Both points are looked up on the first tap and kept, because cases 3 and 4 use endPoint
      // again.
      startPoint = engine().FindWithTag(kStartTag);
      endPoint = engine().FindWithTag(kEndTag);
      HandPointingObject(2, "Those are your start and finish points when someone attack your base", kRight,
                         startPoint.Get());
      break;
    case 2:
      SetUpTutorial(3, "You can only set your start point on platform.With finish point, you can set it everywhere.",
                    kRight, nullptr);
      break;
    case 3:
      HandPointingObject(4,
                         "When you choose any object, the object will be highlighted.When the object is choosing, "
                         "you can tab on anywhere on your screen, drag and drop to move it",
                         kLeft, endPoint.Get());
      break;
    case 4:
      HidePanel();
      if (GameObject* hand = skeletonHandObject.Get()) {
        // The hand takes the end point's position as it is now; with no end point it is still
        // shown, where it already stood.
        if (GameObject* end = endPoint.Get()) hand->transform().SetPosition(end->transform().position());
        hand->SetActive(true);
      }
      SetLock(true, true, true);
      // This wait has no text, so step is written directly. ClickPointEnd() takes it on to 7.
      step = 5;
      break;
    case 8:
      SetUpTutorial(9, "You can create platform by drag on screen.Now try to draw on the arrow and create platform",
                    kLeft, objDrawPlatform.Get());
      break;
    case 10: SetUpTutorial(11, "We should set some creeps and trap here too", kRight, objEnemy.Get()); break;
    case 12:
      SetUpTutorial(13,
                    "You can also upgrade, rotate (if available) and remove creeps, traps inside your base when you "
                    "choose one of them",
                    kRight, nullptr);
      break;
    case 13: HandPointingObject(14, "This is place contains special objects", kRight, trnSpecial.Get()); break;
    case 14: SetUpTutorial(15, "Your base has been verified, you can edit it anytime you want", kRight, nullptr); break;
    case 15:
      SetUpTutorial(16, "Everytime you edit your base, you need to verify it again to save it", kLeft,
                    objTestBase.Get());
      // The stage moves on as the last text appears, not when it is closed. Leaving the editor now
      // still counts as done, and Start() will remove the lesson next time.
      S::Set(S::kRaid);
      break;
    default: break;
  }
}

// ---- The end point --------------------------------------------------------------------------------------

void TutBuildBase::ClickPointEnd() {
  HidePanel();
  ListViews::SetActive(skeletonHandObject, false);
  ListViews::SetActive(objTutDragEnd, true);
  SetLock(true, true, true);
  // With no row for 7, the lesson goes on through CompleteDragPointEnd(), called when the end
  // point touches its target.
  step = 7;
}

void TutBuildBase::CompleteDragPointEnd() {
  // The target is reached in mid-drag, so the editor must let go of the end point before the next
  // text comes up.
  ReleaseEditorDrag();
  ListViews::SetActive(objTutDragEnd, false);
  HandPointingObject(8, "You can see how many blocks you are having now and tools to create or remove platform in Objects tab",
                     kRight, trnObject.Get());
}

// ---- Drawing --------------------------------------------------------------------------------------------

void TutBuildBase::ClickDraw() {
  // Presses at any other sub-step are ignored. Step stays at 9 while the player draws, until
  // CompleteDraw() sets 10.
  if (step != 9) return;
  BackObjHightToParrent();
  HidePanel();
  ListViews::SetActive(objDrawBlockAnim, true);
  SetLock(true, true, true);
}

void TutBuildBase::CompleteDraw() {
  ListViews::SetActive(objDrawBlockAnim, false);
  HandPointingObject(10, "Remove platform by drag over platform on screen after choose this function.", kRight,
                     objErasePlatform.Get());
}

// ---- Creeps and traps -----------------------------------------------------------------------------------

void TutBuildBase::ClickEnemyTab() {
  if (step != 11) return;
  BackObjHightToParrent();
  HidePanel();
  ListViews::SetActive(objLockDragEnemyTut, true);
  SetLock(true, true, false);
  StartSequence();
  // With nothing left to place no placement can end the step: it ends here.
  const std::vector<ElementOption>* owned = StillToPlace();
  // StartSequence() has already shown the hint by now; CompleteDragEnemy() hides it again and goes
  // to 12.
  if (!owned || owned->empty()) CompleteDragEnemy();
}

// Puts the hint back to its starting place and colour before building a new loop, so it can be
// called again after each drag. With nothing to place it leaves the hint shown but still.
void TutBuildBase::StartSequence() {
  GameObject* hint = objDragEnemy.Get();
  if (!hint) return;
  hint->SetActive(true);
  hint->transform().SetPosition(posStartDraw);
  if (Renderer* hand = sprHand.Get()) hand->color = Color::White();
  const std::vector<ElementOption>* owned = StillToPlace();
  if (!owned || owned->empty()) return;
  const int kind = owned->front().id;
  // Only the front entry steers the hint: id 11 moves it to (22, 3), any other id to (10, 1).
  const Vector2 target = kind == kFanCreep1 ? vecFan : vecDrone;
  if (Renderer* icon = spriteRenderIcon.Get()) {
    const Master* hub = Master::instance;
    // The id is used as an index into sprEnemys, so it is checked at both ends. With 5 entries, id
    // 4 is looked up, while id 5 or -1 becomes the label itself.
    const bool listed = hub && kind >= 0 && static_cast<std::size_t>(kind) < hub->sprEnemys.size();
    icon->label = listed ? std::to_string(hub->sprEnemys[static_cast<std::size_t>(kind)]) : std::to_string(kind);
  }
  if (Renderer* bg = spriteRenderBg.Get()) bg->color = Color::Red();
  Handle<GameObject> shown(hint);
  Handle<Renderer> hand = sprHand, bg = spriteRenderBg;
  const Vector2 start = posStartDraw;
  Sequence hintLoop = Tweens::CreateSequence();
  // One round is a 1 s move on red, green on arrival, then a 0.5 s fade of the hand. The closing
  // callback restores colours and place, so the next round starts like the first.
  hintLoop.Append(Tweens::Move(hint->transform(), target, kHintMoveSeconds))
      .AppendCallback([bg] {
        if (Renderer* b = bg.Get()) b->color = Color::Green();
      });
  if (Renderer* h = hand.Get()) hintLoop.Append(Tweens::Fade(*h, 0, kHintFadeSeconds));
  hintLoop
      .AppendCallback([bg, hand, shown, start] {
        if (Renderer* b = bg.Get()) b->color = Color::Red();
        if (Renderer* h = hand.Get()) h->color = Color::White();
        if (GameObject* o = shown.Get()) o->transform().SetPosition(start);
      })
      .SetTarget(*hint);
  // The loop has no end of its own; it runs until the tweens are killed, as OnDragEnemy() and
  // DragOneEnemy() do.
  hintLoop.SetLoops(-1, LoopType::Restart);
}

void TutBuildBase::OnDragEnemy() {
  // As the lesson always did: every running tween stops, not only the hint's.
  Tweens::KillAll();
  HideDragHint();
}

void TutBuildBase::DragOneEnemy() {
  // The old loop must go first, or two would move the same hint. The new one reads the list again,
  // so its icon and target follow what is in front now.
  Tweens::KillAll();
  StartSequence();
}

void TutBuildBase::CompleteDragEnemy() {
  // Every valid spot of the last object calls; only the first moves the lesson on.
  if (step != 11) return;
  HideDragHint();
  ReleaseEditorDrag();
  SetUpTutorial(12, "Tab anywhere on screen again to deselect and confirm its location if valid", kLeft, nullptr);
}

void CollisonPointEndMoving::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(TutBuildBase::kEndTag)) return;
  if (TutBuildBase* tutorial = TutBuildBase::THIS.Get()) tutorial->CompleteDragPointEnd();
  // Switched off after the first touch by the end point, even with no lesson running, so a later
  // touch cannot send the lesson back to 8.
  gameObject().SetActive(false);
}

}  // namespace game
