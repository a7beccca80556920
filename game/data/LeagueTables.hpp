#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/data/ReadResult.hpp"

namespace game {

// One league; the ten rows in order are the league indices 0 to 9.
struct RankLeaderBoard {
  std::string rankType;  // league name
  int rankMax = 0;
  int rankMin = 0;
  friend bool operator==(const RankLeaderBoard&, const RankLeaderBoard&) = default;
};

// The raid reward of one league.
struct BaseRaidReward {
  int golds = 0;
  int gems = 0;
  int nanoChips = 0;
  int ExpPlayer = 0;
  friend bool operator==(const BaseRaidReward&, const BaseRaidReward&) = default;
};

// The reward for reaching a player level; row n is level n.
struct ReputationLevel {
  int gold = 0;
  int gems = 0;
  int typeGacha = 0;  // capsule type of the packs
  int numberGacha = 0;
  bool isOpenMoreSton = false;
  friend bool operator==(const ReputationLevel&, const ReputationLevel&) = default;
};

inline constexpr int kLeagueCount = 10;
// The highest player level that still has a reward row (a level of 50 can still rise to 51).
inline constexpr int kMaxReputationLevel = 51;

nlohmann::ordered_json ToJsonValue(const RankLeaderBoard& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, RankLeaderBoard& row);
nlohmann::ordered_json ToJsonValue(const BaseRaidReward& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BaseRaidReward& row);
nlohmann::ordered_json ToJsonValue(const ReputationLevel& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, ReputationLevel& row);

}  // namespace game
