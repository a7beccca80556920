#include "game/data/DatabaseManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
template <typename Row, typename Key>
const Row* FindFirst(const std::vector<Row>& rows, Key Row::*field, const Key& value) {
  for (const Row& row : rows)
    if (row.*field == value) return &row;
  return nullptr;
}
}  // namespace

void DatabaseManager::Awake() {
  engine().DontDestroyOnLoad(gameObject());
  if (Master::DataBase.Get() && Master::DataBase.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  Master::DataBase = this;
}

void DatabaseManager::OnDestroy() {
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

CurrentProgressDaily* DatabaseManager::GetCurrnetProgressDaily(int indexQuest) {
  for (CurrentProgressDaily& quest : userData.currentQuest)
    if (quest.IndexQuest == indexQuest) return &quest;
  return nullptr;
}


}  // namespace game
