/*
 * Looks up stat rows and works out damage factors and loot for creeps and traps. A kind is an
 * index into the catalogue, whose entry says whether it is a creep and which row holds its stats.
 * The battle mode selects whose theme and level count, and the random draws go through Draw.
 */
#include "game/creeps/CreepRules.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"

namespace game::CreepRules {

namespace {

// The modes told apart here: the theme factors apply in the first two, loot in the first and the
// last.
constexpr int kModeRaid = 0;
constexpr int kModeBaseTest = 1;
constexpr int kModeCampaign = 2;

// The pointer leads into the database's own list, so it holds only as long as that list is not
// changed.
const UpGradeObject* CatalogueEntry(const DatabaseManager& db, int typeTile) {
  if (typeTile < 0 || static_cast<std::size_t>(typeTile) >= db.upGradeObjects.size()) return nullptr;
  return &db.upGradeObjects[static_cast<std::size_t>(typeTile)];
}

int Draw(std::mt19937& rng, int low, int high) {
  // The standard distribution requires low <= high. An empty range gives low instead: with a loot
  // base of 0 the gold range is 1 to 0, and the draw is 1.
  return high < low ? low : std::uniform_int_distribution<int>(low, high)(rng);
}

}  // namespace

const EnemyData* EnemyDataOfKind(const DatabaseManager& db, int typeTile) {
  const UpGradeObject* entry = CatalogueEntry(db, typeTile);
  if (!entry || !entry->IsEnemy) {
    Log::Error("creep kind ", typeTile, " has no creep entry in the catalogue");
    return nullptr;
  }
  const EnemyData* row = db.GetEnemyDataByID(std::to_string(entry->IndexOfList));
  if (!row) Log::Error("creep kind ", typeTile, ": no stat row ", entry->IndexOfList);
  return row;
}

const TrapData* TrapDataOfKind(const DatabaseManager& db, int typeTile) {
  const UpGradeObject* entry = CatalogueEntry(db, typeTile);
  // A negative index marks a kind without a row, which is no error here.
  if (!entry || entry->IsEnemy || entry->IndexOfList < 0) return nullptr;
  return db.GetTrapDataByID(std::to_string(entry->IndexOfList));
}

int MaxLevelOf(const DatabaseManager& db, int typeTile) {
  const UpGradeObject* entry = CatalogueEntry(db, typeTile);
  if (!entry || entry->IndexOfList < 0) return 0;
  if (entry->IsEnemy) {
    const EnemyData* row = db.GetEnemyDataByID(std::to_string(entry->IndexOfList));
    if (!row) return 0;
    // Every per-level list must cover the level.
    std::size_t levels = row->Health.size();
    // The shortest list decides: lengths of 10, 10 and 8 give a highest level of 8.
    levels = std::min(levels, row->Damage.size());
    levels = std::min(levels, row->ExpRecieve.size());
    return static_cast<int>(levels);
  }
  const TrapData* row = db.GetTrapDataByID(std::to_string(entry->IndexOfList));
  return row ? static_cast<int>(row->DamePerSec.size()) : 0;
}

float AtLevel(const std::vector<float>& list, int index, const char* what, int kind) {
  if (list.empty()) {
    Log::Error("kind ", kind, ": no ", what, " per level");
    return 0;
  }
  const int last = static_cast<int>(list.size()) - 1;
  // The index counts from 0 and the message from 1: index 7 in a list of five is logged as level 8
  // and reads entry 4.
  if (index < 0 || index > last)
    Log::Error("kind ", kind, ": level ", index + 1, " is beyond its ", what, " list");
  return list[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

float TrapThemeBonus(int battleMode, int baseTheme) {
  if (battleMode != kModeRaid && battleMode != kModeBaseTest) return 1;
  return baseTheme == kTrapStrongTheme ? kTrapThemeBonus : 1;
}

float ThemeBonus(int battleMode, int baseTheme, int tileType) {
  if (battleMode != kModeRaid && battleMode != kModeBaseTest) return 1;
  if (baseTheme != kFrozenTheme) return 1;
  // Damage of 10 becomes 11.5 for kinds 19 to 22 and from 40 up, and 11 for the others.
  const bool strong = (tileType >= 19 && tileType <= 22) || tileType >= 40;
  return strong ? kFrozenStrongBonus : kFrozenBonus;
}

int BaseThemeOf(const DatabaseManager& db, int battleMode) {
  if (battleMode == kModeRaid) return db.userOtherData.typeMap;
  if (battleMode == kModeBaseTest) return db.userData.typeMap;
  // Matches neither theme constant, so both bonus functions give 1 for it.
  return -1;
}

std::optional<int> LootBase(const DatabaseManager& db, int battleMode) {
  if (battleMode == kModeRaid) return db.userOtherData.LevelPlayer * kRaidLootPerLevel;
  if (battleMode == kModeCampaign) return db.userData.LevelPlayer * kCampaignLootPerLevel;
  return std::nullopt;
}

std::mt19937& Random() {
  // Seeded once, at the first call; later callers continue the same sequence.
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

int Uniform(int low, int high) {
  return Draw(Random(), low, high);
}

std::optional<Drop> LootOf(int r, int b, std::mt19937& rng) {
  auto draw = [&rng](int low, int high) { return Draw(rng, low, high); };
  // Draws 0, 10, 60, 80 and 100 to 149 fall between the ranges and leave nothing, 54 of the 150.
  // With a base of 140, gems are 1 to 8, gold 71 to 140 and nano chips 47 to 140.
  if (r >= 1 && r <= 9) return Drop{1, draw(1, b / 20 + 1)};
  if (r >= 11 && r <= 59) return Drop{0, draw(b / 2 + 1, b)};
  if (r >= 61 && r <= 79) return Drop{2, draw(b / 3 + 1, b)};
  if (r >= 81 && r <= 99) return Drop{draw(3, 5), 1};
  return std::nullopt;
}

}  // namespace game::CreepRules
