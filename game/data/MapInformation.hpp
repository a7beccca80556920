#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ReadResult.hpp"
#include "game/data/Tile.hpp"

namespace game {

// An owned count of one placeable kind at one level, not placed on the base.
struct ElementOption {
  int id = 0;  // a TypeTile value
  int level = 0;
  int count = 0;

  ElementOption() = default;
  ElementOption(int id, int level, int count) : id(id), level(level), count(count) {}

  friend bool operator==(const ElementOption&, const ElementOption&) = default;
};

// Creation hook of the map reader for the owned counts.
struct StructConvert {
  static ElementOption Create() { return ElementOption(); }
};

// The stored base of a player, document "map".
struct MapInformation {
  int Width = 0;
  int Height = 0;
  std::vector<Tile> ListTiles;  // built in list order
  std::vector<ElementOption> currentObjectCount;
  int numberPlatform = 0;
  int currentStons = 0;
  int upgradeGolds = 0;  // owed for edits not yet verified
  int upgradeGems = 0;

  friend bool operator==(const MapInformation&, const MapInformation&) = default;
};

// Caps on the lists of a map document. A base grid is 40 by 20 and each cell holds at most one object, so
// real bases stay far below these.
inline constexpr std::size_t kMaxMapTiles = 4096;
inline constexpr std::size_t kMaxOwnedObjectCounts = 1024;

nlohmann::ordered_json ToJsonValue(const ElementOption& option);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, ElementOption& option);

nlohmann::ordered_json ToJsonValue(const MapInformation& map);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, MapInformation& map);

// The "map" document. FromJson leaves the record untouched and logs why when the text is not a good map.
std::string ToJson(const MapInformation& map);
ReadResult FromJson(std::string_view text, MapInformation& map);
ReadResult FromJsonValue(const nlohmann::ordered_json& value, MapInformation& map);

}  // namespace game
