/*
 * Judges the drag of a roster card and applies the outcome to the team screen. Begin records where
 * the card came from, a drop method judges the target, the matching apply method carries out the
 * team change, and End resets the drag. The screen's isDragging flag keeps a second drag from
 * starting meanwhile.
 */
#include "game/menu/CardDrag.hpp"

#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/MenuCalls.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

namespace {
// The tutorial steps that point at a card and wait for a tap.
constexpr int kHoldStepLearnTeam = 3;
constexpr int kHoldStepSwap = 9;

using menu_calls::Stage;

int Step() {
  const TutorialMainScene* tutorial = TutorialMainScene::THIS.Get();
  // The fallback of -1 equals neither hold step, so without a tutorial object no card is held.
  return tutorial ? tutorial->step : -1;
}

void Play(AudioClip SoundController::*clip) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->*clip);
}
}  // namespace

bool CardDrag::Frozen() const {
  const int stage = Stage();
  return (stage == TeamSelectManager::kStageLearnTeam && Step() == kHoldStepLearnTeam) ||
         (stage == TeamSelectManager::kStageSwap && Step() == kHoldStepSwap);
}

bool CardDrag::Begin(int objectId, From from, int fromIndex) {
  if (from == From::None || Frozen() || screen_.isDragging) return false;
  screen_.isDragging = true;
  screen_.OnDragDelegate(objectId);
  from_ = from;
  fromIndex_ = fromIndex;
  taken_ = false;
  return true;
}

CardDrag::SlotDrop CardDrag::DropOnSlot(int slot) {
  // Once a target has taken the card, a second drop in the same drag does nothing.
  if (from_ != From::List || taken_) return SlotDrop::Ignored;
  DatabaseManager* db = Master::DataBase.Get();
  const ElementCharacter* mecha = db ? db->GetCharacterWithObjectID(screen_.idCharacterDrag) : nullptr;
  if (!mecha) {
    Log::Error("team: the dragged card names no mecha (", screen_.idCharacterDrag, ")");
    return SlotDrop::Ignored;
  }
  // The card stays untaken, so End reports the list as the place it returns to.
  if (mecha->CurrentHealth < 1) {
    screen_.ShowPopupNeedRegens();
    return SlotDrop::NeedsRepair;
  }
  Play(&SoundController::charSetAudio);
  screen_.isDragging = false;
  if (db->GetCharacterUsing(slot)) {
    // Returns before taken_ is set, so this card goes back to the list as well.
    if (Stage() < TeamSelectManager::kStageSwap) return SlotDrop::Occupied;
    taken_ = true;
    return SlotDrop::Swap;
  }
  taken_ = true;
  return SlotDrop::Enter;
}

CardDrag::ListDrop CardDrag::DropOnList() {
  if (from_ != From::Slot || taken_) return ListDrop::Ignored;
  screen_.NormalColorScrollRectImage();
  Play(&SoundController::charRemoveAudio);
  if (screen_.numberCharacterUse < 2) {
    screen_.ShowCannotDismiss();
    return ListDrop::LastMember;
  }
  taken_ = true;
  return ListDrop::Leave;
}

void CardDrag::ApplySlotDrop(SlotDrop drop, int slot) {
  if (drop == SlotDrop::Swap) {
    screen_.Dismiss(slot);
  } else if (drop == SlotDrop::Enter) {
    screen_.ShowDropCharacterIn(slot);
    // The lesson is complete only when the last card has left the list for the team.
    if (Stage() == TeamSelectManager::kStageLearnTeam && screen_.ListIsEmpty())
      if (TutorialMainScene* tutorial = TutorialMainScene::THIS.Get()) tutorial->CompleteDragCharacter();
  } else {
    return;
  }
  screen_.NormalColorSlotImage();
}

void CardDrag::ApplyListDrop(ListDrop drop) {
  if (drop == ListDrop::Leave) screen_.DiMissCharacter();
}

CardDrag::From CardDrag::End() {
  // Worked out before the resets below wipe both fields it depends on.
  const From back = taken_ ? From::None : from_;
  from_ = From::None;
  fromIndex_ = -1;
  taken_ = false;
  screen_.isDragging = false;
  return back;
}

}  // namespace game
