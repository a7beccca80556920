/*
 * Runs the login board: decides whether a daily claim is open, shows it and pays it out. The day
 * is IndexDailyGet in the user record, the open claim is isHaveReward in memory, and a device
 * preference carries that claim over a restart. CheckHaveReward opens a claim and stamps the time;
 * ConfirmRewardDaily closes it, moves the day on and picks a payout by reward type. The payouts
 * hide the board before they credit anything, and most then send a particle to the counter or
 * character that gains.
 */
#include "game/economy/DailyRewardController.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/DateTime.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/GachaController.hpp"
#include "game/economy/ManagerUIOpen.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/TopPanelController.hpp"

namespace game {

namespace {
constexpr int kStageFinished = 9;
constexpr double kSecondsPerDay = 86400;
constexpr float kFlightSeconds = 1.0f;
constexpr int kCapsuleCreepTrap = 0, kCapsuleMecha = 1;
constexpr int kCreepTrapDraws = 5, kMechaDraws = 6;
constexpr const char* kIndexPath = "user.IndexDailyGet";
constexpr const char* kTimePath = "userData.DailyRewardTime";

DatabaseManager* Data() {
  return Master::DataBase.Get();
}

// Null for an empty cell or one with too few children, so a partly built cell just lacks that
// part.
Transform* Child(const Handle<GameObject>& cell, int index) {
  GameObject* o = cell.Get();
  return o && index < o->transform().childCount() ? o->transform().GetChild(index) : nullptr;
}

Transform* TransformOf(const Handle<GameObject>& object) {
  GameObject* o = object.Get();
  return o ? &o->transform() : nullptr;
}

void SaveCounts(DatabaseManager& db, int item, int amount) {
  // Grows the list to three entries when it is shorter and never cuts it, so that items 0 to 2 can
  // be indexed. A stored list of just 4, given 5 of item 1, becomes 4, 0, 0 and then 4, 5, 0.
  db.userData.ObjLevelUpHave.resize(std::max<std::size_t>(db.userData.ObjLevelUpHave.size(), 3), 0);
  db.userData.ObjLevelUpHave[static_cast<std::size_t>(item)] += amount;
  db.SaveDataUser(true);
}
}  // namespace

// Filled when it wakes, before the main screen's start-up checks it.
void DailyRewardController::Awake() {
  THIS = this;
  if (Transform* frame = TransformOf(trnHightLight)) frame->SetLocalPosition({0, 0});
  InitData();
}

void DailyRewardController::OnDestroy() {
  if (THIS.Get() == this) THIS.Reset();
}

void DailyRewardController::KeepOpen(bool open) {
  const DatabaseManager* db = Data();
  // Kept with the player's id, so another player on this device does not inherit it.
  Prefs::SetString(kOpenClaimKey, open && db ? "open:" + db->userData.userId : "");
}

bool DailyRewardController::KeptOpen() const {
  const DatabaseManager* db = Data();
  const std::string kept = Prefs::GetString(kOpenClaimKey, "");
  // The id is part of the text: for the id 7 only "open:7" counts. Without a database no claim
  // counts as kept, since there is no id to compare.
  return db && kept == "open:" + db->userData.userId;
}

void DailyRewardController::InitData() {
  DatabaseManager* db = Data();
  if (!db) return;
  UserData& user = db->userData;
  // The claim of the last day leaves 28 here, one past the last cell; this turns it back to 0 and
  // saves it. A negative index is treated the same way.
  if (user.IndexDailyGet > kDays - 1 || user.IndexDailyGet < 0) {
    user.IndexDailyGet = 0;
    db->SaveElementUserData(kIndexPath, "0");
  }
  indexCollect = user.IndexDailyGet;
  // Runs over the cells that exist. A cell without a reward row gets its day text but no amount,
  // and keeps the picture it has.
  for (int i = 0; i < kDays && i < static_cast<int>(trnsItemDaily.size()); ++i) {
    const Handle<GameObject>& cell = trnsItemDaily[static_cast<std::size_t>(i)];
    const DailyReward* row = i < static_cast<int>(db->dailyRewards.size()) ? &db->dailyRewards[static_cast<std::size_t>(i)] : nullptr;
    if (Transform* t = Child(cell, 1))
      if (Text* text = t->gameObject().GetComponent<Text>()) text->text = "day " + std::to_string(i + 1);
    if (Transform* t = Child(cell, 2))
      if (Text* text = t->gameObject().GetComponent<Text>())
        text->text = row ? "x" + std::to_string(row->numberReward) : "";
    if (Transform* t = Child(cell, 0))
      if (Image* picture = t->gameObject().GetComponent<Image>(); picture && row && row->dailyRewardType >= 0 &&
                                                                   row->dailyRewardType < static_cast<int>(sprDailyRewards.size()))
        picture->sprite = sprDailyRewards[static_cast<std::size_t>(row->dailyRewardType)];
    // Marks the days before the current one: with an index of 3 the cells of days 1 to 3 are
    // marked and day 4 is next.
    if (Transform* t = Child(cell, 3)) t->gameObject().SetActive(i < indexCollect);
  }
}

void DailyRewardController::CheckHaveReward() {
  DatabaseManager* db = Data();
  if (!db) return;
  UserData& user = db->userData;
  // After the last day's claim the board starts again, even while the main screen stayed open.
  if (user.IndexDailyGet > kDays - 1) InitData();
  const bool finished = user.IndexProgressTutorial >= kStageFinished;
  // On the first day nothing opens until the tutorial has reached the finished stage, and no time
  // is stamped either.
  if (user.IndexDailyGet == 0 && !finished) return;
  // These cases skip the day test. A claim that is already open has used up its day, so testing it
  // again would shut it.
  const bool open = isHaveReward || KeptOpen() || (user.IndexDailyGet == 0 && finished);
  if (!open) {
    std::string error;
    const std::optional<DateTime> last = DateTime::Parse(user.DailyRewardTime, &error);
    if (!last) Log::Error("login board: bad DailyRewardTime '", user.DailyRewardTime, "' (", error, "); a day counts as passed");
    // Counts full spans of 24 hours, not calendar days: 86399 seconds give 0, 90000 give 1. After
    // 200000 seconds the result is 2, yet still only one claim opens. A clock set back gives a
    // negative number, which also counts as too early.
    const double days = last ? std::floor((Master::dateTimeNow - *last) / kSecondsPerDay) : 1;
    if (days < 1) {
      if (GameObject* frame = trnHightLight.Get()) frame->SetActive(false);
      return;
    }
    // The next day is counted from this opening, not from the moment the player claims.
    user.DailyRewardTime = Master::dateTimeNow.ToString();
    db->SaveElementUserData(kTimePath, user.DailyRewardTime);
    user.listBuyCapsults.assign(3, 1);
  }
  isHaveReward = true;
  // The time stamp has already moved on, so after a restart the day test would fail; this note is
  // what keeps an unclaimed reward open.
  KeepOpen(true);
  Master::PushStack(cgDailyReward.Get(), ClassStack::kPopup);
  const int d = std::clamp(user.IndexDailyGet, 0, kDays - 1);
  const std::size_t cell = static_cast<std::size_t>(d);
  if (GameObject* frame = trnHightLight.Get(); frame && cell < trnsItemDaily.size() && trnsItemDaily[cell].Get()) {
    frame->SetActive(true);
    // The frame becomes a child of the day's cell and so moves with it; the local position then
    // centres it there.
    frame->transform().SetParent(&trnsItemDaily[cell].Get()->transform(), false);
    frame->transform().SetLocalPosition({0, 0});
  }
}

void DailyRewardController::ConfirmRewardDaily() {
  if (SoundController* sound = SoundController::THIS.Get()) sound->ButtonAudio();
  DatabaseManager* db = Data();
  // With no claim open the button only closes the board.
  if (!isHaveReward || !db) {
    Master::BackClick(false);
    return;
  }
  UserData& user = db->userData;
  const int d = std::clamp(user.IndexDailyGet, 0, kDays - 1);
  // Tested before any state changes, so that the claim can stay open.
  if (d >= static_cast<int>(db->dailyRewards.size())) {
    Log::Error("login board: no reward row for day ", d + 1, "; the claim stays open");
    Master::BackClick(false);
    return;
  }
  // Cleared before the payout, so a second press takes the early exit above instead of paying
  // again.
  isHaveReward = false;
  KeepOpen(false);
  const std::size_t cell = static_cast<std::size_t>(d);
  // Fly moves the particle from where it stands, so it is first put on the claimed cell.
  if (GameObject* particle = objParticleCollect.Get(); particle && cell < trnsItemDaily.size() && trnsItemDaily[cell].Get())
    particle->transform().SetPosition(trnsItemDaily[cell].Get()->transform().position());
  if (Transform* mark = cell < trnsItemDaily.size() ? Child(trnsItemDaily[cell], 3) : nullptr)
    mark->gameObject().SetActive(true);
  // A copy, so the payouts work from fixed values even if the table changes meanwhile.
  const DailyReward row = db->dailyRewards[cell];
  // The day is moved on and saved before the payout. On the last day d is 27 and 28 is stored,
  // which InitData later turns into 0.
  user.IndexDailyGet = d + 1;
  indexCollect = user.IndexDailyGet;
  db->SaveElementUserData(kIndexPath, std::to_string(user.IndexDailyGet));
  const int n = row.numberReward;
  switch (static_cast<DailyRewardType>(row.dailyRewardType)) {
    case DailyRewardType::Gold: GetGold(n); break;
    case DailyRewardType::Chips: GetChip(n); break;
    case DailyRewardType::Gems: GetGem(n); break;
    case DailyRewardType::ExpSmall: ShowExpSmall(n); break;
    case DailyRewardType::ExpLarge: ShowExpLarge(n); break;
    case DailyRewardType::ExpBig: ShowExpBig(n); break;
    case DailyRewardType::RandomCrepTrap: RandomCrepTrap(n); break;
    case DailyRewardType::RandomCharacter: RandomCharacter(n); break;
    default: Log::Error("login board: day ", d + 1, " has the unknown reward type ", row.dailyRewardType); break;
  }
  Master::BackClick(false);
}

// Makes the board invisible and lets clicks through, but leaves it on the screen stack; the
// BackClick at the end of ConfirmRewardDaily does the step back.
void DailyRewardController::HideBoard() {
  if (CanvasGroup* board = cgDailyReward.Get()) {
    board->alpha = 0;
    board->blocksRaycasts = false;
  }
}

void DailyRewardController::Fly(Transform* to) {
  GameObject* particle = objParticleCollect.Get();
  if (!particle || !to) return;
  particle->SetActive(true);
  Handle<GameObject> flying(particle);
  // The target's position is read once at the start, so the flight does not follow a target that
  // moves. The callback holds the particle by handle because it may be destroyed within that
  // second.
  Tweens::Move(particle->transform(), to->position(), kFlightSeconds).OnComplete([flying] {
    if (GameObject* o = flying.Get()) o->SetActive(false);
  });
}

namespace {
// Taking the counter as a member pointer lets one function serve gold, chips and gems. With no
// wallet or no text it returns null, and Fly then does nothing.
Transform* CounterOf(Handle<Text> TopPanelController::*counter) {
  TopPanelController* wallet = Master::m_TopPanelController.Get();
  Text* text = wallet ? (wallet->*counter).Get() : nullptr;
  return text ? &text->transform() : nullptr;
}
Transform* BoardOf(const Handle<CanvasGroup>& board) {
  return board.Get() ? &board.Get()->transform() : nullptr;
}
}  // namespace

void DailyRewardController::GetGold(int amount) {
  HideBoard();
  if (TopPanelController* wallet = Master::m_TopPanelController.Get())
    wallet->IncreaseGold(amount, true, BoardOf(cgDailyReward));
  Fly(CounterOf(&TopPanelController::txtCoins));
}

void DailyRewardController::GetChip(int amount) {
  HideBoard();
  if (TopPanelController* wallet = Master::m_TopPanelController.Get())
    wallet->IncreaseChip(amount, true, BoardOf(cgDailyReward));
  Fly(CounterOf(&TopPanelController::txtChips));
}

void DailyRewardController::GetGem(int amount) {
  HideBoard();
  if (TopPanelController* wallet = Master::m_TopPanelController.Get())
    wallet->IncreaseGem(amount, true, BoardOf(cgDailyReward));
  Fly(CounterOf(&TopPanelController::txtGems));
}

void DailyRewardController::ShowExpSmall(int amount) {
  HideBoard();
  if (DatabaseManager* db = Data()) SaveCounts(*db, 0, amount);
  Fly(TransformOf(trnsCharacter));
}

void DailyRewardController::ShowExpLarge(int amount) {
  HideBoard();
  if (DatabaseManager* db = Data()) SaveCounts(*db, 1, amount);
  Fly(TransformOf(trnsCharacter));
}

void DailyRewardController::ShowExpBig(int amount) {
  HideBoard();
  // As the board was designed: the large items grow as well as the big ones.
  if (DatabaseManager* db = Data()) {
    // With an amount of 2, items 1 and 2 both grow by 2; item 0 stays as it is.
    SaveCounts(*db, 1, amount);
    SaveCounts(*db, 2, amount);
  }
  Fly(TransformOf(trnsCharacter));
}

void DailyRewardController::RandomCrepTrap(int amount) {
  HideBoard();
  DatabaseManager* db = Data();
  GachaController* gacha = GachaController::THIS.Get();
  if (!db || !gacha) return;
  SaveCounts(*db, 1, amount);
  // Emptied first, so that rewards of an earlier opening are not shown again with these draws.
  gacha->listObjectReward.clear();
  // The number of draws is fixed and the amount counts only for item 1: an amount of 3 gives five
  // draws and three of that item.
  for (int k = 0; k < kCreepTrapDraws; ++k) gacha->Open_Capsult(kCapsuleCreepTrap, k);
  if (ManagerUIOpen* reveal = ManagerUIOpen::THIS.Get()) reveal->OpenGacha();
}

void DailyRewardController::RandomCharacter(int amount) {
  HideBoard();
  DatabaseManager* db = Data();
  GachaController* gacha = GachaController::THIS.Get();
  if (!db || !gacha) return;
  gacha->listObjectReward.clear();
  for (int k = 0; k < kMechaDraws; ++k) gacha->Open_Capsult(kCapsuleMecha, k);
  // Comes on top of the six draws above and before OpenGacha, so the reveal starts with all of
  // them made.
  gacha->RandomCharacter(1, 4, 1, 1);
  if (ManagerUIOpen* reveal = ManagerUIOpen::THIS.Get()) reveal->OpenGacha();
  SaveCounts(*db, 1, amount);
}

}  // namespace game
