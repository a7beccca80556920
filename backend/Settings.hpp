#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

enum class LogLevel { Info, Warning, Error };

// Gold, gems and nano chips, in the order the raid reward rows list them.
struct Currencies {
  int golds = 0;
  int gems = 0;
  int nanoChips = 0;
};

// One league: its point bounds (both strict) and the raid reward a winning raider takes from a defender in
// it.
struct League {
  int rankMin = 0;
  int rankMax = 0;
  Currencies raidReward;
};

// What bounds a raid's write-back to the defender: the league table the game uses, and the most a battle's
// pickups can add to the reward. Across raids: a defender loses at most one raid's bounds to one attacker per
// raid window and `defenderRaidsPerDay` raids' bounds to all attackers together per day, and an attacker
// starts at most `raidStartsPerHour` raids an hour.
struct RaidRules {
  std::vector<League> leagues;
  Currencies pickupCap;
  int raidStartsPerHour = 30;
  int defenderRaidsPerDay = 5;

  // The first league with rankMin < points < rankMax, otherwise league 0 (as the game counts it).
  int LeagueOf(int points) const;
  Currencies RewardAt(int points) const;
};

// Reads {"rankOfGame":[{"rankMin","rankMax"}...],"listRaidRewardRanks":[{"golds","gems","nanoChips"}...],
// "raidPickupCap":{"golds","gems","nanoChips"},"raidLimits":{"raidStartsPerHour","defenderRaidsPerDay"}}
// ("raidLimits" optional); throws std::runtime_error on a malformed text.
RaidRules ParseRaidRules(std::string_view jsonText);
RaidRules LoadRaidRules(const std::string& path);

struct Settings {
  // Public keys (PEM) of the identity providers, which identity tokens must be signed by; none refuses every
  // identity connect.
  std::vector<std::string> identityKeys;
  RaidRules raidRules;

  std::size_t maxRequestBytes = 4u << 20;
  std::size_t maxDocumentBytes = 256u << 10;  // one stored document as JSON text
  std::size_t maxAvatarBytes = 256u << 10;    // the Base64 avatar text of a score
  std::size_t maxPreviewBytes = 1u << 20;     // a base preview, decoded
  std::size_t maxNameBytes = 64;
  std::size_t maxJsonDepth = 64;              // objects and lists in one request, nested

  std::int64_t sessionLifetimeSeconds = 30 * 24 * 3600;  // counted from a session's last use
  std::int64_t raidWindowSeconds = 3600;                 // how long after its start a raid may write back
  // The fixed account every new player raids in the tutorial: loading his record starts a raid. Empty: none.
  std::string tutorialOpponentId;
  int findMatchWidenStep = 300;                          // points added on each side per widening step

  // Unix seconds; empty means the system clock. Tests fix it.
  std::function<std::int64_t()> clock;
  // Where the backend logs; empty means standard error. Never receives tokens or secrets.
  std::function<void(LogLevel, const std::string&)> log;
};

}  // namespace backend
