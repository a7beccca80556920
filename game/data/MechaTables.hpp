#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// One mecha kind, editor data.
struct PlayerData {
  std::string PlayerID;  // the mecha kind as decimal text, the lookup key
  std::string PlayerName;
  int TypeMecha = 0;  // 1 Vuzur, 2 Dorizav, 3 Vod, 4 Zizur, 5 Gladian, 6 Vertia
  float Health = 0;
  float STA = 0;
  float Damage = 0;
  float Exp = 0;
  float MoveSpeed = 0;
  float JumpSpeed = 0;
  float IsShootAttack = 0;
  float BulletSpeed = 0;
  float DelayAttackTime = 0;
  std::string skillName;
  std::string skillInfor;
  int ManaSKill = 0;

  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

// Level exponents of one mecha kind; entry k serves stat kind k (1 health, 2 energy, 3 damage, 4 exp).
struct IncreaseLevel {
  std::vector<float> TypeIncreaseLevel = std::vector<float>(5);

  friend bool operator==(const IncreaseLevel&, const IncreaseLevel&) = default;
};

// Star multipliers of one mecha kind; entry s - 1 serves s stars.
struct IncreaseRank {
  std::vector<float> numberRank = std::vector<float>(5);

  friend bool operator==(const IncreaseRank&, const IncreaseRank&) = default;
};

// Growth tables of the stat formula, one entry per mecha kind (index TypeMecha - 1). The data holds six
// kinds; a fresh record makes four.
struct IncreaseCharacter {
  std::vector<IncreaseLevel> increaseLevel = std::vector<IncreaseLevel>(4);
  std::vector<IncreaseRank> increaseRank = std::vector<IncreaseRank>(4);

  friend bool operator==(const IncreaseCharacter&, const IncreaseCharacter&) = default;
};

// Mecha kinds 1 to 6 (PlayerData::TypeMecha).
inline constexpr int kMechaKindCount = 6;
// Entries 1 to 4 of TypeIncreaseLevel are read, one per stat kind.
inline constexpr int kStatKindCount = 4;

nlohmann::ordered_json ToJsonValue(const PlayerData& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, PlayerData& row);
nlohmann::ordered_json ToJsonValue(const IncreaseLevel& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, IncreaseLevel& row);
nlohmann::ordered_json ToJsonValue(const IncreaseRank& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, IncreaseRank& row);
nlohmann::ordered_json ToJsonValue(const IncreaseCharacter& tables);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, IncreaseCharacter& tables);

// The growth tables are one object rather than a list of rows.
ReadResult FromJson(std::string_view text, IncreaseCharacter& tables);

}  // namespace game
