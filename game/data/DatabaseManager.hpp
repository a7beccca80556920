#pragma once
#include <cstdint>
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
#include "game/data/LoadedDocuments.hpp"
#include "game/data/LeagueTables.hpp"
#include "game/data/ManagerRevenger.hpp"
#include "game/data/MapInformation.hpp"
#include "game/data/MechaTables.hpp"
#include "game/data/ProgressCampaign.hpp"
#include "game/data/SaveQueue.hpp"
#include "game/data/UserData.hpp"

struct BackendMessage;
class Camera;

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
  // Experience the player needs to leave each level, by level (0 to kMaxReputationLevel).
  std::vector<int> listExpPlayer;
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

  // The PNG of the last base preview taken.
  std::vector<std::uint8_t> bytes;
  // Takes camera's picture of the edited base into bytes at the end of the frame.
  Routine TakeScreenShoot(Handle<Camera> camera);

  // Lookups: the first match in list order, or null.
  const PlayerData* GetPlayerDataByID(const std::string& id) const;
  const EnemyData* GetEnemyDataByID(const std::string& id) const;
  const TrapData* GetTrapDataByID(const std::string& id) const;
  const QuestData* GetQuestData(int indexQuest) const;
  CurrentProgressDaily* GetCurrnetProgressDaily(int indexQuest);

  // ---- Backend requests and persistence (DatabaseRequests.cpp) ----
  static constexpr const char* pathLoadCampain = "Data/Campaigns/";
  // Requests that are sent again on an error reply: at most this many tries in all, at least this
  // far apart (real time), then the lost-connection panel.
  static constexpr int kMaxRequestTries = 10;
  static constexpr float kRetryDelaySeconds = 1.0f;
  // Points either side of the player's own that find-match looks in.
  static constexpr int kFindMatchWindow = 300;

  // Runs action after a successful connectivity probe, once the player's waiting saves are
  // through; a failed probe opens the lost-connection panel and drops the action.
  void CheckInterNet(std::function<void()> action);
  // Saves, each behind its gate on the tutorial stage (tested now). They join one queue that
  // sends them in call order with the documents as they are now; a newer copy of a document
  // replaces a queued older one. A save that cannot go waits, across restarts too.
  void SaveDataUser(bool isMyData);
  void SaveElementUserData(const std::string& path, const std::string& value, const std::string& idPlayer = "");
  void SaveListCharacter();
  void SaveDataMap();
  void SaveDataGacha();
  void GSSaveCampaign(const std::string& path, const std::string& val);
  void SaveAllData();
  // A store purchase's claim on its receipt, on the ordered save path; its reply grants the purchase
  // (SaveQueue::onClaimAnswered). True once the claim is kept on the device. HasReceiptClaim: a claim
  // of that receipt waits in the queue.
  bool SaveReceiptClaim(const std::string& receiptId, const std::string& productId);
  bool HasReceiptClaim(const std::string& receiptId);
  // The first login's four saves (user record, base, capsules, roster), with the user record at
  // tutorialStage (0 for play, 9 for a test account).
  void SaveNewPlayerRecords(int tutorialStage);
  // The named first records ("user", "map", "gacha", "listPlayer") as the hub holds them, in one save
  // that the backend stores only where none is stored.
  void QueueFirstRecords(const std::vector<std::string>& names);
  // How a request that is tried again came out: a good reply, the backend's refusal (an error reply
  // or a bad document), the backend's "NOT_FOUND", or no answer at all (not reached, too late,
  // unreadable).
  enum class Outcome { Good, Refused, Absent, Unanswered };

  // Sign-in: whether the player is known (and his backend id), his user record and his roster.
  // A known player's own documents count as not loaded from then on, each until its load succeeds:
  // their saves wait meanwhile, so a new player's records never replace his. onFailed hears why
  // when the backend refused or the reply was not good (not after a failed probe: the
  // lost-connection panel is open then).
  using FailureHandler = std::function<void(const std::string& why)>;
  void CheckFirstLogin(std::function<void(const std::string& idUserGS, bool knownPlayer)> onReply,
                       FailureHandler onFailed = nullptr);
  void LoadDataUser(std::function<void()> onLoaded);
  void LoadListCharacter(std::function<void()> onLoaded);
  // The known player's user record, and then (tutorial finished) his base, capsules, campaign and
  // roster, each load tried up to kMaxRequestTries times: done(true) once all are in, done(false)
  // once one could not be loaded (unanswered, the lost-connection panel is open by then). One of
  // the four that was never stored keeps the new player's values.
  void LoadOwnRecord(std::function<void(bool loaded)> done);
  void LoadOwnDocuments(std::function<void(bool loaded)> done);
  // The tutorial starts again: base, capsules, campaign and roster stay the new player's and are
  // saved as such.
  void KeepNewPlayerDocuments();
  void ExpectOwnDocuments();
  // An own document arrived: it may be saved from now on, and a save that waited for it goes.
  void DocumentLoaded(LoadedDocuments::Document document);
  bool IsDocumentLoaded(LoadedDocuments::Document document) const { return documents_.Loaded(document); }
  // Loads.
  void GSLoadDataMap(const std::string& idPlayer, std::function<void()> method);
  void LoadDataMapOtherUser(const std::string& idPlayer, std::function<void()> oncomplete);
  void GSLoadDataGacha(const std::string& idPlayer);
  void GSLoadCampaign(const std::string& idPlayer, const std::string& path, int NUMBER);
  void GSLoadDataOtherUser(const std::string& idPlayer);
  void SetIdPlayerAttack(const std::string& idPlayer, const AttackPlayerInfor* playerInfor);
  void PostScoreBttn(int score, const std::string& urlImage);
  // Find-match by the player's points (window kFindMatchWindow, the lower bound not below 0; each
  // try takes the points as they are then) and the load of a given opponent: the record lands in
  // userOtherData and Master::userIdFinding, then the callback runs. Error replies are retried
  // (bounded, see kMaxRequestTries); when the last try is refused (no opponent in the window, no
  // such player) onNoOpponent runs, when it is unanswered the lost-connection panel opens.
  void QueryFindMatch(std::function<void()> onFound, std::function<void()> onNoOpponent = nullptr);
  void LoadOtherUserForFindMatch(const std::string& idPlayer, std::function<void()> onLoaded,
                                 std::function<void()> onNoOpponent = nullptr);
  // The player's own place in the leaderboard; retried like find-match.
  void GetMyRank(std::function<void(int myRank)> onRank);
  // Whether a raider is online (the revenge row asks only at tutorial stage 9).
  void CheckOnline(const std::string& idPlayer, std::function<void(bool online)> onAnswer);
  // The revenge list into managerRevenger; ok false on an error reply (the list shows its empty state).
  void GetListAttackPlayer(std::function<void(bool ok)> onDone);
  // The avatars (Base64 PNG, "" for none) of the given players, in their order.
  void GetImages(const std::vector<std::string>& userIds,
                 std::function<void(const std::vector<std::string>& images)> onImages);
  void ChangeDisplayName(const std::string& newName);
  // The backend's upload-complete message: keeps its id in the user record and saves it.
  void GetUploadMessage(const BackendMessage& message);
  // Local copies under preference keys.
  void SaveMapDataToPlayerPrebs(const std::string& key);
  void SaveDataToObsPlayerPrebs(const std::string& key, const std::string& data);
  bool ConverJsonToMap(const std::string& map);
  // The campaign level resource at pathData, or nothing (with a logged error).
  std::optional<CampaignMapInformation> LoadDataFromResources(const std::string& pathData);
  // The level Master::intLevelEditCampaign names.
  std::optional<CampaignMapInformation> LoadCurrentCampaignLevel();
  // The saves still waiting for the backend, oldest first.
  const std::vector<PendingSave>& PendingSaves() { return saveQueue_.pending(); }

  void Start() override;

 private:
  std::string OwnId() const;
  void QueueUserRecord(const UserData& record);
  SaveQueue saveQueue_{*this};
  LoadedDocuments documents_;
  Subscription uploadSubscription_;

 public:
  // ---- The data hub (DatabaseManager.cpp, DatabaseTables.cpp) ----

  // Raised once per roster entry after a sort, with its ObjectId; its card moves to dictionarySort[id].
  static inline Event<int> OnSortEvent;
  // Watches the single-field saves that the hub itself asks for (tests).
  static inline std::function<void(const std::string& path, const std::string& value)> onFieldSaveAsked;

  // Problems found when the tables were read, one line each; empty when every table is complete.
  std::vector<std::string> tableFaults;
  // Reads every table under assets/tables and the new player's records; logs and lists what is missing
  // or short. A table that cannot be read stays empty. True when nothing was wrong.
  bool LoadTables();

  ElementCharacter* GetCharacterWithObjectID(int id);
  // The team member in slot indexUsing (0 to 2), none for -1.
  ElementCharacter* GetCharacterUsing(int indexUsing);
  // The team members in roster order; the pointers live until the roster changes.
  std::vector<ElementCharacter*> GetListCharacterUsing();
  // A mecha's maximum health (the stat formula at its stars and level), or none without its definition.
  std::optional<int> MaxHealthOf(const ElementCharacter& mecha) const;
  // The league of a point total: the first of the ten leagues with rankMin < userPoint < rankMax, else 0.
  int GetRankPlayer(int userPoint) const;

  // sortType 0 by star, 1 by level, 2 by health; isHigh -1 highest first, 1 lowest first.
  void SortListCharacter(int sortType, int isHigh);
  void SortByStar();
  void SortByLevel();
  void SortByHealth();
  // Highest stars first, leaving positions, the sort dictionary and the broadcast alone.
  void SortListTeamCharacter();

  // Grants: a mecha kind at stars and level; one creep, trap or object at a level; one experience item;
  // one upgrade chip (0 health, 1 damage, 2 jump).
  void AddMoreCharacter(int typeCharacter, int rank, int level);
  void AddMoreEnemy(int typeEnemy, int level);
  void AddMoreFood(int typeFood);
  void AddMoreConsumer(int typeConsumer);
  // Marks the roster's health as settled up to the server time.
  void SaveRegenTime();
  // The repair of the roster's health for the time since it was last settled (1 % a minute).
  void CheckRegens();

  void Awake() override;
  void OnDestroy() override;

 private:
  void SortBy(int sortType);
  int NewObjectId() const;
  void SaveField(const std::string& path, const std::string& value);
};

}  // namespace game
