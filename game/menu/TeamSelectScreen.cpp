// TeamSelectManager: the roster screen's cards, lead display, sorting, tabs, catalogue and hand.
#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/DragHandeler.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/MechaFigure.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/menu/TeamSelectParts.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

using namespace TeamSelectParts;

namespace {
// Rebuilds the roster screen from the saved roster and keeps its display in step with the player's
// choices. InitUI returns old cards to the pool, deals one card to each mecha's list or slot
// place, then settles the lead and sorts. ShowLead and CreateNotHaveCharacter are the two states
// of the lead display. The toggles write the sort choice into the database, and the catalogue
// steps through kinds 1 to 6 without reading the roster. During a drag, the colour methods switch
// pointer catching off and on again, so each Red call needs its Normal call afterwards.
constexpr int kLastKind = 6;

// With catching off, the pointer passes through the card to what lies behind it. A card without a
// CanvasGroup is left as it is.
void CatchPointer(GameObject& card, bool on) {
  if (CanvasGroup* group = card.GetComponent<CanvasGroup>()) group->blocksRaycasts = on;
}

}  // namespace

// The stat number picks the base value and also goes on to the formula. Anything other than 1, 2
// or 3 takes the experience base.
int TeamSelectManager::StatOf(const PlayerData& kind, int star, int level, int stat) {
  const float base = stat == 1 ? kind.Health : stat == 2 ? kind.STA : stat == 3 ? kind.Damage : kind.Exp;
  return Master::GetDataMecha(kind, star, level, stat, base);
}

bool TeamSelectManager::ShowsExperience(const PlayerData& kind, const ElementCharacter& mecha) {
  // The health formula with the experience base at the cap, as the screens have always read it.
  const int cap = mecha.Star * kLevelsPerStar;
  // Both tests must hold. A mecha with 2 stars has its cap at level 20, so at level 20 it shows
  // "MAX" whatever its experience.
  return mecha.Level < cap && mecha.CurrentExp < Master::GetDataMecha(kind, mecha.Star, cap, 1, kind.Exp);
}

// Gives -1 when no tutorial object exists, so a caller can compare steps without a null check.
int TeamSelectManager::TutorialStep() const {
  const TutorialMainScene* tutorial = TutorialMainScene::THIS.Get();
  return tutorial ? tutorial->step : -1;
}

// A full rebuild that can be run again at any time; without a database it leaves the screen
// untouched.
void TeamSelectManager::InitUI() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  // The cards of an earlier build go back first, so that no mecha shows twice.
  Master::DisableItemCharacter();
  // The team fields start from nothing here because the loop below counts every seated mecha
  // afresh.
  indexSelectedFirt = db->userData.IndexSelectedTeamManager;
  numberCharacterUse = 0;
  listIndexCharacterTeam.clear();
  for (int slot = 0; slot < kSlotCount; ++slot) Highlight(slot, false);

  auto& roster = db->characterManager.listCharacterTeam;
  std::set<int> ids;
  int highest = 0;
  // The highest id is found before the main pass, so a replacement id cannot clash with a mecha
  // further down. With ids 3, 5, 3 the last one becomes 6.
  for (const ElementCharacter& mecha : roster) highest = std::max(highest, mecha.ObjectId);
  ObjectPooling* pool = Master::ObjectPoolingMaster.Get();
  for (ElementCharacter& mecha : roster) {
    // Every card and event names its mecha by ObjectId: a repeated one would move two mechas.
    if (!ids.insert(mecha.ObjectId).second) {
      Log::Error("team: two mechas hold ObjectId ", mecha.ObjectId, "; the second becomes ", highest + 1);
      // The loop holds a reference, so the new id is written into the roster itself and not just
      // onto the card.
      mecha.ObjectId = ++highest;
      ids.insert(mecha.ObjectId);
    }
    // A seated mecha is counted before its card is fetched, so it still belongs to the team when
    // the pool has no card for it. After a rebuild the slots are listed in roster order.
    const int slot = mecha.IndexOfChooseManager;
    if (slot != -1) {
      listIndexCharacterTeam.push_back(slot);
      ++numberCharacterUse;
    }
    GameObject* card = pool ? pool->GetPooledObject(ObjTag::itemCharacter) : nullptr;
    DragHandeler* handler = card ? card->GetComponent<DragHandeler>() : nullptr;
    // Slot -1 means the list. A slot of 3 or more has no parent, so its mecha is logged and
    // skipped.
    GameObject* parent = slot == -1 ? parrentScroll.Get() : slot < kSlotCount ? parrentSlotImgs[slot].Get() : nullptr;
    if (!handler || !parent) {
      Log::Error("team: no card or place for mecha ", mecha.ObjectId, " (slot ", slot, ")");
      continue;
    }
    handler->SetUIObject(mecha);
    if (slot == -1)
      handler->PutInList(-1);
    else
      handler->PutInSlot(*parent);
    if (Button* button = handler->obj.Get() ? handler->obj.Get()->GetComponent<Button>() : nullptr) {
      // Cards are pooled and reused. Without this, a tap would also open the mecha that the card
      // showed before.
      button->onClick.RemoveAllListeners();
      // The id is captured by value, because a reference to the roster entry would name another
      // mecha once sorting moves the entries.
      button->onClick.AddListener(*card, [id = mecha.ObjectId] {
        if (TeamSelectManager* screen = THIS.Get()) screen->ListenerButtonUnit(id);
      });
    }
    // The card is switched on only after it is filled, placed and wired.
    card->SetActive(true);
  }

  if (numberCharacterUse > 0) {
    // The saved lead counts only if its slot is occupied. With slots 0 and 1 filled and a saved
    // lead of 2, the lead is dropped and the first listed slot is shown instead.
    const bool leadSeated =
        std::find(listIndexCharacterTeam.begin(), listIndexCharacterTeam.end(), indexSelectedFirt) !=
        listIndexCharacterTeam.end();
    if (!leadSeated) indexSelectedFirt = -1;
    ShowInformationCharacterUsingChoosed(leadSeated ? indexSelectedFirt : listIndexCharacterTeam.front(), false);
  } else {
    indexSelectedFirt = -1;
    // With nobody seated the saved lead is cleared too, so a later build does not start from a
    // stale slot.
    db->userData.IndexSelectedTeamManager = -1;
    CreateNotHaveCharacter();
  }
  // Sorting moves roster entries, so it waits until the loop that holds references to them has
  // ended.
  SortRoster();
}

// Fills the lead display from one mecha. If its definition is not found, the display keeps what it
// showed before.
void TeamSelectManager::ShowLead(const ElementCharacter& mecha) {
  const DatabaseManager* db = Master::DataBase.Get();
  const PlayerData* kind = db ? db->GetPlayerDataByID(mecha.PlayerID) : nullptr;
  if (!kind) {
    Log::Error("team: no mecha definition ", mecha.PlayerID, " for the lead");
    return;
  }
  // CreateNotHaveCharacter may have hidden the figure, so it is switched on again before it gets
  // its skin.
  HaveCharacter();
  if (SkeletonAnimation* figure = skeletonGraphicsTeamSelect.Get())
    MechaFigure::ChangeSkinsGraphics(*figure, kind->PlayerName);
  for (int star = 0; star < kStarMarks; ++star) SetActive(objStars[star], star < mecha.Star);
  SetText(txtNameTeam, kind->PlayerName);
  SetText(txtLevelTeam, "LV." + std::to_string(mecha.Level));
  // The bar starts full, which is what the "MAX" branch needs. A need of 0 also counts as full,
  // which avoids a division by zero.
  float fill = 1;
  if (ShowsExperience(*kind, mecha)) {
    const int need = StatOf(*kind, mecha.Star, mecha.Level, 4);
    SetText(txtExpTeam, ListViews::Number(mecha.CurrentExp) + "/" + std::to_string(need));
    fill = need > 0 ? mecha.CurrentExp / need : 1;
  } else {
    SetText(txtExpTeam, "MAX");
  }
  if (Image* bar = imgExpTeam.Get()) bar->fillAmount = fill;
  SetText(txtAtkTeam, "<sprite=3>" + std::to_string(StatOf(*kind, mecha.Star, mecha.Level, 3)));
  SetText(txtStaTeam, "<sprite=5>" + std::to_string(StatOf(*kind, mecha.Star, mecha.Level, 2)));
}

// Puts the lead display into its empty state. The lead is cleared on the screen only; InitUI
// clears the saved one itself.
void TeamSelectManager::CreateNotHaveCharacter() {
  if (SkeletonAnimation* figure = skeletonGraphicsTeamSelect.Get()) figure->gameObject().SetActive(false);
  indexSelectedFirt = -1;
  SetText(txtNameTeam, "NONE");
  SetText(txtLevelTeam, "LV:0");
  SetText(txtExpTeam, "");
  if (Image* bar = imgExpTeam.Get()) bar->fillAmount = 0;
  for (const Handle<GameObject>& star : objStars) SetActive(star, false);
  for (int slot = 0; slot < kSlotCount; ++slot) Highlight(slot, false);
  SetText(txtAtkTeam, "<sprite=4>0");
  SetText(txtStaTeam, "<sprite=8>0");
}

// Undoes only the hiding of the figure. The texts, stars and bar are refilled by ShowLead.
void TeamSelectManager::HaveCharacter() {
  if (SkeletonAnimation* figure = skeletonGraphicsTeamSelect.Get()) figure->gameObject().SetActive(true);
}

// ---- Sorting ----

void TeamSelectManager::BindToggles() {
  const DatabaseManager* db = Master::DataBase.Get();
  // A saved sort type outside 0 to 2 would index past the toggles, so it leaves them as they are.
  // The saved state is applied before the listeners are added and without notifying, so opening
  // the screen neither sorts nor clicks.
  if (db && db->characterManager.SortType >= 0 && db->characterManager.SortType < 3)
    if (Toggle* on = toggleGroupSortSetting[static_cast<std::size_t>(db->characterManager.SortType)].Get())
      on->SetIsOnWithoutNotify(true);
  // Only a saved direction of -1 selects "ToggleHigh"; any other value, or no database, selects
  // "ToggleLow".
  if (Toggle* direction = toggleGroupSortExtends[db && db->characterManager.IsHigh == -1 ? 0 : 1].Get())
    direction->SetIsOnWithoutNotify(true);
  for (const Handle<Toggle>& handle : toggleGroupSortSetting)
    if (Toggle* toggle = handle.Get())
      toggle->onValueChanged.AddListener(*this, [this, handle](bool) {
        if (Toggle* t = handle.Get()) ToggleValueChanged(*t);
      });
  for (const Handle<Toggle>& handle : toggleGroupSortExtends)
    if (Toggle* toggle = handle.Get())
      toggle->onValueChanged.AddListener(*this, [this, handle](bool) {
        if (Toggle* t = handle.Get()) ToggleValueExtend(*t);
      });
  for (int tab = 0; tab < static_cast<int>(toggleGroupTabs.size()); ++tab)
    if (Toggle* toggle = toggleGroupTabs[static_cast<std::size_t>(tab)].Get())
      toggle->onValueChanged.AddListener(*this, [this, tab](bool on) {
        if (on) ToggleTabChange(tab);
      });
}

void TeamSelectManager::ToggleValueChanged(Toggle& toggle) {
  ClickSound();
  // Ignores the toggle that is going off and a repeat of the last one handled, so one change of
  // choice sorts once.
  if (!toggle.isOn() || lastSortToggle_.Get() == &toggle) return;
  lastSortToggle_ = &toggle;
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  const std::string& name = toggle.gameObject().name();
  // The choice is made by the object's name, so renaming a toggle in the scene stops it from
  // sorting.
  if (name == "ToggleStar") {
    sortType = 0;
    db->SortByStar();
  } else if (name == "ToggleLevel") {
    sortType = 1;
    db->SortByLevel();
  } else if (name == "ToggleHealth") {
    sortType = 2;
    db->SortByHealth();
  }
}

void TeamSelectManager::ToggleValueExtend(Toggle& toggle) {
  ClickSound();
  if (lastExtendToggle_.Get() == &toggle || !toggle.isOn()) return;
  lastExtendToggle_ = &toggle;
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  const std::string& name = toggle.gameObject().name();
  if (name == "ToggleHigh")
    isHighSort = -1;
  else if (name == "ToggleLow")
    isHighSort = 1;
  else
    return;
  // The direction is stored with the roster, where BindToggles reads it back. An unknown toggle
  // name has already returned, so it cannot overwrite the stored value.
  db->characterManager.IsHigh = isHighSort;
  db->SortListCharacter(sortType, isHighSort);
}

// ---- Tabs and the catalogue ----

void TeamSelectManager::ToggleTabChange(int index) {
  ClickSound();
  const int stage = Stage();
  // At these two tutorial stages the groups stay as they are, though the click is still heard.
  if (stage == kStageLearnTeam || stage == kStageSwap) return;
  // Exactly one of the two groups is shown: index 0 gives the first, any other index the second.
  ShowGroup(cgHaveTab, index == 0);
  ShowGroup(cgAllTab, index != 0);
}

void TeamSelectManager::ClickCharacterHave(int kind) {
  ClickSound();
  idCharacterHave = kind;
  Master::PushStack(cgCharacterHave.Get(), ClassStack::kPage);
  // Both buttons are set on every opening, since the page may last have been left at either end of
  // the range.
  Enable(btnPrevHave, kind != 1);
  Enable(btnNextHave, kind != kLastKind);
  ShowInfor(kind);
}

void TeamSelectManager::NextCharacterHave() {
  ClickSound();
  if (idCharacterHave >= kLastKind) return;
  ++idCharacterHave;
  // Any step forward leaves a kind before it, so the way back opens. Going from 5 to 6 then closes
  // the way forward.
  Enable(btnPrevHave, true);
  ShowInfor(idCharacterHave);
  if (idCharacterHave == kLastKind) Enable(btnNextHave, false);
}

void TeamSelectManager::PrevCharacterHave() {
  ClickSound();
  if (idCharacterHave <= 1) return;
  --idCharacterHave;
  // The mirror of NextCharacterHave: going from 2 to 1 opens the way forward and closes the way
  // back.
  Enable(btnNextHave, true);
  ShowInfor(idCharacterHave);
  if (idCharacterHave == 1) Enable(btnPrevHave, false);
}

void TeamSelectManager::ShowInfor(int kind) {
  const DatabaseManager* db = Master::DataBase.Get();
  // Definitions are looked up by text id, so the kind number is converted. If none is found, the
  // page keeps its former contents.
  const PlayerData* definition = db ? db->GetPlayerDataByID(std::to_string(kind)) : nullptr;
  if (!definition) {
    Log::Error("team: no mecha definition ", kind, " for the catalogue");
    return;
  }
  // Five stars at ten levels each give a cap of 50, which is the catalogue level, so the page
  // shows a fully grown mecha.
  const int star = static_cast<int>(kCatalogueStars);
  SetText(txtNameHave, definition->PlayerName);
  SetText(txtLevelHave, "Lv." + std::to_string(kCatalogueLevel));
  SetText(txtHpHave, "<sprite=4> " + std::to_string(StatOf(*definition, star, kCatalogueLevel, 1)));
  SetText(txtAtkHave, "<sprite=3> " + std::to_string(StatOf(*definition, star, kCatalogueLevel, 3)));
  SetText(txtStaHave, "<sprite=5> " + std::to_string(StatOf(*definition, star, kCatalogueLevel, 2)));
  SetText(txtSkillNameHave, definition->skillName);
  SetText(txtSkillInforHave, definition->skillInfor);
  if (SkeletonAnimation* figure = skeletonHave.Get()) MechaFigure::ChangeSkinsGraphics(*figure, definition->PlayerName);
}

// ---- The pointing hand and the drag's colours ----

void TeamSelectManager::TestMoveHandCharacter(Transform& target) {
  GameObject* hand = objHand.Get();
  // A visible hand is already moving; a second call would put another endless tween on the same
  // transform.
  if (!hand || hand->activeSelf()) return;
  if (GameObject* from = start.Get()) hand->transform().SetPosition(from->transform().position());
  hand->SetActive(true);
  // The target's position is read once, so the hand does not follow a target that moves later. The
  // loop has no end of its own and runs until OnDragDelegate kills it.
  Tweens::Move(hand->transform(), target.position(), kHandSeconds).SetLoops(-1, LoopType::Restart);
}

void TeamSelectManager::OnDragDelegate(int objectId) {
  if (GameObject* hand = objHand.Get(); hand && hand->activeSelf()) {
    // The endless tween is killed before the hand is hidden, or it would go on moving the hidden
    // object.
    Tweens::Kill(hand->transform());
    hand->SetActive(false);
  }
  idCharacterDrag = objectId;
}

// Changes no colour: cards seated in the slots stop catching the pointer, so a drop can reach the
// slot behind them.
void TeamSelectManager::RedColorSlotImage() {
  for (const Handle<GameObject>& slot : parrentSlotImgs)
    if (GameObject* s = slot.Get())
      for (Transform* card : s->transform().children()) CatchPointer(card->gameObject(), false);
}

void TeamSelectManager::NormalColorSlotImage() {
  for (int slot = 0; slot < kSlotCount; ++slot) Highlight(slot, false);
  for (const Handle<GameObject>& slot : parrentSlotImgs)
    if (GameObject* s = slot.Get())
      for (Transform* card : s->transform().children()) CatchPointer(card->gameObject(), true);
  // The lead's highlight comes back last, because the loop above has just cleared all three.
  if (indexSelectedFirt != -1) Highlight(indexSelectedFirt, true);
}

void TeamSelectManager::RedColorScrollRectImage() {
  // One group on the content covers all the list's cards, so they need no visit one by one as the
  // slots do.
  if (CanvasGroup* content = cgContentCharacter.Get()) content->blocksRaycasts = false;
}

void TeamSelectManager::NormalColorScrollRectImage() {
  if (CanvasGroup* content = cgContentCharacter.Get()) content->blocksRaycasts = true;
}

// Searches the list, then the slots, then the card being dragged. Inactive children are passed
// over, since a pooled card may still carry the id of its former mecha.
GameObject* TeamSelectManager::CardOf(int objectId) const {
  auto find = [objectId](const Handle<GameObject>& parent) -> GameObject* {
    if (GameObject* p = parent.Get())
      for (Transform* child : p->transform().children())
        if (const DragHandeler* card = child->gameObject().GetComponent<DragHandeler>();
            card && card->objId == objectId && child->gameObject().activeSelf())
          return &child->gameObject();
    return nullptr;
  };
  if (GameObject* card = find(parrentScroll)) return card;
  for (const Handle<GameObject>& slot : parrentSlotImgs)
    if (GameObject* card = find(slot)) return card;
  // A card in mid-drag may hang under neither the list nor a slot, so it is checked separately.
  if (DragHandeler* dragged = DragHandeler::itemBeingDragged.Get(); dragged && dragged->objId == objectId)
    return &dragged->gameObject();
  return nullptr;
}

// Only active children with a DragHandeler count, so switched-off cards and decorations do not
// make the list look filled. A missing list counts as empty.
bool TeamSelectManager::ListIsEmpty() const {
  const GameObject* content = parrentScroll.Get();
  if (!content) return true;
  for (const Transform* child : content->transform().children())
    if (child->gameObject().activeSelf() && child->gameObject().GetComponent<DragHandeler>()) return false;
  return true;
}

}  // namespace game
