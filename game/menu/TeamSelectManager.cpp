/*
 * Keeps the player's team in order: who sits in which slot, who leads, and how damaged mechas
 * recover over time. A member's slot lives in its record as IndexOfChooseManager, with -1 for
 * none; the list of taken slots and numberCharacterUse mirror it and must change along with it.
 * The lead is held twice, in indexSelectedFirt for the screen and in the user record for storage,
 * and ShowInformationCharacterUsingChoosed brings the two together. Awake publishes the hooks,
 * then Start loads the lead and the sort order, counts the team and starts the regeneration loop,
 * which keeps rescheduling itself.
 */
#include "game/menu/TeamSelectManager.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/frame/PauseTimers.hpp"
#include "game/menu/TopPanelController.hpp"

namespace game {

namespace {
constexpr const char* kLeadPath = "user.IndexSelectedTeamManager";
// The sort order that a change of health can upset; CheckRegens compares against it.
constexpr int kSortByHealth = 2;
constexpr const char* kExperienceItems = "tables/experience_items";

// The experience one item of each kind gives; a missing or bad table gives none.
std::array<int, TeamSelectManager::kItemKinds> ReadExperienceItems() {
  // Starts as all zeros, so an early return means items that give nothing.
  std::array<int, TeamSelectManager::kItemKinds> exp{};
  const std::optional<std::string> text = Resources::LoadText(kExperienceItems);
  // The false turns parse exceptions off: bad text yields a discarded value, which is no object
  // and so fails the next test.
  const nlohmann::json table = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  const nlohmann::json* values = table.is_object() && table.contains("expOfType") ? &table["expOfType"] : nullptr;
  // A wrong number of entries rejects the whole table, since the kinds could be shifted; a single
  // bad entry below costs just its own kind.
  if (!values || !values->is_array() || values->size() != exp.size()) {
    Log::Error(kExperienceItems, ".json is missing or not ", exp.size(), " numbers; experience items give nothing");
    return exp;
  }
  for (std::size_t kind = 0; kind < exp.size(); ++kind)
    if ((*values)[kind].is_number_integer() && (*values)[kind].get<int>() >= 0) exp[kind] = (*values)[kind].get<int>();
    else Log::Error(kExperienceItems, ".json: item ", kind, " is not a whole number of at least 0");
  return exp;
}

void Toast(const char* text) {
  if (TopPanelController* bar = Master::m_TopPanelController.Get()) bar->ShowMessage(text);
}
}  // namespace

void TeamSelectManager::Awake() {
  THIS = this;
  expOfType = ReadExperienceItems();
  Handle<TeamSelectManager> self(this);
  // Wraps an action as a hook that holds a handle instead of a raw pointer, so a call after the
  // screen is gone does nothing harmful.
  auto with = [self](auto action) {
    return [self, action](auto... args) {
      if (TeamSelectManager* screen = self.Get()) return action(*screen, args...);
      // The operand of decltype is not evaluated, so the empty handle is not dereferenced. The
      // result is false for the hook that returns bool and nothing for the others.
      return decltype(action(*self.Get(), args...))();
    };
  };
  MenuHooks::checkIsHaveCharacter = with([](TeamSelectManager& s) { return s.CheckIsHaveCharacter(); });
  MenuHooks::showNotHaveCharacter = with([](TeamSelectManager& s) { s.ShowNotHaveCharacter(); });
  MenuHooks::callBackCollect = with([](TeamSelectManager& s, int id) { s.CallBackCollect(id); });
  MenuHooks::returnIndexSelectedFirst = with([](TeamSelectManager& s) { s.ReturnIndexSelectedFirst(); });
  MenuHooks::changeUI = with([](TeamSelectManager& s) { s.ChangeUI(); });
}

void TeamSelectManager::OnDestroy() {
  // Withdrawn just if it still points at this screen's timer; another screen may have registered
  // its own in the meantime.
  if (PauseTimers::timeRegen == &timeRegen) PauseTimers::timeRegen = nullptr;
  // If another screen has taken over THIS, the hooks belong to it and must stay.
  if (THIS.Get() != this) return;
  THIS.Reset();
  MenuHooks::checkIsHaveCharacter = nullptr;
  MenuHooks::showNotHaveCharacter = nullptr;
  MenuHooks::callBackCollect = nullptr;
  MenuHooks::returnIndexSelectedFirst = nullptr;
  MenuHooks::changeUI = nullptr;
}

void TeamSelectManager::Start() {
  THIS = this;
  // Hands out the address of a member, so it must not outlive this object; OnDestroy takes it
  // back.
  PauseTimers::timeRegen = &timeRegen;
  if (DatabaseManager* db = Master::DataBase.Get()) {
    indexSelectedFirt = db->userData.IndexSelectedTeamManager;
    sortType = db->characterManager.SortType;
    isHighSort = db->characterManager.IsHigh;
  }
  // Must come before CheckRegens, which can take a mecha out of the team and lower the count at
  // once if the timer is already full.
  CountTeam();
  BindToggles();
  CheckRegens();
}

// Rebuilds the slot list and the count from the roster, which is the source for both.
void TeamSelectManager::CountTeam() {
  numberCharacterUse = 0;
  listIndexCharacterTeam.clear();
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  for (const ElementCharacter& mecha : db->characterManager.listCharacterTeam) {
    if (mecha.IndexOfChooseManager == -1) continue;
    listIndexCharacterTeam.push_back(mecha.IndexOfChooseManager);
    ++numberCharacterUse;
  }
}

// Changes and saves the record alone; callers set indexSelectedFirt themselves.
void TeamSelectManager::SetLead(int slot) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  db->userData.IndexSelectedTeamManager = slot;
  db->SaveElementUserData(kLeadPath, std::to_string(slot));
}

void TeamSelectManager::Highlight(int slot, bool on) {
  // Also lets callers pass -1 for no lead.
  if (slot < 0 || slot >= kSlotCount) return;
  if (GameObject* mark = objHightLight[slot].Get()) mark->SetActive(on);
}

void TeamSelectManager::LeaveSlotList(int slot) {
  auto at = std::find(listIndexCharacterTeam.begin(), listIndexCharacterTeam.end(), slot);
  if (at != listIndexCharacterTeam.end()) listIndexCharacterTeam.erase(at);
}

void TeamSelectManager::SortRoster() {
  if (DatabaseManager* db = Master::DataBase.Get()) db->SortListCharacter(sortType, isHighSort);
}

// Makes sure the lead can be used and replaces a fallen one. The new lead is set in memory but not
// saved here.
bool TeamSelectManager::CheckIsHaveCharacter() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return false;
  // A reference into the user record, so the chained assignments below set the screen's lead and
  // the record's together.
  int& lead = db->userData.IndexSelectedTeamManager;
  const std::vector<ElementCharacter*> team = db->GetListCharacterUsing();
  if (team.empty()) {
    indexSelectedFirt = lead = -1;
    return false;
  }
  indexSelectedFirt = lead;
  const ElementCharacter* leader = db->GetCharacterUsing(lead);
  // A lead at exactly 0 still passes; only one below 0 is replaced.
  if (!leader || leader->CurrentHealth >= 0) return true;
  // The first member with health above 0 takes over, in the order the database lists the team.
  for (const ElementCharacter* mecha : team)
    if (mecha->CurrentHealth > 0) {
      indexSelectedFirt = lead = mecha->IndexOfChooseManager;
      return true;
    }
  indexSelectedFirt = lead = -1;
  return false;
}

// Finds a lead after members have left: the first one with at least 1 health. With none fit, the
// record's lead becomes -1.
void TeamSelectManager::ReturnIndexSelectedFirst() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  const std::vector<ElementCharacter*> team = db->GetListCharacterUsing();
  if (team.empty()) {
    db->userData.IndexSelectedTeamManager = -1;
    indexSelectedFirt = -1;
    NotHaveCharacter();
  } else {
    auto able = std::find_if(team.begin(), team.end(), [](const ElementCharacter* m) { return m->CurrentHealth >= 1; });
    if (able != team.end())
      ShowInformationCharacterUsingChoosed((*able)->IndexOfChooseManager, false);
    else
      db->userData.IndexSelectedTeamManager = -1;
  }
  db->SaveElementUserData(kLeadPath, std::to_string(db->userData.IndexSelectedTeamManager));
}

// Makes the mecha in this slot the lead on screen and in the record. The three cases are no lead
// so far, the same slot again, and a move from another slot; just the last one sets
// Master::isDataChanged. saveList also stores the roster, which callers need after changing a
// slot.
void TeamSelectManager::ShowInformationCharacterUsingChoosed(int slot, bool saveList) {
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* mecha = db ? db->GetCharacterUsing(slot) : nullptr;
  if (!mecha) return;  // nobody in that slot
  ShowLead(*mecha);
  if (indexSelectedFirt == -1) {
    indexSelectedFirt = slot;
    Highlight(slot, true);
    SetLead(slot);
  } else if (indexSelectedFirt == slot) {
    Highlight(slot, true);
    // The record may have dropped the lead meanwhile (a regeneration step); the shown lead is the lead.
    if (db->userData.IndexSelectedTeamManager != slot) SetLead(slot);
  } else {
    Master::isDataChanged = true;
    Highlight(slot, true);
    Highlight(indexSelectedFirt, false);
    indexSelectedFirt = slot;
    SetLead(slot);
  }
  if (saveList) db->SaveListCharacter();
  // Looked up again rather than trusting the pointer across the save; the health is then cut to
  // the maximum.
  mecha = db->GetCharacterUsing(slot);
  if (const std::optional<int> max = mecha ? db->MaxHealthOf(*mecha) : std::nullopt)
    mecha->CurrentHealth = std::min(mecha->CurrentHealth, static_cast<float>(*max));
}

void TeamSelectManager::ClickChooseCharacter(int slot) {
  if (slot != indexSelectedFirt) ShowInformationCharacterUsingChoosed(slot, false);
}

void TeamSelectManager::ChangeFirstPlayerUI(int slot) {
  if (indexSelectedFirt != -1) Highlight(indexSelectedFirt, false);
  // Set beforehand, so the call below finds the slot already leading: it redraws, and stores the
  // slot if the record differs.
  indexSelectedFirt = slot;
  ShowInformationCharacterUsingChoosed(slot, false);
}

// Puts the dragged mecha into an empty slot and makes it the lead. Dismiss handles a taken slot.
void TeamSelectManager::ShowDropCharacterIn(int slot) {
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* mecha = db ? db->GetCharacterWithObjectID(idCharacterDrag) : nullptr;
  if (!mecha || slot < 0 || slot >= kSlotCount) return;
  if (db->GetCharacterUsing(slot) || mecha->IndexOfChooseManager != -1) {
    Log::Error("team: slot ", slot, " is taken or mecha ", idCharacterDrag, " already sits in one; nothing changes");
    return;
  }
  if (indexSelectedFirt == -1) HaveCharacter();
  db->userData.IndexSelectedTeamManager = slot;
  ++numberCharacterUse;
  listIndexCharacterTeam.push_back(slot);
  // Must precede the next call, which finds the mecha by its slot.
  mecha->IndexOfChooseManager = slot;
  ShowInformationCharacterUsingChoosed(slot, true);
  Master::ChangeTeam();
}

// Exchanges the member in this slot for the dragged mecha. The slot stays taken, so neither the
// slot list nor the count changes.
void TeamSelectManager::Dismiss(int slot) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  ElementCharacter* occupant = db->GetCharacterUsing(slot);
  ElementCharacter* mecha = db->GetCharacterWithObjectID(idCharacterDrag);
  if (!occupant || !mecha || mecha->IndexOfChooseManager != -1) return;
  occupant->IndexOfChooseManager = -1;
  mecha->IndexOfChooseManager = slot;
  // Sorting may move the records, so both pointers are finished with by now and the next call goes
  // by slot.
  SortRoster();
  ShowInformationCharacterUsingChoosed(slot, true);
  // Even onto the lead's own slot: the figures must not keep the mecha that left.
  Master::ChangeTeam();
}

void TeamSelectManager::DiMissCharacter() {
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* mecha = db ? db->GetCharacterWithObjectID(idCharacterDrag) : nullptr;
  if (!mecha || mecha->IndexOfChooseManager == -1) return;
  // The last member never leaves: the team and its count would part ways.
  if (numberCharacterUse <= 1) {
    ShowCannotDismiss();
    return;
  }
  const int slot = mecha->IndexOfChooseManager;
  Master::isDataChanged = true;
  --numberCharacterUse;
  LeaveSlotList(slot);
  mecha->IndexOfChooseManager = -1;
  if (slot == indexSelectedFirt) {
    // The lowest slot still taken gets the lead: if slot 0 leaves a team in 0, 2 and 3, slot 2
    // leads. The list isn't empty here, because the count above was at least 2 and the two are
    // kept equal.
    const int lowest = *std::min_element(listIndexCharacterTeam.begin(), listIndexCharacterTeam.end());
    ShowInformationCharacterUsingChoosed(lowest, true);
  } else {
    // The other branch saves through its true argument.
    db->SaveListCharacter();
  }
  SortRoster();
  Master::ChangeTeam();
}

void TeamSelectManager::NotHaveCharacter() {
  if (indexSelectedFirt == -1)
    CreateNotHaveCharacter();
  else
    HaveCharacter();
}

void TeamSelectManager::ShowNotHaveCharacter() {
  Toast("you must have least one character in the team");
  if (GameObject* slot = parrentSlotImgs[0].Get()) TestMoveHandCharacter(slot->transform());
}

void TeamSelectManager::ShowCannotDismiss() {
  Toast("you must select one or more character in team.");
}

void TeamSelectManager::ShowPopupNeedRegens() {
  Toast("Wait Character reparing or using full health funtionc!");
}

// Adds a second per call and waits for the next until kRegenPeriod is reached. Then it heals the
// roster, drops a shown mecha that is still below 1 health from the team, and begins again.
void TeamSelectManager::CheckRegens() {
  timeRegen += 1;
  if (timeRegen < kRegenPeriod) {
    // The wait may outlast the screen, so the callback holds a handle and checks it.
    Master::WaitAndDo(1, [self = Handle<TeamSelectManager>(this)] {
      if (TeamSelectManager* screen = self.Get()) screen->CheckRegens();
    }, this, true);
    return;
  }
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  // Kept because the healing below is computed from the full time, while the timer is cut to its
  // remainder.
  const float t = timeRegen;
  timeRegen = std::fmod(t, kRegenPeriod);
  for (ElementCharacter& mecha : db->characterManager.listCharacterTeam) {
    const std::optional<int> max = db->MaxHealthOf(mecha);
    if (!max) continue;
    const float maxHealth = static_cast<float>(*max);
    // Whole points are added: after exactly one period, a maximum of 250 with a kRegenShare of 100
    // would give 2.5, cut to 2.
    mecha.CurrentHealth += std::trunc(t / kRegenPeriod * maxHealth / kRegenShare);
    if (mecha.CurrentHealth > maxHealth) mecha.CurrentHealth = maxHealth;
  }

  bool left = false;
  // Only a mecha the unit panel still shows.
  if (character && !UnitPanelOnStack()) {
    character.reset();
    data = nullptr;
  }
  ElementCharacter* shown = Shown();
  if (shown && shown->CurrentHealth < 1 && shown->IndexOfChooseManager != -1) {
    const int slot = shown->IndexOfChooseManager;
    // Cleared in the record first, so a lead that has left isn't kept there;
    // ReturnIndexSelectedFirst then looks for another.
    if (slot == db->userData.IndexSelectedTeamManager) {
      db->userData.IndexSelectedTeamManager = -1;
      db->SaveElementUserData(kLeadPath, "-1");
    }
    // Must happen before the search for a new lead, which goes through the mechas still in a slot.
    shown->IndexOfChooseManager = -1;
    LeaveSlotList(slot);
    --numberCharacterUse;
    left = true;
    CallBackCollect(shown->ObjectId);
    ReturnIndexSelectedFirst();
  }
  if (left && db->characterManager.SortType == kSortByHealth)
    db->SortListCharacter(db->characterManager.SortType, db->characterManager.IsHigh);
  ChangeUI();
  Master::ChangeTeam();
  // The timer now holds just the remainder, so this call normally adds a second and schedules the
  // next one.
  CheckRegens();
}

}  // namespace game
