// TeamSelectManager: the upgrade chips of the shown mecha and the player's stock of them.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/TeamSelectManager.hpp"

namespace game {

namespace {
constexpr float kDimmed = 0.5f;
// Indexed by chip kind, in the same order as the cases of ChipStock, so a new kind needs an entry
// in both.
constexpr const char* kStockPaths[] = {"user.ChipHp", "user.ChipDamage", "user.ChipJump"};

bool IsDimmed(const CanvasGroup& entry) {
  return entry.alpha < 1;
}

// Look and input change together: a dimmed entry stops blocking raycasts, so a drag can't begin on
// it.
void Dim(const Handle<CanvasGroup>& entry, bool dimmed) {
  if (CanvasGroup* g = entry.Get()) {
    g->alpha = dimmed ? kDimmed : 1.0f;
    g->blocksRaycasts = !dimmed;
  }
}
}  // namespace

// Points into the live user record, so callers change the stock through the pointer. Null means no
// database or a kind outside 0 to 2, which is how callers reject a bad chipsIdClick.
int* TeamSelectManager::ChipStock(int kind) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return nullptr;
  switch (kind) {
    case 0: return &db->userData.ChipHp;
    case 1: return &db->userData.ChipDamage;
    case 2: return &db->userData.ChipJump;
    default: return nullptr;
  }
}

// Writes the count that is in memory now, so call it after the change.
void TeamSelectManager::SaveChipStock(int kind) {
  DatabaseManager* db = Master::DataBase.Get();
  if (const int* stock = ChipStock(kind); db && stock) db->SaveElementUserData(kStockPaths[kind], std::to_string(*stock));
}

void TeamSelectManager::ShowChipStock(int kind) {
  const int* stock = ChipStock(kind);
  if (!stock) return;
  if (*stock <= 0)
    Dim(cgChipsInScrolls[kind], true);
  else if (const CanvasGroup* entry = cgChipsInScrolls[kind].Get(); entry && IsDimmed(*entry))
    Dim(cgChipsInScrolls[kind], false);
  ListViews::SetText(txtNumberChips[kind], std::to_string(*stock));
}

void TeamSelectManager::SetupUiChips() {
  isInitScene = true;
  for (int kind = 0; kind < kChipKinds; ++kind) {
    const int* stock = ChipStock(kind);
    if (!stock) return;
    if (*stock == 0) Dim(cgChipsInScrolls[kind], true);
    ListViews::SetText(txtNumberChips[kind], std::to_string(*stock));
  }
}

// A preview for the time of the drag: the label shows one less while the stored stock stays. With
// a stock of 1 the entry reads 0 and is dimmed. AddChipItem does the real subtraction,
// ShowUIDragNotCompleteChip takes the preview back.
void TeamSelectManager::ShowUIWhenDragChip() {
  const int* stock = ChipStock(chipsIdClick);
  if (!stock || *stock <= 0) return;
  if (*stock == 1) Dim(cgChipsInScrolls[chipsIdClick], true);
  ListViews::SetText(txtNumberChips[chipsIdClick], std::to_string(*stock - 1));
}

void TeamSelectManager::ShowUIDragNotCompleteChip() {
  const int* stock = ChipStock(chipsIdClick);
  if (!stock) return;
  // The preview dims the entry just at a stock of 1, so no other count needs this undone.
  if (*stock == 1) Dim(cgChipsInScrolls[chipsIdClick], false);
  ListViews::SetText(txtNumberChips[chipsIdClick], std::to_string(*stock));
  if (DatabaseManager* db = Master::DataBase.Get()) db->SaveDataUser(true);
}

void TeamSelectManager::AddChipItem(int slot) {
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* mecha = Shown();
  int* stock = ChipStock(chipsIdClick);
  if (!db || !mecha || !stock || slot < 0 || slot >= kChipSlots) return;
  // No chip from nothing, and none into a slot its stars have not opened.
  if (*stock < 1 || slot >= mecha->Star) {
    Log::Error("chips: kind ", chipsIdClick, " (stock ", *stock, ") refused for slot ", slot, " of mecha ", mecha->ObjectId);
    // The drag preview may have lowered a label already; redrawing from the stored counts puts it
    // right.
    for (int kind = 0; kind < kChipKinds; ++kind) ShowChipStock(kind);
    return;
  }
  std::vector<int>& slots = mecha->SlotChipsCharacters;
  // -1 marks an empty slot; the padding makes the index below valid.
  if (slots.size() < static_cast<std::size_t>(kChipSlots)) slots.resize(kChipSlots, -1);  // an older record
  // The replaced chip returns to the stock before the new one is taken. Swapping a kind for itself
  // at a stock of 3 gives 3 + 1 - 1 = 3.
  if (const int held = slots[slot]; held >= 0 && held < kChipKinds) {
    *ChipStock(held) += 1;
    SaveChipStock(held);
  }
  slots[slot] = chipsIdClick;
  if (Image* image = imgChipsInSlot[slot].Get()) {
    if (chipsIdClick < static_cast<int>(sprChips.size())) image->sprite = std::to_string(sprChips[chipsIdClick]);
    // A fully transparent image gets its colour and pointer input back; a visible one just changes
    // its sprite.
    if (image->color.a == 0) {
      image->color = Color::White();
      image->raycastTarget = true;
    }
  }
  *stock -= 1;
  SaveChipStock(chipsIdClick);
  // The replaced chip may be of another kind than the dragged one, so one redraw is not enough.
  for (int kind = 0; kind < kChipKinds; ++kind) ShowChipStock(kind);
  db->SaveListCharacter();
}

// Works on indexSlotCicked and chipsIdClick, which must both be set before the call.
void TeamSelectManager::RemoveChipItem() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* mecha = Shown();
  int* stock = ChipStock(chipsIdClick);
  if (!db || !mecha || !stock || indexSlotCicked < 0 || indexSlotCicked >= kChipSlots) return;
  std::vector<int>& slots = mecha->SlotChipsCharacters;
  // The slot must hold the very kind that is credited, or the stock would gain a chip nobody gave
  // up. After a removal the slot is -1, so a repeated click is refused here.
  if (indexSlotCicked >= static_cast<int>(slots.size()) || slots[indexSlotCicked] != chipsIdClick) {
    Log::Error("chips: slot ", indexSlotCicked, " of mecha ", mecha->ObjectId, " holds no chip of kind ", chipsIdClick);
    return;
  }
  slots[indexSlotCicked] = -1;
  if (Image* image = imgChipsInSlot[indexSlotCicked].Get()) {
    image->color = fadeColor;
    image->raycastTarget = false;
  }
  *stock += 1;
  ShowChipStock(chipsIdClick);
  SaveChipStock(chipsIdClick);
  db->SaveListCharacter();
}

}  // namespace game
