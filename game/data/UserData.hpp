#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// One shop deal of the day.
struct DailyDeals {
  int type = 0;         // 0 a mecha, 1 a creep or trap
  int indexObject = 0;  // the mecha definition id, or the TypeTile of the creep or trap
  int numberGemsBuy = 0;
  bool isBuyed = false;

  friend bool operator==(const DailyDeals&, const DailyDeals&) = default;
};

// The player's state of one daily quest.
struct CurrentProgressDaily {
  int IndexQuest = 0;
  int CurrentProgress = 0;
  int CheckState = 0;  // 1 running, 0 claimable, 2 claimed

  friend bool operator==(const CurrentProgressDaily&, const CurrentProgressDaily&) = default;
};

// The player's saved record, document "user". Date-time members hold the fixed DateTime text form.
struct UserData {
  std::string userName;
  std::string userId;
  std::string upLoadId;
  int userPoint = 0;
  int successfullRaids = 0;
  int successfulDefenses = 0;
  int failRaids = 0;
  int failDefenses = 0;
  int userWinStreak = 0;
  int typeMap = 0;   // base theme
  int typeBoss = 0;  // defending boss index
  int StonsMap = 0;
  int Gems = 0;
  int Coins = 0;
  int NanoChips = 0;
  int IndexSelectedTeamManager = 0;  // lead team slot, -1 none
  std::string TimeCheckRegen;
  int numberCampaignUnlocked = 0;
  std::string DailyDealTime;
  std::string DailyRewardTime;
  int IndexDailyGet = 0;
  int LevelRepairShop = 0;
  int LevelTeleport = 0;
  int LevelNetMinerShop = 0;
  std::string TimeGetMinerShop;
  int LevelChipMakerShop = 0;
  std::string TimeGetMakerShop;
  int LevelCryptoBankShop = 0;
  std::string TimeGetCryptoBankShop;
  std::vector<int> ObjLevelUpHave;  // count per experience item kind
  std::vector<int> isUnlockThemes;  // per theme: -1 locked, 0 unlocked
  std::vector<int> isUnlockBoss;    // per boss: -1 locked, else its level minus one
  std::vector<int> listBuyCapsults;
  std::vector<DailyDeals> listDailyDeals;
  std::vector<CurrentProgressDaily> currentQuest;
  std::vector<int> slotEquip;
  int ChipHp = 0;
  int ChipDamage = 0;
  int ChipJump = 0;
  int IndexProgressTutorial = 0;
  int LevelPlayer = 0;
  int CurrentExpPlayer = 0;
  int NumberGachaSpeedupFree = 0;

  friend bool operator==(const UserData&, const UserData&) = default;
};

// Domains of the members that the game uses as indices or kinds. A user record that holds a value outside
// them (or a list longer than kMaxUserListEntries) is refused whole, so no screen ever indexes past a table.
inline constexpr int kThemeCount = 5;
inline constexpr int kBossCount = 7;
inline constexpr int kTeamSlotCount = 3;
inline constexpr int kLastCampaignLevel = 35;
inline constexpr int kLoginBoardDays = 28;  // IndexDailyGet may stand at 28 right after the last day
inline constexpr int kMaxFusionCoreLevel = 15;
inline constexpr int kMaxBuildingLevel = 10;
inline constexpr int kMaxTutorialStage = 10;  // 10 only for a moment at the first login
inline constexpr int kMaxBossStoredLevel = 9;
inline constexpr int kDailyQuestCount = 9;
inline constexpr std::size_t kMaxUserListEntries = 64;

nlohmann::ordered_json ToJsonValue(const DailyDeals& deal);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, DailyDeals& deal);
nlohmann::ordered_json ToJsonValue(const CurrentProgressDaily& quest);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, CurrentProgressDaily& quest);
nlohmann::ordered_json ToJsonValue(const UserData& user);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, UserData& user);

// The "user" document. FromJson leaves the record untouched and logs why when the text is not a good record.
std::string ToJson(const UserData& user);
ReadResult FromJson(std::string_view text, UserData& user);
ReadResult FromJsonValue(const nlohmann::ordered_json& value, UserData& user);

}  // namespace game
