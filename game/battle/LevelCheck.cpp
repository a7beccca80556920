/*
 * Filters a map's tiles down to those the builder can place, and vets theme and boss indices. A
 * tile is copied, then tested in order for kind, anchor, turn and level, and the first failure
 * drops it. The kind test leads because the later ones compare and look up by kind. The caller's
 * list stays unchanged.
 */
#include "game/battle/LevelCheck.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"

namespace game::LevelCheck {

namespace {

constexpr int kFirstLevelledKind = static_cast<int>(TypeTile::Laser1);

// A negative kind casts to a huge index, so the one size comparison rejects both ends.
bool IsCreepKind(const DatabaseManager& db, int kind) {
  return static_cast<std::size_t>(kind) < db.upGradeObjects.size() &&
         db.upGradeObjects[static_cast<std::size_t>(kind)].IsEnemy;
}

}  // namespace

std::vector<Tile> BuildableTiles(const std::vector<Tile>& tiles, int width, int height,
                                 const DatabaseManager& db, std::string_view source) {
  std::vector<Tile> out;
  out.reserve(tiles.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    Tile tile = tiles[i];
    auto skip = [&](const auto&... why) {
      Log::Error(source, ": tile ", i, " (kind ", tile.typeTile, " at ", tile.cPX, ", ", tile.cPY,
                 ") skipped: ", why...);
    };
    if (tile.typeTile == static_cast<int>(TypeTile::None)) continue;
    if (tile.typeTile < 0 || tile.typeTile >= kTypeTileCount) {
      skip("no such kind");
      continue;
    }
    // BuildLevel indexes its grid with these coordinates without checking again, so this test
    // keeps it in bounds.
    if (tile.cPX < 0 || tile.cPY < 0 || tile.cPX >= width || tile.cPY >= height) {
      skip("off the ", width, " by ", height, " grid");
      continue;
    }
    // A platform piece is built unturned, so its turn plays no part.
    if (tile.typeTile != static_cast<int>(TypeTile::Block) && (tile.nR < 0 || tile.nR > kMaxQuarterTurns)) {
      skip("turn ", tile.nR, " is not 0 to ", kMaxQuarterTurns);
      continue;
    }
    if (tile.typeTile >= kFirstLevelledKind) {
      const int maxLevel = CreepRules::MaxLevelOf(db, tile.typeTile);
      // A maximum of 0 drops just the kinds flagged as enemies; others pass with their level
      // untouched.
      if (maxLevel == 0 && IsCreepKind(db, tile.typeTile)) {
        skip("the creep kind has no stats");
        continue;
      }
      if (maxLevel > 0 && (tile.lv < 1 || tile.lv > maxLevel)) {
        // With a maximum of 5, level 0 becomes 1 and level 9 becomes 5. std::clamp needs a maximum
        // of at least 1, which the condition above ensures.
        const int clamped = std::clamp(tile.lv, 1, maxLevel);
        Log::Warning(source, ": tile ", i, " (kind ", tile.typeTile, ") level ", tile.lv, " taken as ",
                     clamped);
        tile.lv = clamped;
      }
    }
    out.push_back(tile);
  }
  return out;
}

bool HasStartPoint(const std::vector<Tile>& tiles) {
  return std::any_of(tiles.begin(), tiles.end(),
                     [](const Tile& t) { return t.typeTile == static_cast<int>(TypeTile::PointAppear); });
}

int CheckTheme(int theme, std::string_view source) {
  if (theme >= 0 && theme < kThemeCount) return theme;
  Log::Error(source, ": theme ", theme, " names no theme");
  return -1;
}

int CheckBoss(int bossIndex, std::string_view source) {
  if (bossIndex >= 0 && bossIndex < kBossCount) return bossIndex;
  Log::Error(source, ": boss ", bossIndex, " names no boss");
  return -1;
}

}  // namespace game::LevelCheck
