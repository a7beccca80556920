#pragma once
#include <string_view>
#include <vector>

#include "game/data/Tile.hpp"

namespace game {

class DatabaseManager;

// Checks of a map before it is built: a base comes from another player's device and is outside
// input, so nothing of it is used unchecked.
namespace LevelCheck {

inline constexpr int kThemeCount = 5;  // 0 moon, 1 frozen, 2 fire, 3 jungle, 4 space
inline constexpr int kBossCount = 7;

// The tiles that can be built on a width by height grid, in their order. A tile with an anchor
// off the grid, a kind that does not exist, a turn outside 0 to 3, or a creep kind without stats
// is left out with a logged error; a creep or trap level outside its stat table is clamped to it.
// Kind 0 places nothing and is left out quietly. 'source' names the map in the log.
std::vector<Tile> BuildableTiles(const std::vector<Tile>& tiles, int width, int height, const DatabaseManager& db,
                                 std::string_view source);
// Whether the tiles hold a start point.
bool HasStartPoint(const std::vector<Tile>& tiles);
// A theme or boss index from outside, or -1 (logged) when it names none.
int CheckTheme(int theme, std::string_view source);
int CheckBoss(int bossIndex, std::string_view source);

}  // namespace LevelCheck

}  // namespace game
