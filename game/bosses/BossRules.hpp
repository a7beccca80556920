#pragma once
#include <variant>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "game/data/BossTables.hpp"

class Behaviour;
class GameObject;
class SkeletonAnimation;

namespace game {

class DatabaseManager;

// What every boss fight shares outside the scene: which level it fights at, its level data,
// what its death is worth, and the death effect that wins the battle.
namespace BossRules {

inline constexpr int kBossCount = 7;
inline constexpr int kBossLevels = 10;
inline constexpr int kTutorialFirstFight = 1;  // the tutorial stage of the first boss fight
inline constexpr int kTutorialWorldClear = 9;
inline constexpr const char* kDeadAnimation = "Dead";
inline constexpr const char* kWinEvent = "AStang";

// The boss level (0 for the first) that boss bossIndex fights at in the current battle mode:
// its own stored level in a boss test (a locked boss fights at 0), the fixed level of its world
// in the campaign, the defender's stored level in a raid.
int LevelOf(int bossIndex);
// The fixed campaign level of a boss: world w's boss at w + 1, the others 0.
int CampaignLevelOf(int bossIndex);
// The player's tutorial stage, 9 without player data.
int TutorialStage();
// Experience a boss's death reports.
float DeathExperience(int bossIndex, int level);

// The level data of a boss, or null (logged) when its catalogue entry is missing or of another shape.
template <typename T>
const T* DataOf(int bossIndex);
const BossInformation* InformationOf(int bossIndex);

// A per-level value, the last one for a level past the list and 0 for an empty list (logged).
float AtLevel(const std::vector<float>& list, int level, const char* what);

// Uniform real in [low, high] from the game's random source.
float Uniform(float low, float high);

// The body joins the follow camera (with those influences) when it has at most one target,
// forward focus goes off and the first target weighs fully.
void FollowBody(GameObject& body, float influenceH = 1, float influenceV = 1);

// Plays the death effect's "Dead" once and wins the battle at its "AStang" event. The
// subscription lives in the caller (one per fight) so that a second death cannot win twice.
void PlayDeathEffect(SkeletonAnimation& effect, Behaviour& owner, Subscription& onEvent);

}  // namespace BossRules

template <typename T>
const T* BossRules::DataOf(int bossIndex) {
  const BossInformation* info = InformationOf(bossIndex);
  const T* data = info ? std::get_if<T>(&info->dataBase) : nullptr;
  if (info && !data) Log::Error("boss ", bossIndex, ": its level data has another shape");
  return data;
}

}  // namespace game
