/*
 * Keeps the game's tables and the player's live records in one object that outlives scene changes,
 * and works on them through lookups, roster sorting, grants and timed health repair. Awake
 * registers the object as Master::DataBase before it loads the tables, which the id lookups then
 * search. Sorting reorders the roster itself and rebuilds dictionarySort to match, so pointers
 * into the roster may name another mecha afterwards. Grants change the record in memory first and,
 * upgrade chips apart, then ask for a save.
 */
#include "game/data/DatabaseManager.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"

namespace game {

namespace {
// The member pointer lets one loop serve text ids and quest numbers alike. The result points into
// rows, so it holds only until that vector changes.
template <typename Row, typename Key>
const Row* FindFirst(const std::vector<Row>& rows, Key Row::*field, const Key& value) {
  for (const Row& row : rows)
    if (row.*field == value) return &row;
  return nullptr;
}

constexpr int kFoodKindCount = 3;  // small, large and big experience items
constexpr int kNewMechaChipSlots = 4;
constexpr int kRepairStage = 9;  // the offline repair only runs once the tutorial is over
constexpr double kRepairPercentPerMinute = 1;

// Sign of a - b as floating point numbers, so that IsHigh can turn the order round.
int Compare(float a, float b) {
  // For 3 and 2 this is 1 - 0 = 1, for 2 and 3 it is -1. With a NaN both tests are false, so it
  // counts as equal.
  return (a > b) - (a < b);
}

template <typename Order>
void SortRoster(std::vector<ElementCharacter>& roster, int isHigh, Order order) {
  // Stable, so that a key that does not order (a NaN) can never break the sort.
  std::stable_sort(roster.begin(), roster.end(),
                   [isHigh, order](const ElementCharacter& a, const ElementCharacter& b) {
                     // With isHigh -1, stars 5 against 3 give 1 * -1 = -1, so the 5 goes first;
                     // with 1 the 3 does. An isHigh of 0 puts nothing first and keeps the order.
                     return order(a, b) * isHigh < 0;
                   });
}

// Level decides between equal stars, and health between equal levels. The direction applies to the
// combined result, so all three keys turn round together.
int StarOrder(const ElementCharacter& a, const ElementCharacter& b) {
  if (int c = Compare(static_cast<float>(a.Star), static_cast<float>(b.Star))) return c;
  if (int c = Compare(static_cast<float>(a.Level), static_cast<float>(b.Level))) return c;
  return Compare(a.CurrentHealth, b.CurrentHealth);
}
int LevelOrder(const ElementCharacter& a, const ElementCharacter& b) {
  return Compare(static_cast<float>(a.Level), static_cast<float>(b.Level));
}
int HealthOrder(const ElementCharacter& a, const ElementCharacter& b) {
  return Compare(a.CurrentHealth, b.CurrentHealth);
}
}  // namespace

void DatabaseManager::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  // A second hub removes itself and returns before loading, so the registered one and its records
  // stay in use.
  if (Master::DataBase.Get() && Master::DataBase.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  Master::DataBase = this;
  dictionarySort.clear();
  LoadTables();
}

void DatabaseManager::OnDestroy() {
  // The test matters when a duplicate hub is destroyed: it must not clear the registration of the
  // live one.
  if (Master::DataBase.Get() == this) Master::DataBase.Reset();
}

const PlayerData* DatabaseManager::GetPlayerDataByID(const std::string& id) const {
  return FindFirst(playerDatas, &PlayerData::PlayerID, id);
}

const EnemyData* DatabaseManager::GetEnemyDataByID(const std::string& id) const {
  return FindFirst(enemyDatas, &EnemyData::EnemyID, id);
}

const TrapData* DatabaseManager::GetTrapDataByID(const std::string& id) const {
  return FindFirst(trapDatas, &TrapData::TrapID, id);
}

const QuestData* DatabaseManager::GetQuestData(int indexQuest) const {
  return FindFirst(questData, &QuestData::IndexQuest, indexQuest);
}

// Returns the player's own progress, open to change, while GetQuestData returns the fixed table
// row for the same quest number.
CurrentProgressDaily* DatabaseManager::GetCurrnetProgressDaily(int indexQuest) {
  for (CurrentProgressDaily& quest : userData.currentQuest)
    if (quest.IndexQuest == indexQuest) return &quest;
  return nullptr;
}

ElementCharacter* DatabaseManager::GetCharacterWithObjectID(int id) {
  for (ElementCharacter& mecha : characterManager.listCharacterTeam)
    if (mecha.ObjectId == id) return &mecha;
  return nullptr;
}

ElementCharacter* DatabaseManager::GetCharacterUsing(int indexUsing) {
  // Mechas outside the team carry -1 in this field, so without this test the search would return
  // the first of them.
  if (indexUsing == -1) return nullptr;
  for (ElementCharacter& mecha : characterManager.listCharacterTeam)
    if (mecha.IndexOfChooseManager == indexUsing) return &mecha;
  return nullptr;
}

std::vector<ElementCharacter*> DatabaseManager::GetListCharacterUsing() {
  std::vector<ElementCharacter*> team;
  for (ElementCharacter& mecha : characterManager.listCharacterTeam)
    if (mecha.IndexOfChooseManager != -1) team.push_back(&mecha);
  return team;
}

std::optional<int> DatabaseManager::MaxHealthOf(const ElementCharacter& mecha) const {
  const PlayerData* definition = GetPlayerDataByID(mecha.PlayerID);
  if (!definition) return std::nullopt;
  return Master::GetDataMecha(*definition, mecha.Star, mecha.Level, 1, definition->Health);
}

int DatabaseManager::GetRankPlayer(int userPoint) const {
  // A short table limits the search to the rows it has; an empty one gives league 0.
  const int leagues = std::min(kLeagueCount, static_cast<int>(rankOfGame.size()));
  for (int i = 0; i < leagues; ++i)
    if (rankOfGame[i].rankMin < userPoint && userPoint < rankOfGame[i].rankMax) return i;
  return 0;
}

// ---- Roster order ----

void DatabaseManager::SortListCharacter(int sortType, int isHigh) {
  // The choice is stored even when sortType lies outside 0 to 2, but then the roster and its
  // positions stay as they are.
  characterManager.SortType = sortType;
  characterManager.IsHigh = isHigh;
  if (sortType >= 0 && sortType <= 2) SortBy(sortType);
}

void DatabaseManager::SortByStar() {
  SortBy(0);
}
void DatabaseManager::SortByLevel() {
  SortBy(1);
}
void DatabaseManager::SortByHealth() {
  SortBy(2);
}

// Uses the stored IsHigh, so the SortBy shortcuts keep the direction chosen last.
void DatabaseManager::SortBy(int sortType) {
  dictionarySort.clear();
  characterManager.SortType = sortType;
  auto& roster = characterManager.listCharacterTeam;
  const int isHigh = characterManager.IsHigh;
  if (sortType == 0)
    SortRoster(roster, isHigh, StarOrder);
  else if (sortType == 1)
    SortRoster(roster, isHigh, LevelOrder);
  else
    SortRoster(roster, isHigh, HealthOrder);
  // Ids first: a card that moves on the broadcast must not see the roster change under it.
  std::vector<int> ids;
  ids.reserve(roster.size());
  for (std::size_t i = 0; i < roster.size(); ++i) {
    roster[i].Index = static_cast<int>(i);
    dictionarySort[roster[i].ObjectId] = static_cast<int>(i);
    ids.push_back(roster[i].ObjectId);
  }
  // Raised only after every Index and dictionarySort entry is written, so a handler can look up
  // any mecha's new place.
  for (int id : ids) OnSortEvent.Raise(id);
}

void DatabaseManager::SortListTeamCharacter() {
  // The direction stays stored, so a later SortByLevel also puts the highest first.
  characterManager.IsHigh = -1;
  SortRoster(characterManager.listCharacterTeam, -1, StarOrder);
}

// ---- Grants ----

int DatabaseManager::NewObjectId() const {
  std::set<int> taken;
  for (const ElementCharacter& mecha : characterManager.listCharacterTeam) taken.insert(mecha.ObjectId);
  if (taken.empty()) return 1;
  // Ids 1, 2 and 7 give 8, not 3: gaps are left alone until the highest id reaches INT_MAX. The
  // lower bound of 1 covers a roster whose ids are all negative.
  if (*taken.rbegin() < INT_MAX) return std::max(1, *taken.rbegin() + 1);
  int id = 1;
  while (taken.count(id)) ++id;  // a roster is far smaller than the ids, so a gap exists
  return id;
}

void DatabaseManager::AddMoreCharacter(int typeCharacter, int rank, int level) {
  const std::string id = std::to_string(typeCharacter);
  const PlayerData* definition = GetPlayerDataByID(id);
  if (!definition) {
    Log::Error("AddMoreCharacter: no mecha definition ", id, "; nothing granted");
    return;
  }
  ElementCharacter mecha = ListManagerConvert::Create();
  mecha.PlayerID = id;
  mecha.Level = level;
  mecha.Star = rank;
  // A new mecha starts at full health, from the same formula as MaxHealthOf, which later caps its
  // repair.
  mecha.CurrentHealth =
      static_cast<float>(Master::GetDataMecha(*definition, rank, level, 1, definition->Health));
  mecha.Index = static_cast<int>(characterManager.listCharacterTeam.size()) + 1;
  mecha.ObjectId = NewObjectId();
  mecha.IndexOfChooseManager = -1;
  mecha.SlotChipsCharacters.assign(kNewMechaChipSlots, -1);
  characterManager.listCharacterTeam.push_back(std::move(mecha));
  if (MenuHooks::showDotTeam) MenuHooks::showDotTeam();
  SaveListCharacter();
}

void DatabaseManager::AddMoreEnemy(int typeEnemy, int level) {
  // An unknown kind would make the stored base unreadable at the next load.
  if (typeEnemy < 0 || typeEnemy >= kTypeTileCount) {
    Log::Error("AddMoreEnemy: no placeable kind ", typeEnemy, "; nothing granted");
    return;
  }
  auto& owned = mapInformation.currentObjectCount;
  auto entry = std::find_if(owned.begin(), owned.end(), [&](const ElementOption& option) {
    // Kind and level together identify a stack, so the same creep at levels 1 and 2 is counted in
    // two entries.
    return option.id == typeEnemy && option.level == level;
  });
  if (entry != owned.end())
    entry->count += 1;
  else
    owned.emplace_back(typeEnemy, level, 1);
  SaveDataMap();
}

void DatabaseManager::AddMoreFood(int typeFood) {
  if (typeFood < 0 || typeFood >= kFoodKindCount) {
    Log::Error("AddMoreFood: no experience item kind ", typeFood, "; nothing granted");
    return;
  }
  auto& counts = userData.ObjLevelUpHave;
  // With one count stored and typeFood 2, the list grows to three entries, the new ones 0.
  if (static_cast<int>(counts.size()) <= typeFood) counts.resize(typeFood + 1, 0);  // an older record
  counts[typeFood] += 1;
  SaveDataUser(true);
}

// Changes the count in memory only and asks for no save; other types change nothing.
void DatabaseManager::AddMoreConsumer(int typeConsumer) {
  if (typeConsumer == 0)
    userData.ChipHp += 1;
  else if (typeConsumer == 1)
    userData.ChipDamage += 1;
  else if (typeConsumer == 2)
    userData.ChipJump += 1;
}

// ---- Offline repair ----

void DatabaseManager::SaveRegenTime() {
  // Before the first server time the stamp would be year 1, and the next repair would heal everything.
  if (Master::dateTimeNow == DateTime::MinValue()) {
    Log::Warning("SaveRegenTime: no server time yet; the repair time is kept");
    return;
  }
  characterManager.TimeRepairShop = Master::dateTimeNow.ToString();
}

// The early returns leave the repair stamp alone, so the time that passed still counts at the next
// call that gets through.
void DatabaseManager::CheckRegens() {
  if (userData.IndexProgressTutorial != kRepairStage) return;
  const DateTime now = Master::dateTimeNow;
  if (now == DateTime::MinValue()) {
    Log::Warning("CheckRegens: no server time yet; nothing repaired");
    return;
  }
  // Stays 0 when the stamp is unreadable: nothing is healed, but the team check still runs and a
  // fresh stamp is written below.
  double minutes = 0;
  std::string why;
  if (std::optional<DateTime> settled = DateTime::Parse(characterManager.TimeRepairShop, &why))
    minutes = std::max(0.0, (now - *settled) / 60.0);  // a stamp ahead of the server repairs nothing
  else
    Log::Error("CheckRegens: unreadable repair time \"", characterManager.TimeRepairShop, "\": ", why,
               "; repairing from now on");

  bool leftTeam = false;
  // By index: the roster screen's hooks below run in the middle of the loop.
  for (std::size_t i = 0; i < characterManager.listCharacterTeam.size(); ++i) {
    ElementCharacter& mecha = characterManager.listCharacterTeam[i];
    if (const std::optional<int> max = MaxHealthOf(mecha)) {
      const float maxHealth = static_cast<float>(*max);
      // Whole points only: 90 seconds are 1.5 minutes, and with a maximum of 250 that is 3.75, so
      // 3 points are added.
      mecha.CurrentHealth +=
          static_cast<float>(std::trunc(minutes * maxHealth * kRepairPercentPerMinute / 100));
      if (mecha.CurrentHealth > maxHealth) mecha.CurrentHealth = maxHealth;
    } else {
      Log::Error("CheckRegens: no mecha definition ", mecha.PlayerID, "; not repaired");
    }
    // Tested after the repair, so a mecha healed to 1 or more keeps its place. One without a
    // definition is tested with its health as it was.
    if (mecha.CurrentHealth < 1 && mecha.IndexOfChooseManager != -1) {
      // Has to come before the slot is set to -1 below, since it compares the mecha's old slot
      // with the selected one.
      if (mecha.IndexOfChooseManager == userData.IndexSelectedTeamManager) {
        userData.IndexSelectedTeamManager = -1;
        SaveField("user.IndexSelectedTeamManager", "-1");
      }
      mecha.IndexOfChooseManager = -1;
      leftTeam = true;
      // Copied before the hooks run, because a hook that changes the roster could leave the mecha
      // reference dangling.
      const int objectId = mecha.ObjectId;
      if (MenuHooks::callBackCollect) MenuHooks::callBackCollect(objectId);
      if (MenuHooks::returnIndexSelectedFirst) MenuHooks::returnIndexSelectedFirst();
    }
  }
  // Sorting waits until the loop is over; inside it, entries would move past the index and be
  // healed twice or skipped.
  if (leftTeam) SortListCharacter(characterManager.SortType, characterManager.IsHigh);
  // Moves the stamp to the time used above, so the same minutes are not repaired again.
  characterManager.TimeRepairShop = now.ToString();
  Master::isDataChanged = true;
  if (MenuHooks::changeUI) MenuHooks::changeUI();
}

void DatabaseManager::SaveField(const std::string& path, const std::string& value) {
  // The watcher hears the request before the tutorial gate in SaveElementUserData, so also when
  // that gate then drops the save.
  if (onFieldSaveAsked) onFieldSaveAsked(path, value);
  SaveElementUserData(path, value);
}

}  // namespace game
