#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/data/BossTables.hpp"
#include "game/data/CampaignMapInformation.hpp"
#include "game/data/CampaignTables.hpp"
#include "game/data/CharacterManager.hpp"
#include "game/data/CreepTables.hpp"
#include "game/data/EconomyTables.hpp"
#include "game/data/GachaManager.hpp"
#include "game/data/LeagueTables.hpp"
#include "game/data/ManagerRevenger.hpp"
#include "game/data/MapInformation.hpp"
#include "game/data/MechaTables.hpp"
#include "game/data/ProgressCampaign.hpp"
#include "game/data/UserData.hpp"

namespace game {

// The persistent data hub: the game's tables (read from assets/tables), the live records of the
// player and of the current raid opponent, and every load and save of them.
class DatabaseManager : public Behaviour {
 public:
  // Tables, read-only at run time.
  IncreaseCharacter increaseCharacter;
  std::vector<PlayerData> playerDatas;
  std::vector<EnemyData> enemyDatas;
  std::vector<TrapData> trapDatas;
  std::vector<CreateGachaInfor> createGachaInformation;
  std::vector<UpGradeObject> upGradeObjects;
  std::vector<BossInformation> bossInformations;
  std::vector<ThemeInformation> themeInformations;
  std::vector<QuestData> questData;
  std::vector<RankLeaderBoard> rankOfGame;
  std::vector<TeleportBuilding> teleportBuilding;
  std::vector<BuildCreate> netMinerBuilding;
  std::vector<BuildCreate> nanoChipBuilding;
  std::vector<BuildCreate> cryptoBuilding;
  std::vector<DailyReward> dailyRewards;
  std::vector<RewardCampaignWin> rewardCampaignWins;
  std::vector<CollectStarCampaignData> dataCollectStarCampaigns;
  std::vector<BaseRaidReward> listRaidRewardRanks;
  std::vector<ReputationLevel> listReputation;
  std::vector<std::string> CampaignNames;
  std::vector<MechaPack> listMechaPack;

  // Live records.
  UserData userData;
  UserData userOtherData;
  CharacterManager characterManager;
  GachaManager gachaManager;
  MapInformation mapInformation;
  MapInformation mapInformationFinding;
  ProgressCampaign progressCampaign;
  ManagerRevenger managerRevenger;

  std::map<int, int> dictionarySort;

  // Lookups: the first match in list order, or null.
  const PlayerData* GetPlayerDataByID(const std::string& id) const;
  const EnemyData* GetEnemyDataByID(const std::string& id) const;
  const TrapData* GetTrapDataByID(const std::string& id) const;
  const QuestData* GetQuestData(int indexQuest) const;
  CurrentProgressDaily* GetCurrnetProgressDaily(int indexQuest);

  // ---- Backend requests and persistence (DatabaseRequests.cpp) ----
  static constexpr const char* pathLoadCampain = "Data/Campaigns/";

  // Runs action after a successful connectivity probe; a failed probe opens the lost-connection
  // panel and drops the action.
  void CheckInterNet(std::function<void()> action);
  // Saves, each behind its gate on the tutorial stage.
  void SaveDataUser(bool isMyData);
  void SaveElementUserData(const std::string& path, const std::string& value, const std::string& idPlayer = "");
  void SaveListCharacter();
  void SaveDataMap();
  void SaveDataGacha();
  void GSSaveCampaign(const std::string& path, const std::string& val);
  void SaveAllData();
  // Loads.
  void GSLoadDataMap(const std::string& idPlayer, std::function<void()> method);
  void LoadDataMapOtherUser(const std::string& idPlayer, std::function<void()> oncomplete);
  void GSLoadDataGacha(const std::string& idPlayer);
  void GSLoadCampaign(const std::string& idPlayer, const std::string& path, int NUMBER);
  void GSLoadDataOtherUser(const std::string& idPlayer);
  void SetIdPlayerAttack(const std::string& idPlayer, const AttackPlayerInfor* playerInfor);
  void PostScoreBttn(int score, const std::string& urlImage);
  // Local copies under preference keys.
  void SaveMapDataToPlayerPrebs(const std::string& key);
  void SaveDataToObsPlayerPrebs(const std::string& key, const std::string& data);
  bool ConverJsonToMap(const std::string& map);
  // The campaign level resource at pathData, or nothing (with a logged error).
  std::optional<CampaignMapInformation> LoadDataFromResources(const std::string& pathData);

  // ---- The data hub (DatabaseManager.cpp) ----

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
