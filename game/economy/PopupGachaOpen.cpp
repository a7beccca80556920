/*
 * Shows what a Fusion Core capsule gave, in up to three slots. InitGacha locks back, plays the
 * opening figure and shows the slots after a delay, while the draw engine fills them through
 * GachaController::showSlot, which Awake installs and OnDestroy removes. That callback picks a
 * setter by item type and turns the level into the rank the setter expects. ItemName also serves
 * ManagerUIOpen, so both reveals use the same names.
 */
#include "game/economy/PopupGachaOpen.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/GachaController.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/ListViews.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

using ListViews::SetActive;
using ListViews::SetText;

namespace {
constexpr int kStageGacha = 5;
constexpr int kLastStageWithoutBack = 7;
constexpr int kDailyQuestCapsule = 4;
constexpr int kBlock = 3;


// Treats kind as a row of upGradeObjects: the row's IndexOfList, as text, is the id looked up
// among the enemies or the traps, depending on IsEnemy. The fixed names at the end apply only when
// no row or record is found, so kind 12 without one reads "Kind 12".
std::string PlaceableName(int kind) {
  const DatabaseManager* db = Master::DataBase.Get();
  if (db && kind >= 0 && kind < static_cast<int>(db->upGradeObjects.size())) {
    const UpGradeObject& entry = db->upGradeObjects[static_cast<std::size_t>(kind)];
    const std::string id = std::to_string(entry.IndexOfList);
    if (entry.IsEnemy) {
      if (const EnemyData* creep = db->GetEnemyDataByID(id)) return creep->EnemyName;
    } else if (const TrapData* trap = db->GetTrapDataByID(id)) {
      return trap->TrapName;
    }
  }
  return kind == kBlock ? "Blocks x3" : "Kind " + std::to_string(kind);
}
}  // namespace

void PopupGachaOpen::Awake() {
  THIS = this;
  // The draw engine shows each Fusion Core item here as it grants it.
  GachaController::showSlot = [self = Handle<PopupGachaOpen>(this)](int index, const ListCapsult& item, int level) {
    PopupGachaOpen* popup = self.Get();
    if (!popup) return;
    switch (item.typeClassObject) {
      case 0: popup->SetUIGachaCharacter(item.typeObject, (level - 1) / 10, index); break;
      case 1: popup->SetUIGachaEnemy(item.typeObject, level - 1, index); break;
      case 2: popup->SetUpObjectGacha(item.typeObject, index); break;
      default: popup->SetUIGachaFood(item.typeObject, index); break;
    }
  };
}

void PopupGachaOpen::OnDestroy() {
  // If another popup has taken THIS, its Awake has also replaced showSlot, so neither may be
  // cleared here.
  if (THIS.Get() != this) return;
  THIS.Reset();
  GachaController::showSlot = nullptr;
}

// Types 1 and 2 share the placeable names. Mecha ids 1 to 6 and food ids 0 to 2 index their
// tables; other ids get a general name instead of reading past the end.
std::string PopupGachaOpen::ItemName(const ListCapsult& item) {
  static const char* const kMechas[] = {"", "Vuzur", "Stryker", "Vod", "Zizur", "Vertia", "Gladian"};
  static const char* const kFoods[] = {"Small Exp", "Large Exp", "Big Exp"};
  switch (item.typeClassObject) {
    case 0:
      return item.typeObject > 0 && item.typeObject < 7 ? kMechas[item.typeObject] : "Mecha";
    case 1:
    case 2:
      return PlaceableName(item.typeObject);
    default:
      return item.typeObject >= 0 && item.typeObject < 3 ? kFoods[item.typeObject] : "Exp";
  }
}

// Back is locked here and released by ShowSlotsLater, so the popup cannot be backed out of while
// the slots are still hidden.
void PopupGachaOpen::InitGacha(int numberItems, int typeGacha) {
  Master::CompleteDailyQuest(kDailyQuestCapsule);
  Master::isLockBack = true;
  SetActive(showReward, false);
  Master::PushStack(cgCanvas.Get(), ClassStack::kPopup);
  if (SkeletonAnimation* figure = skeletonGraphicsGacha.Get()) {
    // A capsule type without a skin entry keeps the figure's current skin.
    if (typeGacha >= 0 && typeGacha < static_cast<int>(typeGachaSkin.size()))
      figure->SetSkin(typeGachaSkin[static_cast<std::size_t>(typeGacha)]);
    // The reset follows the skin change so that the figure starts from the new skin's setup pose,
    // not from where the last opening left it.
    figure->skeleton().SetToSetupPose();
    figure->state().SetAnimation(0, "open", false);
  }
  ShowSlotsLater(numberItems);
}

void PopupGachaOpen::ShowSlotsLater(int numberItems) {
  Master::WaitAndDo(
      kShowSlotsSeconds,
      [self = Handle<PopupGachaOpen>(this), numberItems] {
        PopupGachaOpen* popup = self.Get();
        if (!popup) return;
        SetActive(popup->showReward, true);
        // Only a count of 2 hides the third slot; any other count shows it.
        SetActive(popup->objSlot3, numberItems != 2);
        Master::isLockBack = false;
      },
      this);
}

// The setters call this before they use the slot as an array index.
bool PopupGachaOpen::ValidSlot(int slot) const {
  if (slot >= 0 && slot < kSlotCount) return true;
  Log::Error("capsule popup: no reveal slot ", slot);
  return false;
}

// Any slot other than 0 and 1 gets stars3, so the slot has to pass ValidSlot first.
std::array<Handle<GameObject>, PopupGachaOpen::kStarCount>& PopupGachaOpen::StarsOf(int slot) {
  return slot == 0 ? stars1 : slot == 1 ? stars2 : stars3;
}

// The rank counts from 0: rank 2 lights stars 0, 1 and 2 and reads "Lv.21". From rank 4 on, all
// five stars are lit.
void PopupGachaOpen::SetUIGachaCharacter(int typeCharacter, int rank, int slot) {
  if (!ValidSlot(slot)) return;
  const auto i = static_cast<std::size_t>(slot);
  ListViews::SetSprite(imgSlotGachaOpen[i], ListViews::Sprites(&Master::sprCharacters), typeCharacter);
  SetText(txtNames[i], ItemName(ListCapsult(0, typeCharacter)));
  auto& stars = StarsOf(slot);
  for (int s = 0; s < kStarCount; ++s) SetActive(stars[static_cast<std::size_t>(s)], s <= rank);
  SetActive(objStars[i], true);
  SetActive(objLvs[i], true);
  SetText(txtLvsGacha[i], "Lv." + std::to_string(rank * 10 + 1));
}

// The rank is one below the level shown, so rank 0 reads "Lv.1".
void PopupGachaOpen::SetUIGachaEnemy(int typeEnemy, int rank, int slot) {
  if (!ValidSlot(slot)) return;
  const auto i = static_cast<std::size_t>(slot);
  ListViews::SetSprite(imgSlotGachaOpen[i], ListViews::Sprites(&Master::sprEnemys), typeEnemy);
  SetText(txtNames[i], ItemName(ListCapsult(1, typeEnemy)));
  SetActive(objStars[i], false);
  SetActive(objLvs[i], true);
  SetText(txtLvsGacha[i], "Lv." + std::to_string(rank + 1));
}

void PopupGachaOpen::SetUpObjectGacha(int typeObject, int slot) {
  // Saves the map before the slot check, so the save happens even for a slot that cannot be shown.
  if (DatabaseManager* db = Master::DataBase.Get()) db->SaveDataMap();
  if (!ValidSlot(slot)) return;
  const auto i = static_cast<std::size_t>(slot);
  ListViews::SetSprite(imgSlotGachaOpen[i], ListViews::Sprites(&Master::sprEnemys), typeObject);
  SetText(txtNames[i], ItemName(ListCapsult(2, typeObject)));
  SetActive(objStars[i], false);
  SetActive(objLvs[i], false);
}

void PopupGachaOpen::SetUIGachaFood(int typeFood, int slot) {
  if (!ValidSlot(slot)) return;
  const auto i = static_cast<std::size_t>(slot);
  ListViews::SetSprite(imgSlotGachaOpen[i], ListViews::Sprites(&Master::sprFoods), typeFood);
  SetText(txtNames[i], ItemName(ListCapsult(4, typeFood)));
  SetActive(objStars[i], false);
  SetActive(objLvs[i], false);
}

// At stage 5 the tutorial is asked to highlight back instead of closing. Above stage 7 the popup
// closes; at other stages, or without a database (-1), the click does nothing.
void PopupGachaOpen::ClosePopUp() {
  const DatabaseManager* db = Master::DataBase.Get();
  const int stage = db ? db->userData.IndexProgressTutorial : -1;
  if (stage == kStageGacha) {
    if (TutorialMainScene* tutorial = TutorialMainScene::THIS.Get()) tutorial->HighLighBack();
  } else if (stage > kLastStageWithoutBack) {
    Master::BackClick(false);
  }
}

}  // namespace game
