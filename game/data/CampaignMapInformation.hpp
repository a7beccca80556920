#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "game/data/ReadResult.hpp"
#include "game/data/Tile.hpp"

namespace game {

// One campaign level, read-only, from the XML text resources "Data/Campaigns/<level number>".
struct CampaignMapInformation {
  int Width = 0;
  int Height = 0;
  std::vector<Tile> ListTiles;

  friend bool operator==(const CampaignMapInformation&, const CampaignMapInformation&) = default;
};

// Most tiles a campaign level file may hold; the largest levels have a few thousand cells.
inline constexpr std::size_t kMaxCampaignTiles = 16384;

// Reads a level file: root element "CampaignMapInformation" with "Width", "Height" and "ListTiles", which
// holds "Tile" elements with "typeTile", "lv", "nR", "cPX" and "cPY", each a decimal integer. Missing
// elements keep their zero default and unknown ones are ignored. A malformed file logs why and leaves the
// level untouched; so does a tile anchored outside the level's own Width by Height grid.
ReadResult FromXml(std::string_view text, CampaignMapInformation& level);

}  // namespace game
