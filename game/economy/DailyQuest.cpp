/*
 * Sorts the player's daily quests, deals them out to the rows in that order and pays for the
 * finished ones. InitData sorts the user record itself, so after it row i shows entry i, and
 * claiming all relies on that match. Both ways of claiming mark the entries as claimed first and
 * then call Pay, whose save comes after both changes. Rows reach the panel through THIS.
 */
#include "game/economy/DailyQuest.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/DailyItem.hpp"
#include "game/economy/GachaController.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/MenuCalls.hpp"
#include "game/menu/TopPanelController.hpp"

namespace game {

namespace {
constexpr float kRewardShowSeconds = 1.5f;

using menu_calls::Click;

// A quest without a definition gets target 0 and so sorts first within its state.
int Target(const DatabaseManager& db, int quest) {
  const QuestData* row = db.GetQuestData(quest);
  return row ? row->CompleteProgress : 0;
}
}  // namespace

void DailyQuest::Awake() {
  THIS = this;
}

void DailyQuest::OnDestroy() {
  // Another panel may have put itself into THIS since, and its entry must stay.
  if (THIS.Get() == this) THIS.Reset();
}

void DailyQuest::CheckDailyQuest() {
  // Runs before InitData, so the rows are drawn from the state it leaves behind.
  if (GachaController* gacha = GachaController::THIS.Get()) gacha->CheckRestarDaily();
  InitData();
}

void DailyQuest::InitData() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  auto& quests = db->userData.currentQuest;
  // The state numbers give the order: claimable 0, running 1, claimed 2; within a state the
  // smaller target comes first. A running quest with target 3 thus stands before one with target
  // 5, but after a claimable one with target 10. The stable sort keeps ties in place, so rows do
  // not swap between refreshes.
  std::stable_sort(quests.begin(), quests.end(), [db](const CurrentProgressDaily& a, const CurrentProgressDaily& b) {
    if (a.CheckState != b.CheckState) return a.CheckState < b.CheckState;
    return Target(*db, a.IndexQuest) < Target(*db, b.IndexQuest);
  });
  for (std::size_t i = 0; i < listObjItemDaily.size(); ++i) {
    DailyItem* row = listObjItemDaily[i].Get();
    if (!row) continue;
    // Must come before SetUpInfor, which may hide the row again when data is lacking.
    row->gameObject().SetActive(i < quests.size());
    if (i < quests.size()) row->SetUpInfor(quests[i].IndexQuest);
  }
  // Claimable quests count as done, so only the running ones are subtracted: with six running the
  // text shows 3 of 9.
  const auto running = std::count_if(quests.begin(), quests.end(),
                                     [](const CurrentProgressDaily& q) { return q.CheckState == kStateRunning; });
  if (Text* t = txtQuestDone.Get())
    t->text = "QUEST DONE:<color=green>" + std::to_string(kQuestCount - running) + "</color>/9";
  ShowClaimAll(AnyClaimable());
}

bool DailyQuest::AnyClaimable() const {
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db) return false;
  const auto& quests = db->userData.currentQuest;
  return std::any_of(quests.begin(), quests.end(),
                     [](const CurrentProgressDaily& q) { return q.CheckState == kStateClaimable; });
}

void DailyQuest::ShowClaimAll(bool on) {
  if (Button* button = btnClaimAll.Get()) button->interactable = on;
  if (GameObject* dot = dotObj.Get()) dot->SetActive(on);
}

void DailyQuest::PlayReward(const std::string& text) {
  if (Text* t = txtNotification.Get()) t->text = text;
  CanvasGroup* group = animatorCollect.Get();
  if (!group) return;
  // An earlier fade still under way would go on pulling the alpha down against the new one.
  Tweens::Kill(*group);
  group->alpha = 1;
  Handle<CanvasGroup> shown(group);
  Tweens::Fade([shown] { return shown.Get() ? shown.Get()->alpha : 0.0f; },
               [shown](float a) {
                 if (CanvasGroup* g = shown.Get()) g->alpha = a;
               },
               0, kRewardShowSeconds)
      .SetLink(*this);
}

void DailyQuest::Pay(int gold, int gems) {
  DatabaseManager* db = Master::DataBase.Get();
  if (TopPanelController* wallet = Master::m_TopPanelController.Get()) {
    // The reward takes one of the two branches, never both, so it is not counted twice.
    Transform* from = &transform();
    wallet->IncreaseGold(gold, true, from);
    wallet->IncreaseGem(gems, true, from);
  } else if (db) {
    Log::Warning("daily quests: no wallet; the reward goes straight into the record");
    db->userData.Coins += gold;
    db->userData.Gems += gems;
  }
  if (db) db->SaveDataUser(true);
}

void DailyQuest::GetRewardClaim(int quest) {
  Click();
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  CurrentProgressDaily* entry = db->GetCurrnetProgressDaily(quest);
  const QuestData* row = db->GetQuestData(quest);
  // Only a quest that is claimable pays; one claimed or still running pays nothing.
  if (!entry || !row || entry->CheckState != kStateClaimable) {
    Log::Warning("daily quests: quest ", quest, " is not claimable; nothing paid");
    return;
  }
  PlayReward("Reward \n\n <sprite=0>" + std::to_string(row->GemsReward) + "<sprite=1>" +
             std::to_string(row->GoldReward));
  // Set before the next two calls: AnyClaimable must no longer find this quest, and the save in
  // Pay comes after the change.
  entry->CheckState = kStateClaimed;
  if (!AnyClaimable()) ShowClaimAll(false);
  Pay(row->GoldReward, row->GemsReward);
}

void DailyQuest::ClickClaimAll() {
  Click();
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  int gold = 0, gems = 0;
  auto& quests = db->userData.currentQuest;
  // Adds up first and pays once: quests worth 100 gold with 2 gems and 50 gold with 1 gem lead to
  // a single Pay(150, 3). A quest without a definition adds nothing but is still marked as
  // claimed.
  for (std::size_t i = 0; i < quests.size(); ++i) {
    if (quests[i].CheckState != kStateClaimable) continue;
    if (const QuestData* row = db->GetQuestData(quests[i].IndexQuest)) {
      gold += row->GoldReward;
      gems += row->GemsReward;
    }
    quests[i].CheckState = kStateClaimed;
    // The position in the record is also the row number, as InitData dealt the rows out in this
    // order.
    if (i < listObjItemDaily.size())
      if (DailyItem* item = listObjItemDaily[i].Get())
        if (Button* button = item->btnAction.Get()) button->gameObject().SetActive(false);
  }
  PlayReward("REWARD \n\n <sprite=0>" + std::to_string(gems) + "<sprite=1>" + std::to_string(gold));
  ShowClaimAll(false);
  Pay(gold, gems);
}

}  // namespace game
