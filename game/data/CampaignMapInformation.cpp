/*
 * Turns the XML text of a campaign level into a grid size and a list of tiles, refusing the whole
 * file at the first fault. Width and height are read before the tiles because each tile's anchor
 * is tested against them. Errors travel outwards and gain a piece of path at each layer. All
 * reading goes into a new record that is moved to the caller only on success.
 */
#include "game/data/CampaignMapInformation.hpp"

#include <charconv>
#include <climits>
#include <pugixml.hpp>
#include <string>

#include "engine/core/Log.hpp"
#include "game/data/TypeTile.hpp"

namespace game {
namespace {

// Most bytes a level file may have before it is refused unread.
constexpr std::size_t kMaxLevelFileBytes = 4u * 1024u * 1024u;

// Builds the error path from the inside out: a bad cPX in the fourth tile is first named "cPX",
// then becomes "ListTiles[3].cPX".
ReadResult At(ReadResult inner, const std::string& where) {
  inner.path = inner.path.empty() ? where : where + "." + inner.path;
  return inner;
}

// A child element holding a decimal integer; a missing element keeps 'out' as it is.
ReadResult ReadInt(const pugi::xml_node& parent, const char* name, int& out, int min, int max) {
  pugi::xml_node element = parent.child(name);
  if (!element) return {};
  std::string_view text = element.child_value();
  // Blanks are trimmed by hand because from_chars skips no leading whitespace and the end check
  // below would refuse trailing blanks.
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  ReadResult result;
  // The number must use up the whole text, so "12a" and "+5" fail, as does a value too large for
  // int. An element that is present but empty fails too, unlike a missing one. At most 32
  // characters are quoted in the message.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    result = ReadResult::Fail("expected a decimal integer, got \"" + std::string(text.substr(0, 32)) + "\"");
  else if (value < min || value > max)
    result = ReadResult::Fail(Log::Concat(value, " is outside ", min, " to ", max));
  if (!result) return At(std::move(result), name);
  out = value;
  return {};
}

// The fixed ranges are tested first, then the anchor against this level's size. With a width of
// 20, cPX 19 passes and 20 fails. A level lacking Width or Height keeps zero there, so any tile in
// it is refused.
ReadResult ReadTile(const pugi::xml_node& element, int width, int height, Tile& tile) {
  tile = TileConvert::Create();
  ReadResult result = ReadInt(element, "typeTile", tile.typeTile, 0, kTypeTileCount - 1);
  if (result) result = ReadInt(element, "lv", tile.lv, INT_MIN, INT_MAX);
  if (result) result = ReadInt(element, "nR", tile.nR, 0, kMaxQuarterTurns);
  if (result) result = ReadInt(element, "cPX", tile.cPX, 0, kMaxGridSide - 1);
  if (result) result = ReadInt(element, "cPY", tile.cPY, 0, kMaxGridSide - 1);
  // The level is built on its own grid, so every anchor must lie on it.
  if (result && (tile.cPX >= width || tile.cPY >= height))
    result = ReadResult::Fail(Log::Concat("anchor (", tile.cPX, ", ", tile.cPY, ") lies outside the ", width,
                                          " by ", height, " level"));
  return result;
}

ReadResult ReadLevel(std::string_view text, CampaignMapInformation& level) {
  if (text.size() > kMaxLevelFileBytes) return ReadResult::Fail("level file too large");
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed)
    return ReadResult::Fail(
        Log::Concat("not valid XML (", parsed.description(), " at byte ", parsed.offset, ")"));
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "CampaignMapInformation")
    return ReadResult::Fail("root element is \"" + std::string(root.name()) +
                            "\", not CampaignMapInformation");
  ReadResult result = ReadInt(root, "Width", level.Width, 0, kMaxGridSide);
  if (result) result = ReadInt(root, "Height", level.Height, 0, kMaxGridSide);
  if (!result) return result;
  std::size_t index = 0;
  // A missing ListTiles yields an empty range in pugixml, so such a level loads with no tiles.
  for (pugi::xml_node element : root.child("ListTiles").children("Tile")) {
    // Tested before reading, so exactly kMaxCampaignTiles tiles are accepted and one more is
    // refused.
    if (index == kMaxCampaignTiles)
      return ReadResult::Fail(Log::Concat("more than ", kMaxCampaignTiles, " tiles"));
    Tile tile;
    result = ReadTile(element, level.Width, level.Height, tile);
    if (!result) return At(std::move(result), "ListTiles[" + std::to_string(index) + "]");
    level.ListTiles.push_back(tile);
    ++index;
  }
  return {};
}

}  // namespace

ReadResult FromXml(std::string_view text, CampaignMapInformation& level) {
  CampaignMapInformation fresh;
  ReadResult result = ReadLevel(text, fresh);
  if (!result) {
    Log::Error("campaign level rejected: ", result.Describe());
    return result;
  }
  level = std::move(fresh);
  return result;
}

}  // namespace game
