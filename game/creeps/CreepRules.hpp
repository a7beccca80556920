#pragma once
#include <optional>
#include <random>
#include <vector>

namespace game {

class DatabaseManager;
struct EnemyData;
struct TrapData;

// Rules every creep shares, apart from the scene: its stat row, the theme bonus and the loot roll.
namespace CreepRules {

// The stat row of a creep kind through its catalogue entry, or null (with a logged error) when
// the catalogue or the table has none.
const EnemyData* EnemyDataOfKind(const DatabaseManager& db, int typeTile);
// The trap or object row of a kind, or null (no error: not every kind has one).
const TrapData* TrapDataOfKind(const DatabaseManager& db, int typeTile);
// The highest level the kind's stat table covers, 0 when the kind has no levels.
int MaxLevelOf(const DatabaseManager& db, int typeTile);

// The entry of a per-level list at index, clamped into the list with a logged error (0 for an
// empty list). The level builder already clamps tile levels; this keeps anything placed some
// other way from reading past a list. what names the list and kind the TypeTile in the message.
float AtLevel(const std::vector<float>& list, int index, const char* what, int kind);

// Damage factor of a creep placed by a tile of kind tileType on a base of the given theme.
// Only the frozen theme gives one, and only on bases (raids and the own base's verification run).
inline constexpr int kFrozenTheme = 1;
inline constexpr float kFrozenStrongBonus = 1.15f;
inline constexpr float kFrozenBonus = 1.10f;
float ThemeBonus(int battleMode, int baseTheme, int tileType);
// Damage factor of a trap on a base of the given theme: traps are stronger on moon bases only.
inline constexpr int kTrapStrongTheme = 0;
inline constexpr float kTrapThemeBonus = 1.10f;
float TrapThemeBonus(int battleMode, int baseTheme);
// The theme of the base whose creeps fight in this battle mode, -1 when it is no base.
int BaseThemeOf(const DatabaseManager& db, int battleMode);

// What a killed creep leaves.
struct Drop {
  int type = 0;  // 0 gold, 1 gems, 2 nano chips, 3 to 5 an experience item
  int amount = 0;
  friend bool operator==(const Drop&, const Drop&) = default;
};
inline constexpr int kLootDraws = 150;
inline constexpr int kRaidLootPerLevel = 20;
inline constexpr int kCampaignLootPerLevel = 10;
// The loot base b of a battle mode: the raided player's level times 20 in a raid, the player's own
// level times 10 in a campaign level; nothing drops in any other mode.
std::optional<int> LootBase(const DatabaseManager& db, int battleMode);
// The drop of draw r (0 to 149) with loot base b; amounts are drawn with rng.
std::optional<Drop> LootOf(int r, int b, std::mt19937& rng);
// The game's random source for creeps.
std::mt19937& Random();
// Uniform whole number in [low, high].
int Uniform(int low, int high);

}  // namespace CreepRules

}  // namespace game
