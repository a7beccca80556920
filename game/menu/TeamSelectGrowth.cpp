// TeamSelectManager: level-up with experience items, promotion, sale and repair of the shown mecha.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/PromoteItem.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/menu/TeamSelectParts.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

using namespace TeamSelectParts;

namespace {
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Takes a pointer to member, so the clip is read after the controller is known to exist.
void Play(AudioClip SoundController::*clip) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->*clip);
}

void Tint(const Handle<Image>& image, bool white) {
  if (Image* i = image.Get()) i->color = white ? Color::White() : kGrey;
}

void Portrait(const Handle<Image>& image, int typeMecha) {
  if (Master::instance) ListViews::SetSprite(image, Master::instance->sprCharacters, typeMecha);
}


// Reports a click to the tutorial, and does nothing outside the learn-team stage or without a
// tutorial object.
template <typename Hook>
void AtLearnTeam(Hook hook) {
  if (Stage() != TeamSelectManager::kStageLearnTeam) return;
  if (TutorialMainScene* tutorial = TutorialMainScene::THIS.Get()) hook(*tutorial);
}

// "{old}><color=green>{new}" after a prefix: the comparison lines of the popups.
std::string Compare(const std::string& prefix, int now, int next) {
  // Compare("LV:", 4, 6) gives "LV:4><color=green>6": the first > is plain text between the two
  // numbers, the second closes the tag.
  return prefix + std::to_string(now) + "><color=green>" + std::to_string(next);
}

std::string ExpReceive(float total) {
  return "+ " + Number(total) + " EXP \n CONFIRM";
}
}  // namespace

void TeamSelectManager::PlayEffect(const char* animation) {
  if (SkeletonAnimation* effect = skeletonEffect.Get()) {
    effect->gameObject().SetActive(true);
    effect->state().SetAnimation(0, animation, false);
  }
}

// Shared by promotion and sale. It neither saves nor picks a new lead: callers compare
// numberCharacterUse before and after, call ReturnIndexSelectedFirst if it fell, and save. Don't
// use a pointer into the roster taken before this call.
void TeamSelectManager::LeaveRoster(int objectId) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  auto& roster = db->characterManager.listCharacterTeam;
  auto at = std::find_if(roster.begin(), roster.end(), [objectId](const ElementCharacter& m) { return m.ObjectId == objectId; });
  if (at == roster.end()) return;
  // Read before the erase, which invalidates the iterator.
  const int slot = at->IndexOfChooseManager;
  // Raised while the record is still in the roster, so a listener can look it up by its id.
  OnDissmiss.Raise(objectId);
  roster.erase(at);  // its chips go with it
  // -1 means it sat in no team slot, so the slot list, the count and the lead stay as they are.
  if (slot == -1) return;
  LeaveSlotList(slot);
  --numberCharacterUse;
  Highlight(slot, false);
  // With no lead set, the next ShowInformationCharacterUsingChoosed treats its slot as a first
  // choice.
  if (slot == indexSelectedFirt) indexSelectedFirt = -1;
}

// ---- Level-up ----

void TeamSelectManager::ClickLevelUp() {
  ClickSound();
  AtLearnTeam([](TutorialMainScene& t) { t.ClickLevelUp(); });
  const ElementCharacter* mecha = Shown();
  if (!mecha) return;
  // The level cap grows with the stars: if kLevelsPerStar were 10, a mecha with 2 stars would stop
  // at level 20 until it is promoted.
  if (mecha->Level >= mecha->Star * kLevelsPerStar) {
    Toast("Level max.");
    return;
  }
  Master::PushStack(cgLevelUp.Get(), ClassStack::kPopup);
  SetupInforLevelUp();
  // ConfirmUpgradeLevel needs this flag and clears it, so a second tap on the confirm button
  // spends nothing.
  levelUpArmed_ = true;
}

void TeamSelectManager::ShowItemCounts(int kind) {
  SetText(txtNumberUsing[kind], std::to_string(numberUsing[kind]));
  SetText(txtNumberHave[kind], std::to_string(numberHave[kind]));
}

// Starts a new plan for the popup. numberHave and numberUsing are working copies that AddMoreExp
// and SubExp move items between; the user record keeps its counts until ConfirmUpgradeLevel. The
// old stats are fixed here as the left side of the comparison lines.
void TeamSelectManager::SetupInforLevelUp() {
  const ElementCharacter* mecha = Shown();
  if (!mecha || !data) return;
  numberUsing = {};
  numberHave = {};
  Portrait(imgCharacterLvUp, data->TypeMecha);
  oldLevel = currentLevelReceive = mecha->Level;
  currenExp = currentExpSave = mecha->CurrentExp;
  totalExpReceive = 0;
  for (int star = 0; star < kStarMarks; ++star) SetActive(objStarsLvUp[star], star < mecha->Star);
  const std::vector<int>& owned = Master::DataBase->userData.ObjLevelUpHave;
  for (int kind = 0; kind < kItemKinds; ++kind) {
    // An older record may list fewer kinds; a missing or negative count is taken as 0.
    numberHave[kind] = kind < static_cast<int>(owned.size()) ? std::max(0, owned[kind]) : 0;
    ShowItemCounts(kind);
    Tint(imgItemHave[kind], numberHave[kind] > 0);
    SetActive(objDotItemHave[kind], numberHave[kind] > 0);
    Tint(imgItemUsing[kind], false);
  }
  SetText(txtExpReceive, ExpReceive(0));
  // Stays off until AddMoreExp has put the first item into the plan.
  Enable(btnConfirmLvUp, false);
  // The last argument of StatOf picks the figure: 1 is maximum health, 2 stamina, 3 attack and 4
  // the experience needed for the next level.
  const int need = StatOf(*data, mecha->Star, mecha->Level, 4);
  SetText(txtExpLvUp, Number(mecha->CurrentExp) + "/" + std::to_string(need));
  // CurrentExp is a float, so this is no integer division; a need of 0 shows a full bar instead of
  // dividing by it.
  if (Image* bar = imgExpLvUp.Get()) bar->fillAmount = need > 0 ? mecha->CurrentExp / need : 1;
  oldHp = StatOf(*data, mecha->Star, mecha->Level, 1);
  oldAtk = StatOf(*data, mecha->Star, mecha->Level, 3);
  oldSta = StatOf(*data, mecha->Star, mecha->Level, 2);
  SetText(txtLvCompare, Compare("LV:", mecha->Level, mecha->Level));
  SetText(txtHpCompare, Compare("<sprite=4>", oldHp, oldHp));
  SetText(txtAtkCompare, Compare("<sprite=3>", oldAtk, oldAtk));
  SetText(txtStaCompare, Compare("<sprite=5>", oldSta, oldSta));
}

// Moves one item from the owned side to the planned side and recomputes the preview.
void TeamSelectManager::AddMoreExp(int kind) {
  ClickSound();
  AtLearnTeam([](TutorialMainScene& t) { t.ClickMaxExp(); });
  const ElementCharacter* mecha = Shown();
  if (!mecha || kind < 0 || kind >= kItemKinds) return;
  // Once the planned level is at the cap no more items are accepted. The item that reaches the cap
  // may still overshoot it, and its surplus is dropped in ShowInforLevelUp.
  if (numberHave[kind] < 1 || currentLevelReceive >= mecha->Star * kLevelsPerStar) return;
  if (--numberHave[kind] == 0) {
    Tint(imgItemHave[kind], false);
    SetActive(objDotItemHave[kind], false);
  }
  ++numberUsing[kind];
  Tint(imgItemUsing[kind], true);
  Enable(btnConfirmLvUp, true);
  ShowItemCounts(kind);
  totalExpReceive += static_cast<float>(expOfType[kind]);
  ShowInforLevelUp();
}

// The reverse of AddMoreExp. It needs no cap check, because taking an item back can't raise the
// planned level.
void TeamSelectManager::SubExp(int kind) {
  ClickSound();
  if (kind < 0 || kind >= kItemKinds || numberUsing[kind] < 1) return;
  // Tested before the count goes up: 0 here means the icon is grey and its dot hidden.
  if (numberHave[kind] == 0) {
    Tint(imgItemHave[kind], true);
    SetActive(objDotItemHave[kind], true);
  }
  ++numberHave[kind];
  if (--numberUsing[kind] == 0) Tint(imgItemUsing[kind], false);
  ShowItemCounts(kind);
  totalExpReceive -= static_cast<float>(expOfType[kind]);
  ShowInforLevelUp();
}

// Recomputes the plan from the stored level and experience plus totalExpReceive, not from the last
// preview, so added and removed items are handled alike. The results, currentLevelReceive and
// currentExpSave, are what ConfirmUpgradeLevel writes.
void TeamSelectManager::ShowInforLevelUp() {
  const ElementCharacter* mecha = Shown();
  if (!mecha || !data) return;
  oldLevel = currentLevelReceive = mecha->Level;
  currenExp = mecha->CurrentExp;
  SetText(txtExpReceive, ExpReceive(totalExpReceive));
  const int cap = mecha->Star * kLevelsPerStar;
  float exp = totalExpReceive + mecha->CurrentExp;
  int level = mecha->Level;
  int need = StatOf(*data, mecha->Star, level, 4);
  // Pays for one level at a time. At level 3 with 270 experience in all and needs of 100, 120 and
  // 140, it pays 100 and 120 and stops at level 5 with 50 left, as 50 is below 140. The cap bounds
  // the loop even where a need is 0.
  while (level < cap && exp >= need) {
    exp -= static_cast<float>(need);
    ++level;
    need = StatOf(*data, mecha->Star, level, 4);
    if (level == cap) {
      // What lies beyond the cap is lost.
      currentLevelReceive = level;
      // Stored as exactly the need, so experience over need is 1 and reads as a full bar.
      // PromoteConfirm sets it back to 0.
      currentExpSave = static_cast<float>(need);
      SetText(txtLvCompare, "LV:<color=green>" + std::to_string(cap));
      if (Image* bar = imgExpLvUp.Get()) bar->fillAmount = 1;
      SetText(txtExpLvUp, "MAX LEVEL");
      return;
    }
  }
  currentLevelReceive = level;
  currentExpSave = exp;
  SetText(txtExpLvUp, Number(exp) + "/" + std::to_string(need));
  if (Image* bar = imgExpLvUp.Get()) bar->fillAmount = need > 0 ? exp / need : 1;
  SetText(txtLvCompare, Compare("LV:", oldLevel, level));
  SetText(txtHpCompare, Compare("<sprite=4>", oldHp, StatOf(*data, mecha->Star, level, 1)));
  SetText(txtAtkCompare, Compare("<sprite=3>", oldAtk, StatOf(*data, mecha->Star, level, 3)));
  SetText(txtStaCompare, Compare("<sprite=5>", oldSta, StatOf(*data, mecha->Star, level, 2)));
}

// Turns the plan into the record: items are taken, then level, experience and health are set, then
// the screen and the saves follow. The popup's preview must be up to date, since its figures are
// written as they stand.
void TeamSelectManager::ConfirmUpgradeLevel() {
  ClickSound();
  AtLearnTeam([](TutorialMainScene& t) { t.ClickConfirmUpgrade(); });
  // When every planned item was taken back the total is 0 and nothing is confirmed.
  if (totalExpReceive <= 0 || !levelUpArmed_) return;
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* mecha = Shown();
  if (!mecha || !data) return;
  levelUpArmed_ = false;
  std::vector<int>& owned = db->userData.ObjLevelUpHave;
  if (owned.size() < static_cast<std::size_t>(kItemKinds)) owned.resize(kItemKinds, 0);  // an older record
  // With 5 owned and 2 planned, 3 remain; the lower bound keeps the stored count from going
  // negative.
  for (int kind = 0; kind < kItemKinds; ++kind) owned[kind] = std::max(0, owned[kind] - numberUsing[kind]);
  // The redraw further down finds the mecha by its id.
  const int objectId = mecha->ObjectId;
  const bool levelChanged = currentLevelReceive != mecha->Level;
  mecha->Level = currentLevelReceive;
  mecha->CurrentExp = currentExpSave;
  // A gained level heals fully, to the maximum of the new level. Experience without a new level
  // leaves the damage in place.
  if (levelChanged) mecha->CurrentHealth = static_cast<float>(StatOf(*data, mecha->Star, mecha->Level, 1));
  totalExpReceive = 0;
  numberUsing = {};
  // Clearing the lead first sends the call through its branch for a first choice, which highlights
  // the slot and stores it again. The false leaves saving the roster to the end of this method.
  if (mecha->IndexOfChooseManager != -1 && mecha->IndexOfChooseManager == indexSelectedFirt) {
    indexSelectedFirt = -1;
    ShowInformationCharacterUsingChoosed(mecha->IndexOfChooseManager, false);
  }
  Master::BackClick(false);
  if (levelChanged) {
    oldLevel = currentLevelReceive;
    Play(&SoundController::upgradeAudio);
    PlayEffect("Lvup");
  }
  ChangeUI();
  Master::ChangeTeam();
  SetupUiCharacterInUnit(objectId);
  // The items and the level go out together, in this order, on the one save queue.
  db->SaveDataUser(true);
  db->SaveListCharacter();
}

void TeamSelectManager::CloseLeveUpPanel() {
  ClickSound();
  // The plan needs no clearing: nothing of it was stored, and the next opening starts from zero.
  levelUpArmed_ = false;
  Master::BackClick(false);
}

// ---- Promotion ----

void TeamSelectManager::ClickPromote() {
  ClickSound();
  const ElementCharacter* mecha = Shown();
  if (!mecha || !data) return;
  // Promotion needs the level cap of the present stars and a star count below kMaxStar. If both
  // conditions fail, the message about the full character wins.
  const int cap = mecha->Star * kLevelsPerStar;
  if (mecha->Level < cap || mecha->Star >= kMaxStar) {
    Toast(mecha->Star >= kMaxStar ? "The character full" : "Condition:Max level character " + std::to_string(cap));
    return;
  }
  const int star = mecha->Star, level = mecha->Level;
  SetText(txtAtkPromote, Compare("<sprite=3>", StatOf(*data, star, level, 3), StatOf(*data, star + 1, level, 3)));
  SetText(txtStaPromote, Compare("<sprite=5>", StatOf(*data, star, level, 2), StatOf(*data, star + 1, level, 2)));
  SetText(txtHpPromote, Compare("<sprite=4>", StatOf(*data, star, level, 1), StatOf(*data, star + 1, level, 1)));
  Master::PushStack(cgroupPromote.Get(), ClassStack::kPopup);
  // The rows of the last opening go first, along with the ids chosen from them; SetUpInforPromote
  // builds a new list.
  for (const Handle<GameObject>& row : listObjectChoosed)
    if (GameObject* r = row.Get()) engine().Destroy(*r);
  listObjectChoosed.clear();
  listIdObjectChoosed.clear();
  SetUpInforPromote();
  // Set after the popup is filled; PromoteConfirm clears it once the choice has passed its checks.
  promoteArmed_ = true;
}

// Fills the popup for the shown mecha and lists what it can consume. starPromote does double duty:
// it is the present star count and also the number of other mechas the promotion costs.
void TeamSelectManager::SetUpInforPromote() {
  const ElementCharacter* mecha = Shown();
  DatabaseManager* db = Master::DataBase.Get();
  if (!mecha || !data) return;
  typeCharacterPromote = data->TypeMecha;
  Portrait(imgCharacterPromote, typeCharacterPromote);
  SetText(txtNamePromote, data->PlayerName);
  SetText(txtLevelPromote, "lv." + std::to_string(mecha->Level));
  const int max = StatOf(*data, mecha->Star, mecha->Level, 1);
  SetText(txtHealthPromote, Number(mecha->CurrentHealth) + "/" + std::to_string(max));
  if (Image* bar = imgHealthPromote.Get()) bar->fillAmount = max > 0 ? mecha->CurrentHealth / max : 0;
  starPromote = mecha->Star;
  for (int star = 0; star < kStarMarks; ++star)
    if (Image* mark = imgStarsPromote[star].Get()) mark->sprite = star < mecha->Star ? sprStarUnlock : sprStarLock;
  // The marker sits on the star to be gained: with 2 stars that is index 2, the third mark. The
  // bound keeps the index inside the array at full stars.
  if (GameObject* marker = objStarPromote.Get())
    if (Image* next = imgStarsPromote[std::min(mecha->Star, kStarMarks - 1)].Get())
      marker->transform().SetPosition(next->transform().position());
  // As many marks are open as mechas are required: at 2 stars the first two accept a mecha and the
  // rest look locked.
  for (int mark = 0; mark < kRequireMarks; ++mark) {
    if (Image* require = imgRequirePromote[mark].Get()) require->sprite = mark < starPromote ? sprAddRequire : sprLockRequire;
    if (Image* chosen = objCharacterSelectedPromote[mark].Get()) chosen->gameObject().SetActive(false);
  }
  Enable(btnPromote, false);
  GameObject* content = contentPromote.Get();
  if (!content) return;
  for (const ElementCharacter& other : db->characterManager.listCharacterTeam) {
    // Candidates share the kind and the star count. Members of the team are listed too, which is
    // why PromoteConfirm may have to find a new lead.
    if (other.PlayerID != mecha->PlayerID || other.Star != starPromote || other.ObjectId == mecha->ObjectId) continue;
    GameObject* row = engine().Instantiate(PromoteItem::kTemplate, &content->transform());
    PromoteItem* item = row ? row->GetComponent<PromoteItem>() : nullptr;
    if (!item) {
      Log::Error("team: no promotion row template");
      return;
    }
    item->Fill(other);
    listObjectChoosed.emplace_back(row);
  }
}

// Choices fill the marks from the left, so the present count is also the index of the next free
// mark. The button opens when the number reaches starPromote.
void TeamSelectManager::AddItemPromote(int objectId) {
  const int count = static_cast<int>(listIdObjectChoosed.size());
  if (count >= starPromote || count >= kRequireMarks) return;
  if (Image* mark = objCharacterSelectedPromote[count].Get()) {
    mark->gameObject().SetActive(true);
    Portrait(mark, typeCharacterPromote);
  }
  listIdObjectChoosed.push_back(objectId);
  if (static_cast<int>(listIdObjectChoosed.size()) == starPromote) Enable(btnPromote, true);
}

void TeamSelectManager::RemoveItemPromote(int objectId) {
  auto at = std::find(listIdObjectChoosed.begin(), listIdObjectChoosed.end(), objectId);
  if (at == listIdObjectChoosed.end()) return;
  // All lit marks show the same portrait, so the last one goes dark whichever mecha was removed:
  // with three chosen, dropping the first turns off the third. The size must be read before the
  // erase.
  if (Image* mark = objCharacterSelectedPromote[listIdObjectChoosed.size() - 1].Get()) mark->gameObject().SetActive(false);
  listIdObjectChoosed.erase(at);
  Enable(btnPromote, false);
}

void TeamSelectManager::ClickReqirePromote(int index) {
  ClickSound();
  // Just the open marks explain themselves; a locked one stays silent.
  if (index < starPromote)
    Toast("Request character have <color=red>" + std::to_string(starPromote) + "</color> stars of the same type");
}

// Consumes the chosen mechas and raises the shown one by a star and a level. All checks come
// before the first change, so a refused promotion leaves the roster untouched.
void TeamSelectManager::PromoteConfirm() {
  ClickSound();
  Enable(btnPromote, false);
  DatabaseManager* db = Master::DataBase.Get();
  const ElementCharacter* mecha = Shown();
  if (!promoteArmed_ || !mecha || !data) return;
  // Exactly starPromote others of its kind and stars, each still owned.
  const int promotedId = mecha->ObjectId;
  bool fit = static_cast<int>(listIdObjectChoosed.size()) == starPromote && mecha->Star == starPromote;
  for (int id : listIdObjectChoosed) {
    // Looked up again by id, because a mecha may have left the roster or changed its stars since
    // it was chosen.
    const ElementCharacter* other = db->GetCharacterWithObjectID(id);
    fit = fit && other && id != promotedId && other->PlayerID == mecha->PlayerID && other->Star == starPromote;
  }
  if (!fit) {
    Log::Error("team: the promotion of ", promotedId, " lacks its ", starPromote, " mechas; nothing changes");
    return;
  }
  promoteArmed_ = false;
  // A lower count afterwards means that at least one consumed mecha was a team member, and the
  // lead may have been among them.
  const int before = numberCharacterUse;
  for (int id : listIdObjectChoosed) LeaveRoster(id);
  listIdObjectChoosed.clear();
  if (numberCharacterUse != before) ReturnIndexSelectedFirst();
  // Fetched anew because the erasures may have moved the records; the earlier pointer must not be
  // used past them.
  ElementCharacter* promoted = db->GetCharacterWithObjectID(promotedId);
  // Uses the star count before the increase as the index: going from 2 to 3 stars lights index 2.
  SetActive(imgStars[std::min(promoted->Star, kStarMarks - 1)], true);
  promoted->CurrentExp = 0;
  promoted->Star += 1;
  // If kLevelsPerStar were 10, a mecha at 2 stars and level 20 would become 3 stars and level 21,
  // with a new cap of 30.
  promoted->Level += 1;
  promoted->CurrentHealth = static_cast<float>(StatOf(*data, promoted->Star, promoted->Level, 1));
  ChangeUI();
  Master::ChangeTeam();
  SetupUiCharacterInUnit(promotedId);
  // AddChipItem accepts slots below the star count, so the new star can open a chip slot.
  if (const ElementCharacter* shown = Shown()) ShowChipSlots(*shown);
  // Sorted before the save, so the stored order is the shown one. Sorting may move records, so the
  // promoted pointer is not used after it.
  SortRoster();
  db->SaveListCharacter();
  Master::BackClick(false);
  Play(&SoundController::starUpgradeAudio);
  PlayEffect("Rankup");
  CheckNotification();
}

// ---- Sale ----

void TeamSelectManager::ClickDismiss() {
  ClickSound();
  const ElementCharacter* mecha = Shown();
  if (!mecha) return;
  Master::PushStack(cgroupDismiss.Get(), ClassStack::kPopup);
  // The price stays while the same mecha is shown; another mecha draws a new one.
  if (mecha->ObjectId != oldDismissClicked) SetUpInforDismiss();
  // DismissCharacterToChip needs this and clears it, so one opening of the popup pays for one sale
  // at most.
  saleArmed_ = true;
}

void TeamSelectManager::SetUpInforDismiss() {
  const ElementCharacter* mecha = Shown();
  if (!mecha || !data) return;
  // Remembering the id is what keeps the price on reopening; ClickDismiss compares against it.
  oldDismissClicked = mecha->ObjectId;
  SetText(txtNameDismiss, data->PlayerName);
  SetText(txtLevelDismiss, std::to_string(mecha->Level));
  SetText(txtMaxDismiss, "MAX: " + std::to_string(StatOf(*data, mecha->Star, mecha->Level, 1)));
  SetText(txtStaDismiss, "STA: " + Number(data->STA));
  SetText(txtAtkDismiss, "ATK: " + Number(data->Damage));
  // Both ends are included: a bound of 100 would give prices from 0 to 99.
  sellCharacter = std::uniform_int_distribution<int>(0, kSalePriceBound - 1)(random);
  SetText(txtPriceDismiss, std::to_string(sellCharacter) + "<sprite=1>");
  for (int star = 0; star < kStarMarks; ++star) SetActive(objStarsDismiss[star], star < mecha->Star);
  Portrait(imgCharacterDismiss, data->TypeMecha);
}

void TeamSelectManager::DismissCharacterToChip() {
  ClickSound();
  DatabaseManager* db = Master::DataBase.Get();
  const ElementCharacter* mecha = Shown();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  if (!saleArmed_ || !db || !mecha) return;
  // The roster must keep at least one mecha, whether or not it is in the team.
  if (db->characterManager.listCharacterTeam.size() < 2) {
    Toast("You only have one character!");
    return;
  }
  // Checked before the removal, so that no mecha is given away unpaid.
  if (!wallet) {
    Log::Error("team: no wallet to pay the sale of ", mecha->ObjectId, "; nothing sold");
    return;
  }
  saleArmed_ = false;
  // Tells afterwards whether the sold mecha was in the team; if so, a new lead is sought.
  const int before = numberCharacterUse;
  LeaveRoster(mecha->ObjectId);
  wallet->IncreaseGold(sellCharacter, false, nullptr);  // stores "user.Coins"
  if (numberCharacterUse != before) ReturnIndexSelectedFirst();
  db->SaveListCharacter();
  Master::ChangeTeam();
  // Two steps back: out of the sale popup, then out of the view below it that showed the sold
  // mecha.
  Master::BackClick(false);
  Master::BackClick(false);
  // The shown mecha is gone from the roster, so the selection and its table entry are dropped with
  // it.
  character.reset();
  data = nullptr;
}

// ---- Repair ----

void TeamSelectManager::PopUpFullHealth() {
  ClickSound();
  const ElementCharacter* mecha = Shown();
  if (!mecha || !data) return;
  // Kept in a member because ConfirmFullHealth sets the health to this very figure.
  maxHealth = StatOf(*data, mecha->Star, mecha->Level, 1);
  if (mecha->CurrentHealth >= static_cast<float>(maxHealth)) {
    Toast("The character is full of blood.");
    return;
  }
  const float max = static_cast<float>(maxHealth);
  // The price follows the missing share of health. At 50 of 200 the share is 0.75; if a full
  // repair cost 20 gems, this one would cost 15. Fractions are cut, so slight damage can cost 0.
  numberGemsSpeedUp = Stage() == kFreeRepairStage
                          ? 0
                          : static_cast<int>(std::trunc((max - mecha->CurrentHealth) / max * kRepairGemsForAll));
  SetText(txtRepairQuestion, "Do you want to spend " + std::to_string(numberGemsSpeedUp) + " Crytokens?");
  SetText(txtRepairPrice, std::to_string(numberGemsSpeedUp) + "<sprite=0>");
  Master::PushStack(cgRegenFullHealth.Get(), ClassStack::kPopup);
  repairArmed_ = true;
}

void TeamSelectManager::ConfirmFullHealth() {
  ClickSound();
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* mecha = Shown();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  if (!repairArmed_ || !db || !mecha || !wallet) return;
  // The wallet decides: the health changes only when the gems were taken.
  if (db->userData.Gems < numberGemsSpeedUp || (numberGemsSpeedUp > 0 && !wallet->DecreaseGem(numberGemsSpeedUp))) {
    // A refusal disarms too; another try has to go through PopUpFullHealth, which works out the
    // price again.
    repairArmed_ = false;
    wallet->NotEnoughResource();
    return;
  }
  repairArmed_ = false;
  mecha->CurrentHealth = static_cast<float>(maxHealth);
  // Health can be the sort key, so the order is renewed before it is stored. The mecha pointer is
  // not used past this point.
  SortRoster();
  db->SaveListCharacter();  // with the gems, on the same queue
  Master::BackClick(false);
  ClickStatusPanel();
  ChangeUI();
  Master::ChangeTeam();
  SetText(txtHp, std::to_string(maxHealth) + "/" + std::to_string(maxHealth));
  if (Image* bar = imgSliderHealth2.Get()) bar->fillAmount = 1;
  Play(&SoundController::speedHealthAudio);
  PlayEffect("Fullheath");
  CheckNotification();
}

}  // namespace game
