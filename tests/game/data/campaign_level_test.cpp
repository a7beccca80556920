/*
 * Checks that a campaign level is read from XML either whole or not at all. A fixture on disk
 * supplies the good text: the first test compares its size and tiles, and the second cuts or
 * alters copies of it and expects a refusal, a logged reason and an unchanged level. The last test
 * builds its own text to pass the limit on tiles.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.hpp"
#include "game/data/CampaignMapInformation.hpp"
#include "tests/support/TestPaths.hpp"

namespace {

// A file that cannot be opened gives an empty text here, so the failure shows only when the text
// is parsed.
std::string ReadFixture(const char* name) {
  std::ifstream file(TestFixturesDir() + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(CampaignLevel, ReadsTheLevelFile) {
  game::CampaignMapInformation level;
  game::ReadResult result = game::FromXml(ReadFixture("campaigns/small_level.xml"), level);
  ASSERT_TRUE(result) << result.Describe();
  EXPECT_EQ(level.Width, 12);
  EXPECT_EQ(level.Height, 6);
  EXPECT_EQ(level.ListTiles,
            (std::vector<game::Tile>{{1, 0, 0, 1, 1}, {3, 0, 0, 2, 0}, {23, 2, 0, 5, 2}, {2, 0, 0, 11, 5}}));
}

TEST(CampaignLevel, AFaultyFileLeavesTheLevelAsItWas) {
  const std::string good = ReadFixture("campaigns/small_level.xml");
  // Changes the first occurrence only. If the fixture no longer holds the text, find gives npos
  // and replace throws std::out_of_range, so the case cannot go on with undamaged text.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string text;
    const char* expectedInLog;
  };
  // List indexes count from 0: the tile of type 23 is ListTiles[2]. Moving the last anchor from
  // column 11 to 12 puts it just past a level 12 wide.
  const Case cases[] = {
      {"", "not valid XML"},
      {good.substr(0, good.size() / 2), "not valid XML"},
      {"<MapInformation><Width>3</Width></MapInformation>", "not CampaignMapInformation"},
      {replaced("<Width>12</Width>", "<Width>twelve</Width>"), "Width: expected a decimal integer"},
      {replaced("<Width>12</Width>", "<Width>12.5</Width>"), "Width: expected a decimal integer"},
      {replaced("<Width>12</Width>", "<Width>99999999999</Width>"), "Width: expected a decimal integer"},
      {replaced("<Width>12</Width>", "<Width>5000</Width>"), "Width: 5000 is outside 0 to 1024"},
      {replaced("<typeTile>23</typeTile>", "<typeTile>42</typeTile>"),
       "ListTiles[2].typeTile: 42 is outside"},
      {replaced("<typeTile>23</typeTile>", "<typeTile></typeTile>"), "ListTiles[2].typeTile: expected"},
      {replaced("<cPX>11</cPX>", "<cPX>12</cPX>"),
       "ListTiles[3]: anchor (12, 5) lies outside the 12 by 6 level"},
      {replaced("<cPY>5</cPY>", "<cPY>-1</cPY>"), "ListTiles[3].cPY: -1 is outside"},
  };
  Log::SetCapture(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    // Without this, a message from an earlier case could satisfy the checks of this one.
    Log::ClearCaptured();
    // Starts filled rather than fresh, so a partly applied level would show in the comparison.
    game::CampaignMapInformation level{7, 7, {{3, 0, 0, 1, 1}}};
    EXPECT_FALSE(game::FromXml(c.text, level));
    EXPECT_EQ(level, (game::CampaignMapInformation{7, 7, {{3, 0, 0, 1, 1}}}));
    EXPECT_NE(Log::Captured().find("error: campaign level rejected"), std::string::npos) << Log::Captured();
    EXPECT_NE(Log::Captured().find(c.expectedInLog), std::string::npos) << Log::Captured();
  }
  Log::SetCapture(false);
}

TEST(CampaignLevel, TileCountIsBounded) {
  std::string text = "<CampaignMapInformation><Width>10</Width><Height>10</Height><ListTiles>";
  // Counting up to and including the limit makes one tile too many.
  for (std::size_t i = 0; i <= game::kMaxCampaignTiles; ++i) text += "<Tile/>";
  text += "</ListTiles></CampaignMapInformation>";
  game::CampaignMapInformation level;
  Log::SetCapture(true);
  EXPECT_FALSE(game::FromXml(text, level));
  Log::SetCapture(false);
  EXPECT_TRUE(level.ListTiles.empty());
}

}  // namespace
