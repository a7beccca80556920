#include "game/menu/TeamSelectManager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/frame/PauseTimers.hpp"
#include "game/menu/TopPanelController.hpp"

namespace game {

namespace {
constexpr const char* kLeadPath = "user.IndexSelectedTeamManager";
constexpr int kSortByHealth = 2;

void Toast(const char* text) {
  if (TopPanelController* bar = Master::m_TopPanelController.Get()) bar->ShowMessage(text);
}
}  // namespace

void TeamSelectManager::Awake() {
  THIS = this;
  Handle<TeamSelectManager> self(this);
  auto with = [self](auto action) {
    return [self, action](auto... args) {
      if (TeamSelectManager* screen = self.Get()) return action(*screen, args...);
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
  if (PauseTimers::timeRegen == &timeRegen) PauseTimers::timeRegen = nullptr;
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
  PauseTimers::timeRegen = &timeRegen;
  if (DatabaseManager* db = Master::DataBase.Get()) {
    indexSelectedFirt = db->userData.IndexSelectedTeamManager;
    sortType = db->characterManager.SortType;
    isHighSort = db->characterManager.IsHigh;
  }
  CountTeam();
  CheckRegens();
}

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

void TeamSelectManager::InitUI() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  indexSelectedFirt = db->userData.IndexSelectedTeamManager;
  CountTeam();
  if (numberCharacterUse > 0) {
    const bool leadSeated = std::count(listIndexCharacterTeam.begin(), listIndexCharacterTeam.end(), indexSelectedFirt) > 0;
    if (!leadSeated) indexSelectedFirt = -1;
    ShowInformationCharacterUsingChoosed(leadSeated ? indexSelectedFirt : listIndexCharacterTeam.front(), false);
  } else {
    indexSelectedFirt = -1;
    db->userData.IndexSelectedTeamManager = -1;
    NotHaveCharacter();
  }
  SortRoster();
}

void TeamSelectManager::SetLead(int slot) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  db->userData.IndexSelectedTeamManager = slot;
  db->SaveElementUserData(kLeadPath, std::to_string(slot));
}

void TeamSelectManager::Highlight(int slot, bool on) {
  if (slot < 0 || slot >= kSlotCount) return;
  if (GameObject* mark = objSlotHighLights[slot].Get()) mark->SetActive(on);
}

void TeamSelectManager::LeaveSlotList(int slot) {
  auto at = std::find(listIndexCharacterTeam.begin(), listIndexCharacterTeam.end(), slot);
  if (at != listIndexCharacterTeam.end()) listIndexCharacterTeam.erase(at);
}

void TeamSelectManager::SortRoster() {
  if (DatabaseManager* db = Master::DataBase.Get()) db->SortListCharacter(sortType, isHighSort);
}

bool TeamSelectManager::CheckIsHaveCharacter() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return false;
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
  for (const ElementCharacter* mecha : team)
    if (mecha->CurrentHealth > 0) {
      indexSelectedFirt = lead = mecha->IndexOfChooseManager;
      return true;
    }
  indexSelectedFirt = lead = -1;
  return false;
}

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

void TeamSelectManager::ShowInformationCharacterUsingChoosed(int slot, bool saveList) {
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* mecha = db ? db->GetCharacterUsing(slot) : nullptr;
  if (!mecha) return;  // nobody in that slot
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
  mecha = db->GetCharacterUsing(slot);
  if (const std::optional<int> max = mecha ? db->MaxHealthOf(*mecha) : std::nullopt)
    mecha->CurrentHealth = std::min(mecha->CurrentHealth, static_cast<float>(*max));
}

void TeamSelectManager::ClickChooseCharacter(int slot) {
  if (slot != indexSelectedFirt) ShowInformationCharacterUsingChoosed(slot, false);
}

void TeamSelectManager::ChangeFirstPlayerUI(int slot) {
  if (indexSelectedFirt != -1) Highlight(indexSelectedFirt, false);
  indexSelectedFirt = slot;
  ShowInformationCharacterUsingChoosed(slot, false);
}

void TeamSelectManager::ShowDropCharacterIn(int slot) {
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* mecha = db ? db->GetCharacterWithObjectID(idCharacterDrag) : nullptr;
  if (!mecha || slot < 0 || slot >= kSlotCount) return;
  if (db->GetCharacterUsing(slot) || mecha->IndexOfChooseManager != -1) {
    Log::Error("team: slot ", slot, " is taken or mecha ", idCharacterDrag, " already sits in one; nothing changes");
    return;
  }
  if (indexSelectedFirt == -1) NotHaveCharacter();
  db->userData.IndexSelectedTeamManager = slot;
  ++numberCharacterUse;
  listIndexCharacterTeam.push_back(slot);
  mecha->IndexOfChooseManager = slot;
  ShowInformationCharacterUsingChoosed(slot, true);
  Master::ChangeTeam();
}

void TeamSelectManager::Dismiss(int slot) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  ElementCharacter* occupant = db->GetCharacterUsing(slot);
  ElementCharacter* mecha = db->GetCharacterWithObjectID(idCharacterDrag);
  if (!occupant || !mecha || mecha->IndexOfChooseManager != -1) return;
  occupant->IndexOfChooseManager = -1;
  mecha->IndexOfChooseManager = slot;
  SortRoster();
  ShowInformationCharacterUsingChoosed(slot, true);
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
    const int lowest = *std::min_element(listIndexCharacterTeam.begin(), listIndexCharacterTeam.end());
    ShowInformationCharacterUsingChoosed(lowest, true);
  } else {
    db->SaveListCharacter();
  }
  SortRoster();
}

void TeamSelectManager::NotHaveCharacter() {
  // The empty-team view and the lead figure are the roster screen's drawing; only the state is kept here.
  if (indexSelectedFirt == -1)
    for (int slot = 0; slot < kSlotCount; ++slot) Highlight(slot, false);
}

void TeamSelectManager::ShowNotHaveCharacter() {
  Toast("you must have least one character in the team");
}

void TeamSelectManager::ShowCannotDismiss() {
  Toast("you must select one or more character in team.");
}

void TeamSelectManager::ShowPopupNeedRegens() {
  Toast("Wait Character reparing or using full health funtionc!");
}

void TeamSelectManager::CheckRegens() {
  timeRegen += 1;
  if (timeRegen < kRegenPeriod) {
    Master::WaitAndDo(1, [self = Handle<TeamSelectManager>(this)] {
      if (TeamSelectManager* screen = self.Get()) screen->CheckRegens();
    }, this, true);
    return;
  }
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  const float t = timeRegen;
  timeRegen = std::fmod(t, kRegenPeriod);
  for (ElementCharacter& mecha : db->characterManager.listCharacterTeam) {
    const std::optional<int> max = db->MaxHealthOf(mecha);
    if (!max) continue;
    const float maxHealth = static_cast<float>(*max);
    mecha.CurrentHealth += std::trunc(t / kRegenPeriod * maxHealth / kRegenShare);
    if (mecha.CurrentHealth > maxHealth) mecha.CurrentHealth = maxHealth;
  }

  bool left = false;
  ElementCharacter* shown = character ? db->GetCharacterWithObjectID(*character) : nullptr;
  if (shown && shown->CurrentHealth < 1 && shown->IndexOfChooseManager != -1) {
    const int slot = shown->IndexOfChooseManager;
    if (slot == db->userData.IndexSelectedTeamManager) {
      db->userData.IndexSelectedTeamManager = -1;
      db->SaveElementUserData(kLeadPath, "-1");
    }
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
  CheckRegens();
}

}  // namespace game
