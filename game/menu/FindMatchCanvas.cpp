/*
 * Runs the search for a raid opponent and hands over to the battle scene. A search by points or by
 * id raises the loading cover, asks the data hub and continues in one of two callbacks: one fills
 * the opponent's card and fetches the base preview, the other refunds the price and lowers the
 * cover. Other screens reach the page through two MenuHooks callbacks, set in Awake and cleared in
 * OnDestroy. Hooks and request callbacks hold a Handle instead of a raw pointer, so a reply that
 * comes after the page is gone does nothing.
 */
#include "game/menu/FindMatchCanvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "game/frame/Transition.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/online/FirebaseStorageController.hpp"

namespace game {

using namespace ListViews;

void FindMatchCanvas::Awake() {
  THIS = this;
  Handle<FindMatchCanvas> self(this);
  MenuHooks::findMatch = [self](const std::string& target, bool isPay) {
    if (FindMatchCanvas* panel = self.Get()) panel->FindMatch(target, isPay);
  };
  MenuHooks::findMatchFight = [self] {
    if (FindMatchCanvas* panel = self.Get()) panel->Fight();
  };
}

void FindMatchCanvas::OnDestroy() {
  // Another page may have taken over THIS and the hooks by now; clearing them would cut off that
  // newer page.
  if (THIS.Get() != this) return;
  THIS.Reset();
  MenuHooks::findMatch = nullptr;
  MenuHooks::findMatchFight = nullptr;
}

void FindMatchCanvas::OnEnable() {
  // The lambda holds a raw this, so the subscription must not outlast the page; OnDisable replaces
  // it with an empty one.
  teamChanged_ = Master::OnTeamManagerChange.Subscribe(*this, [this] { ChangeUIPlayerTeam(); });
}

void FindMatchCanvas::OnDisable() {
  teamChanged_ = Subscription();
}

void FindMatchCanvas::Start() {
  const DatabaseManager* db = Master::DataBase.Get();
  team.oldFirstCharacter = db ? db->userData.IndexSelectedTeamManager : -1;
  // Lights the lead mark alone; the slot highlight waits for a change of lead. -1 means no lead is
  // known.
  if (team.oldFirstCharacter != -1) Marks(team.oldFirstCharacter, true, false);
}

void FindMatchCanvas::FindMatch(const std::string& idRevenger, bool isDecreaseGold) {
  // An empty id means a search by points. Any other id asks for that one player and ignores
  // isDecreaseGold, so its failure callback refunds 0.
  if (idRevenger.empty()) {
    SearchByPoints(isDecreaseGold);
    return;
  }
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  // A revenge or the tutorial's raid is free.
  Master::idRevenger = idRevenger;
  CoverOn();
  SetUpInformationPlayer();
  Handle<FindMatchCanvas> self(this);
  db->LoadOtherUserForFindMatch(
      idRevenger,
      [self] {
        if (FindMatchCanvas* panel = self.Get()) panel->SetUpInformationFinding();
      },
      [self] {
        if (FindMatchCanvas* panel = self.Get()) panel->NoOpponent(0);
      });
}

void FindMatchCanvas::FindMatchUI() {
  SearchByPoints(true);
}

void FindMatchCanvas::SearchByPoints(bool pay) {
  DatabaseManager* db = Master::DataBase.Get();
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  if (!db) return;
  Master::idRevenger = "";
  // The balance must cover the price even when pay is false: with 4 coins and a price of 5 the
  // search ends here.
  if (db->userData.Coins < kSearchPrice) {
    if (wallet) wallet->NotEnoughResource();
    return;
  }
  if (pay) {
    if (!wallet) {
      Log::Error("find-match: no wallet to pay the search with; nothing sent");
      return;
    }
    // The price is taken before the query goes out, and a refused deduction stops the search.
    if (!wallet->DecreaseGold(kSearchPrice)) return;
  }
  SetUpInformationPlayer();
  CoverOn();
  // Error replies are asked again without paying again; a search that finds nobody is paid back.
  Handle<FindMatchCanvas> self(this);
  // Captured by value for the failure callback: a paid search gives back the 5 it took, an unpaid
  // one 0.
  const int paid = pay ? kSearchPrice : 0;
  db->QueryFindMatch(
      [self] {
        if (FindMatchCanvas* panel = self.Get()) panel->SetUpInformationFinding();
      },
      [self, paid] {
        if (FindMatchCanvas* panel = self.Get()) panel->NoOpponent(paid);
      });
}

void FindMatchCanvas::NoOpponent(int refund) {
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  if (wallet) {
    if (refund > 0) wallet->IncreaseGold(refund, false, nullptr);
    wallet->ShowMessage(kNoOpponentMessage);
  } else if (refund > 0) {
    Log::Error("find-match: no wallet to pay the search back with");
  }
  // Runs with or without a wallet, since the cover blocks input and would otherwise lock the page.
  CoverOff();
}

void FindMatchCanvas::CoverOn() {
  if (CanvasGroup* cover = objLockTopPanel.Get()) {
    cover->blocksRaycasts = true;
    cover->alpha = 1;
  }
}

void FindMatchCanvas::CoverOff() {
  if (CanvasGroup* cover = objLockTopPanel.Get()) {
    cover->alpha = 0;
    cover->blocksRaycasts = false;
  }
}

void FindMatchCanvas::SetUpInformationPlayer() {
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  SetPlayerName(txtNamePlayer, db->userData.userName);
  SetText(txtRankPlayer, std::to_string(db->userData.userPoint));
  SetSprite(imgRankPlayer, Ranks(), db->GetRankPlayer(db->userData.userPoint));
}

void FindMatchCanvas::SetUpInformationFinding() {
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  const UserData& other = db->userOtherData;
  LoadImage(other.userId);
  SetPlayerName(txtNameFinding, other.userName);
  SetText(txtRankFinding, std::to_string(other.userPoint));
  SetSprite(imgInforBoss, sprBoss, other.typeBoss);
  const int league = db->GetRankPlayer(other.userPoint);
  // The reward table is indexed by league: with 6 entries, league 5 still has a reward, while
  // league 6 logs an error and blanks the text.
  if (league < static_cast<int>(db->listRaidRewardRanks.size())) {
    const BaseRaidReward& reward = db->listRaidRewardRanks[league];
    SetText(txtReward, "<sprite=1>" + std::to_string(reward.golds) + "  <sprite=0>" + std::to_string(reward.gems) +
                           "  <sprite=2>" + std::to_string(reward.nanoChips));
  } else {
    Log::Error("find-match: no raid reward for league ", league);
    SetText(txtReward, "");
  }
  SetSprite(imgRankFinding, Ranks(), league);
}

// The preview is fetched only once the base it shows has arrived, so the fight cannot start on a
// base that is not there.
void FindMatchCanvas::LoadImage(const std::string& userId) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  db->LoadDataMapOtherUser(Master::userIdFinding, [self = Handle<FindMatchCanvas>(this), userId] {
    FindMatchCanvas* panel = self.Get();
    if (!panel) return;
    if (FirebaseStorageController* storage = FirebaseStorageController::THIS.Get()) {
      // The cover goes along with the request, because this method does not lower it itself on
      // this path.
      storage->Button_Download_Bytes(userId, panel->imgMap.Get(), panel->objLockTopPanel.Get());
      return;
    }
    Log::Error("find-match: no cloud storage for the preview; the base shows without it");
    panel->CoverOff();
  });
}

void FindMatchCanvas::ChangeUIPlayerTeam() {
  team.ChangeUIPlayerTeam();
}

void FindMatchCanvas::Marks(int slot, bool on, bool both) {
  // Lets callers pass -1 for "no lead", as ChangeFirstPlayer does on a first pick.
  if (slot < 0 || slot >= kSlotCount) return;
  team.MarkLead(slot, on);
  if (both) SetActive(objSlotTeamBasesHihgLight[slot], on);
}

void FindMatchCanvas::ChangeFirstPlayer(int number) {
  if (number == team.oldFirstCharacter) return;
  DatabaseManager* db = Master::DataBase.Get();
  const ElementCharacter* member = db ? db->GetCharacterUsing(number) : nullptr;
  // A lead must exist and have at least 1 health; a rejected pick leaves the marks and the saved
  // index untouched.
  if (!member || member->CurrentHealth < 1) return;
  if (TeamSelectManager* team = TeamSelectManager::THIS.Get()) team->ChangeFirstPlayerUI(number);
  // The old marks go out before oldFirstCharacter is overwritten, as it records which slot is lit.
  // Here team is the member again; the local of that name ended with the if.
  Marks(team.oldFirstCharacter, false, true);
  team.oldFirstCharacter = number;
  Marks(number, true, true);
  db->userData.IndexSelectedTeamManager = number;
  db->SaveDataUser(true);
}

void FindMatchCanvas::Fight() {
  // The flag stays set while the scene loads, so a second tap neither saves nor loads again.
  if (isLockClick) return;
  isLockClick = true;
  Master::isDotShowPvp = false;
  if (DatabaseManager* db = Master::DataBase.Get()) {
    db->SaveRegenTime();
    db->SaveListCharacter();
  }
  Transition::LoadNewScene("Campain", 0, 0);
}

}  // namespace game
