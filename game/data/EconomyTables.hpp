#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/data/ReadResult.hpp"

namespace game {

// One chip pack of the Fusion Core, by capsule type.
struct CreateGachaInfor {
  int TransmissionType = 0;
  float HourTimeCreate = 0;  // production hours at core multiplier 1
  int LevelUnlock = 0;
  int NanoChipNeeded = 0;
  float PercentLossPerRaid = 0;
  float TotalLossValue = 0;
  float ProtectedAmount = 0;
  friend bool operator==(const CreateGachaInfor&, const CreateGachaInfor&) = default;
};

// One level of the Fusion Core, by UserData::LevelTeleport.
struct TeleportBuilding {
  int NumberSlot = 0;       // production slots open
  int NumberSlotTech = 0;   // chip pack kinds open
  float TimeCountDown = 0;  // time multiplier
  std::string Description;
  int GemUpgrade = 0;
  friend bool operator==(const TeleportBuilding&, const TeleportBuilding&) = default;
};

// One level of a production building (net miner, chip maker, crypto bank).
struct BuildCreate {
  float TimeHourWaitComplete = 0;
  int NumberNetCoins = 0;  // yield of one cycle
  int GemUpgrade = 0;
  friend bool operator==(const BuildCreate&, const BuildCreate&) = default;
};

// A daily quest definition.
struct QuestData {
  int IndexQuest = 0;
  std::string DailyNameQuest;
  std::string DailyQuestDetail;
  int GoldReward = 0;
  int GemsReward = 0;
  int CurrentProgress = 0;
  int CompleteProgress = 0;  // the progress that makes it claimable
  friend bool operator==(const QuestData&, const QuestData&) = default;
};

enum class DailyRewardType : int {
  Gold = 0,
  Chips = 1,
  Gems = 2,
  ExpSmall = 3,
  ExpLarge = 4,
  ExpBig = 5,
  RandomCrepTrap = 6,
  RandomCharacter = 7,
};

// One day of the login board; row i is day i + 1.
struct DailyReward {
  int dailyRewardType = 0;  // a DailyRewardType value
  int numberReward = 0;
  friend bool operator==(const DailyReward&, const DailyReward&) = default;
};

// One mecha pack of the shop.
struct MechaPack {
  int indexPack = 0;
  std::string packName;
  float pricePack = 0;
  float oldPricePack = 0;
  int typeMecha = 0;  // mecha definition id of the granted mecha
  int lvMecha = 0;    // its level; its stars are lvMecha / 10
  int goldsPack = 0;
  int gemsPack = 0;
  friend bool operator==(const MechaPack&, const MechaPack&) = default;
};

// Prices and text of one base theme.
struct ThemeInformation {
  int goldBuy = 0;
  int gemBuy = 0;
  std::string descriptionTheme;
  friend bool operator==(const ThemeInformation&, const ThemeInformation&) = default;
};

inline constexpr int kMechaPackCount = 6;

nlohmann::ordered_json ToJsonValue(const CreateGachaInfor& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, CreateGachaInfor& row);
nlohmann::ordered_json ToJsonValue(const TeleportBuilding& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, TeleportBuilding& row);
nlohmann::ordered_json ToJsonValue(const BuildCreate& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BuildCreate& row);
nlohmann::ordered_json ToJsonValue(const QuestData& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, QuestData& row);
nlohmann::ordered_json ToJsonValue(const DailyReward& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, DailyReward& row);
nlohmann::ordered_json ToJsonValue(const MechaPack& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, MechaPack& row);
nlohmann::ordered_json ToJsonValue(const ThemeInformation& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, ThemeInformation& row);

}  // namespace game
