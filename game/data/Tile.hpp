#pragma once
#include <nlohmann/json_fwd.hpp>

#include "game/data/ReadResult.hpp"

namespace game {

// One placed object of a base or a campaign level.
struct Tile {
  int typeTile = 0;  // a TypeTile value
  int lv = 0;        // 1-based for creeps and traps, 0 for platforms, start and end points
  int nR = 0;        // quarter turns clockwise, 0 to 3
  int cPX = 0;       // anchor column
  int cPY = 0;       // anchor row

  Tile() = default;
  Tile(int typeTile, int lv, int nR, int cPX, int cPY)
      : typeTile(typeTile), lv(lv), nR(nR), cPX(cPX), cPY(cPY) {}

  friend bool operator==(const Tile&, const Tile&) = default;
};

// Creation hook of the readers: every tile of a document starts empty before its members are read.
struct TileConvert {
  static Tile Create() { return Tile(); }
};

// Bounds of what a tile read from a document may hold. Anchors only get a sanity bound here: whoever builds
// a grid from them still checks them against that grid's own size.
inline constexpr int kMaxGridSide = 1024;
inline constexpr int kMaxQuarterTurns = 3;

nlohmann::ordered_json ToJsonValue(const Tile& tile);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, Tile& tile);

}  // namespace game
