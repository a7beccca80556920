/*
 * Plays the capsule reveal as a chain of animation events. OpenGacha resets the cells and starts
 * the opening animation, whose event brings in the table; after a short delay the item effect
 * plays on cell 0. Its event fills the current cell and advances indexOpen, and its completion
 * moves the effect to the next cell until Finish has set isOverOCapsult. The items are read from
 * GachaController::listObjectReward at each step, so that list has to be filled before OpenGacha
 * and left alone until the last cell is out.
 */
#include "game/economy/ManagerUIOpen.hpp"

#include <algorithm>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/GachaController.hpp"
#include "game/economy/PopupGachaOpen.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

using ListViews::SetActive;

namespace {
constexpr int kStageFinished = 9;
constexpr const char* kTableEvent = "xuat hien khung";
constexpr const char* kItemEvent = "xuat hien item";

// Returns a reference, so the empty fallback is static: it must outlive the call when there is no
// GachaController.
const std::vector<ListCapsult>& Rewards() {
  static const std::vector<ListCapsult> none;
  const GachaController* gacha = GachaController::THIS.Get();
  return gacha ? gacha->listObjectReward : none;
}

void Effect(AudioClip SoundController::*clip) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->*clip);
}

void Show(const Handle<SkeletonAnimation>& skeleton, bool on) {
  if (SkeletonAnimation* s = skeleton.Get()) s->gameObject().SetActive(on);
}

// Plays `once` on track 0 and, if given, queues `thenLoop` behind it on the same track. The object
// is activated first because Close leaves it inactive.
void Play(const Handle<SkeletonAnimation>& skeleton, const char* once, const char* thenLoop = nullptr) {
  SkeletonAnimation* s = skeleton.Get();
  if (!s) return;
  s->gameObject().SetActive(true);
  s->state().SetAnimation(0, once, false);
  if (thenLoop) s->state().AddAnimation(0, thenLoop, true, 0);
}

void Opacity(const Handle<CanvasGroup>& group, float alpha, bool blocks) {
  if (CanvasGroup* g = group.Get()) {
    g->alpha = alpha;
    g->blocksRaycasts = blocks;
  }
}

}  // namespace

void ManagerUIOpen::Awake() {
  THIS = this;
  for (int i = 0; i < kCellCount; ++i) {
    const CanvasGroup* cell = cgRewards[static_cast<std::size_t>(i)].Get();
    // A missing cell, or one with fewer than three children, is skipped and keeps whatever handles
    // it already had.
    if (!cell || cell->transform().childCount() < 3) continue;
    const Transform& t = cell->transform();
    imgAvatars[static_cast<std::size_t>(i)] = t.GetChild(0)->gameObject().GetComponent<Image>();
    objStars[static_cast<std::size_t>(i)] = &t.GetChild(1)->gameObject();
    objLevels[static_cast<std::size_t>(i)] = &t.GetChild(2)->gameObject();
  }
}

void ManagerUIOpen::Start() {
  if (SkeletonAnimation* open = skeletonGachaOpen.Get())
    openEvent_ = open->state().onEvent.Subscribe(*this, [this](TrackEntry&, const AnimationEvent& e) {
      if (e.name == kTableEvent) OnOpenEvent(kTableEvent);
    });
  if (SkeletonAnimation* item = skeletonOpenItem.Get()) {
    itemEvent_ = item->state().onEvent.Subscribe(*this, [this](TrackEntry&, const AnimationEvent& e) {
      if (e.name == kItemEvent) RevealItem();
    });
    itemDone_ = item->state().onComplete.Subscribe(*this, [this](TrackEntry&) { NextCell(); });
  }
}

void ManagerUIOpen::OnDestroy() {
  // Clears THIS only while it still points here, so a later instance that took it over stays
  // registered.
  if (THIS.Get() == this) THIS.Reset();
}

// Starts one reveal. Back stays locked from here until Finish, and the save flags restart at false
// because ChooseAndSave only raises them.
void ManagerUIOpen::OpenGacha() {
  Master::isLockBack = true;
  isSaveListCharacter = isSaveDataUser = isSaveMap = false;
  Effect(&SoundController::capsultAudio);
  Opacity(cgThis, 1, true);
  SetActive(objReward, false);
  isOverOCapsult = false;

  const std::size_t items = Rewards().size();
  if (items > kCellCount)
    Log::Error("capsule reveal: ", items, " items, only the first ", kCellCount, " are shown");
  if (items == 0) Log::Error("capsule reveal: nothing to reveal");
  // Limits the reveal to the cells there are: 5 items give maxOpen 5, 10 items give 7.
  // ChooseAndSave still goes through the whole list.
  maxOpen = static_cast<int>(std::min<std::size_t>(items, kCellCount));
  Show(skeletonTable, false);
  Show(skeletonHeader, false);
  Play(skeletonGachaOpen, "animation");
  indexOpen = 0;
  // With maxOpen 5, cells 0 to 4 are active but transparent, and cells 5 and 6 are off. RevealItem
  // later raises the opacity of one cell at a time.
  for (int i = 0; i < kCellCount; ++i) {
    const Handle<CanvasGroup>& cell = cgRewards[static_cast<std::size_t>(i)];
    if (CanvasGroup* c = cell.Get()) c->gameObject().SetActive(i < maxOpen);
    Opacity(cell, 0, false);
  }
  // Saves before anything is shown, so keeping the granted items does not depend on the animation
  // reaching its end.
  ChooseAndSave();
}

void ManagerUIOpen::OnOpenEvent(const char* /*name*/) {
  Play(skeletonTable, "xuathien", "idle");
  Play(skeletonHeader, "appear", "loop");
  // With no items the item effect would never play and so never reach Finish; ending here releases
  // the back lock and shows objReward.
  if (maxOpen == 0) {
    Finish();
    SetActive(objReward, true);
    return;
  }
  // The callback holds a Handle rather than a raw pointer, so a reveal destroyed during the delay
  // is simply skipped.
  Master::WaitAndDo(
      kFirstCellDelay,
      [self = Handle<ManagerUIOpen>(this)] {
        if (ManagerUIOpen* reveal = self.Get()) {
          reveal->PlaceEffect(0);
          Play(reveal->skeletonOpenItem, "animation");
        }
      },
      this);
}

void ManagerUIOpen::PlaceEffect(int cell) {
  SkeletonAnimation* fx = skeletonOpenItem.Get();
  // An index outside the cells gives no target, and the effect stays where it is.
  const CanvasGroup* target = cell >= 0 && cell < kCellCount ? cgRewards[static_cast<std::size_t>(cell)].Get() : nullptr;
  if (fx && target) fx->transform().SetPosition(target->transform().position());
}

// Fills the cell at indexOpen when the item effect sends its event, then advances the index.
// NextCell relies on that advance to know where to go.
void ManagerUIOpen::RevealItem() {
  const std::vector<ListCapsult>& rewards = Rewards();
  // maxOpen guards the cell arrays; the list size is checked as well because the list is read
  // afresh and may have been cleared since OpenGacha.
  if (indexOpen >= maxOpen || indexOpen >= static_cast<int>(rewards.size())) return;
  Effect(&SoundController::capsultItemAudio);
  const auto i = static_cast<std::size_t>(indexOpen);
  const ListCapsult& item = rewards[i];
  // Type 0 shows stars and level, type 1 the level alone, type 2 and the rest neither. Types 1 and
  // 2 share one sprite set.
  switch (item.typeClassObject) {
    case 0:
      SetActive(objStars[i], true);
      SetActive(objLevels[i], true);
      ListViews::SetSprite(imgAvatars[i], ListViews::Sprites(&Master::sprCharacters), item.typeObject);
      break;
    case 1:
      SetActive(objStars[i], false);
      SetActive(objLevels[i], true);
      ListViews::SetSprite(imgAvatars[i], ListViews::Sprites(&Master::sprEnemys), item.typeObject);
      break;
    case 2:
      SetActive(objStars[i], false);
      SetActive(objLevels[i], false);
      ListViews::SetSprite(imgAvatars[i], ListViews::Sprites(&Master::sprEnemys), item.typeObject);
      break;
    default:
      SetActive(objStars[i], false);
      SetActive(objLevels[i], false);
      ListViews::SetSprite(imgAvatars[i], ListViews::Sprites(&Master::sprFoods), item.typeObject);
      break;
  }
  ListViews::SetText(txtNames[i], PopupGachaOpen::ItemName(item));
  Opacity(cgRewards[i], 1, false);
  ++indexOpen;
  // With maxOpen 5, the fifth event takes indexOpen from 4 to 5 and finishes here, before the
  // completion of that same animation reaches NextCell.
  if (indexOpen == maxOpen) Finish();
}

void ManagerUIOpen::Finish() {
  Master::isLockBack = false;
  ChooseAndSave();
  isOverOCapsult = true;
}

// Runs at each completion of the item effect. Once Finish has run it shows objReward; otherwise
// indexOpen already names the next cell, so the effect moves there and replays.
void ManagerUIOpen::NextCell() {
  if (isOverOCapsult) {
    SetActive(objReward, true);
    return;
  }
  PlaceEffect(indexOpen);
  Play(skeletonOpenItem, "animation");
}

// Picks the records to write from the item types: 0 marks the character list, 4 the user data, any
// other type the map. Types 0, 2 and 4 together write all three; two items of type 0 write just
// the character list.
void ManagerUIOpen::ChooseAndSave() {
  const std::vector<ListCapsult>& rewards = Rewards();
  // Every granted item counts, shown or not.
  for (const ListCapsult& item : rewards) {
    const int kind = item.typeClassObject;
    if (kind == 0) isSaveListCharacter = true;
    else if (kind == 4) isSaveDataUser = true;
    else isSaveMap = true;
  }
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  if (isSaveListCharacter) db->SaveListCharacter();
  if (isSaveDataUser) db->SaveDataUser(true);
  if (isSaveMap) db->SaveDataMap();
}

void ManagerUIOpen::Close() {
  for (const Handle<SkeletonAnimation>* s : {&skeletonGachaOpen, &skeletonTable, &skeletonHeader, &skeletonOpenItem})
    Show(*s, false);
  SetActive(objReward, false);
  Opacity(cgThis, 0, false);
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  // Set before SaveAllData so that the finished stage is part of what is written.
  // ShopController::StartPurchase turns purchases away below this stage.
  db->userData.IndexProgressTutorial = kStageFinished;
  db->SaveAllData();
}

}  // namespace game
