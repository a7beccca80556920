/*
 * Feeds tile lists to the level builder and checks the objects, grid, camera bounds, creep list
 * and log that result. Campaign levels are read from resource files, the edited base (mode 1) from
 * mapInformation and the raided base (mode 0) from mapInformationFinding. Each test sets the mode
 * and its data first and then calls Build, which acts on these globals. The captured log grows
 * from build to build, so the loops that check it clear it before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/battle/LevelTemplates.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/TypeTile.hpp"
#include "tests/game/battle/LevelWorld.hpp"

using level_fixture::LevelWorld;

namespace {

constexpr int kCampaignLevels = 36;
// Indexed by world for the campaign and by theme for the fixture base. With nine levels to a
// world, the 36 levels reach only indices 0 to 3.
const char* const kWorldParents[] = {"LevelMoon", "LevelFrozen", "LevelFire", "LevelJungle", "LevelSpace"};

// Looks at everything captured since the last clear, so an error of an earlier build would count
// against a later one.
bool HasError() {
  return Log::Captured().find("error:") != std::string::npos;
}

// The result points into the given vector, so it holds only while that vector lives unchanged; it
// is null when the kind is absent.
const game::Tile* FirstOfKind(const std::vector<game::Tile>& tiles, game::TypeTile kind) {
  for (const game::Tile& tile : tiles)
    if (tile.typeTile == static_cast<int>(kind)) return &tile;
  return nullptr;
}

// One grid cell is one world unit, and an object's position is its column and row: the start tile
// at column 3, row 2 stands at (3, 2).
Vector2 CellOf(const game::Tile& tile) {
  return {static_cast<float>(tile.cPX), static_cast<float>(tile.cPY)};
}

// A small base: floor, a start and an end point, one creep.
std::vector<game::Tile> FixtureBase() {
  // The fields run kind, level, turn, column, row, so the last entry is a level 2 turret at column
  // 15, row 2. With the 38 floor tiles the base has 41 tiles, the start point first; tests below
  // rely on that place.
  std::vector<game::Tile> tiles{{1, 0, 0, 3, 2}, {2, 0, 0, 30, 2}, {22, 2, 0, 15, 2}};
  for (int x = 1; x < 39; ++x) tiles.push_back({3, 0, 0, x, 1});
  return tiles;
}

TEST_F(LevelWorld, EveryCampaignLevelLoadsAndBuildsWithItsStartAndEnd) {
  // Kept outside the loop, so that turret levels are compared across campaign levels and not just
  // within one.
  int lastTurretLevel = 0;
  for (int n = 0; n < kCampaignLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const std::optional<std::string> text = Resources::LoadText("Data/Campaigns/" + std::to_string(n));
    ASSERT_TRUE(text.has_value());
    game::CampaignMapInformation level;
    ASSERT_TRUE(game::FromXml(*text, level));
    const game::Tile* start = FirstOfKind(level.ListTiles, game::TypeTile::PointAppear);
    const game::Tile* end = FirstOfKind(level.ListTiles, game::TypeTile::PointEnd);
    ASSERT_TRUE(start && end);
    EXPECT_LT(start->cPX, end->cPX);
    // Creep levels rise through the worlds and stay within the stat table.
    for (const game::Tile& tile : level.ListTiles)
      if (tile.typeTile == static_cast<int>(game::TypeTile::GroundTurret1)) {
        EXPECT_GE(tile.lv, lastTurretLevel);
        // The lowest turret level allowed rises with the world: level 20 lies in world 2, so its
        // turrets need at least 3.
        EXPECT_GE(tile.lv, 1 + n / 9);
        EXPECT_LE(tile.lv, 5);
        lastTurretLevel = std::max(lastTurretLevel, tile.lv);
      }

    Log::ClearCaptured();
    game::Master::typeMap = 2;
    game::Master::intLevelEditCampaign = n;
    game::Master::IndexCampaignWorld = n / 9;
    Build();
    ASSERT_NE(builder(), nullptr);
    EXPECT_TRUE(builder()->isBuilt);
    EXPECT_FALSE(HasError()) << Log::Captured();
    // One object for each tile means that the builder skipped nothing.
    EXPECT_EQ(builder()->builtObjects.size(), level.ListTiles.size());
    GameObject* spawn = world.engine().FindWithTag(game::LevelTemplates::kSpawnTag);
    GameObject* exit = world.engine().FindWithTag(game::LevelTemplates::kEndTag);
    ASSERT_TRUE(spawn && exit);
    EXPECT_EQ(spawn->transform().position(), CellOf(*start));
    EXPECT_EQ(exit->transform().position(), CellOf(*end));
    EXPECT_NE(exit->GetComponent<BoxCollider2D>(), nullptr);
    // Both stand on a platform.
    EXPECT_EQ(builder()->levelInt[start->cPX][start->cPY - 1], 3);
    // The grid holds tile kinds, and kind 3 is a platform; the cell looked at is the one directly
    // below the point.
    EXPECT_EQ(builder()->levelInt[end->cPX][end->cPY - 1], 3);
    auto* camera = world.engine().FindObjectOfType<FollowCamera2D>();
    // A level 40 wide and 20 high gives a right boundary of 44 and a top boundary of 19.5.
    EXPECT_FLOAT_EQ(camera->topBoundary, level.Height - 0.5f);
    EXPECT_FLOAT_EQ(camera->rightBoundary, level.Width + 4.0f);
    // Built under the world's parent.
    EXPECT_EQ(spawn->transform().parent()->gameObject().name(), kWorldParents[n / 9]);
    // Every creep is driven by the battle manager; traps act on their own.
    std::size_t creeps = 0;
    // Counts kinds from FanCreep1 upwards, leaving out the trap range Spike1 to Springs with both
    // its ends; kinds above Springs count as creeps again.
    for (const game::Tile& tile : level.ListTiles)
      if (tile.typeTile >= static_cast<int>(game::TypeTile::FanCreep1) &&
          (tile.typeTile < static_cast<int>(game::TypeTile::Spike1) ||
           tile.typeTile > static_cast<int>(game::TypeTile::Springs)))
        ++creeps;
    EXPECT_EQ(battle()->listEnemyScript.size(), creeps);
    world.Step();
    // The stack is static and outlives each build, so an entry left by the previous level would
    // make the size 2. The assertion also guards the index below.
    ASSERT_EQ(game::Master::stackCanvasGroup.size(), 1u)
        << "the stack is cleared before the quit dialog goes on";
    EXPECT_EQ(game::Master::stackCanvasGroup[0].cg.Get(), battle()->cgStopProgress.Get());
  }
}

TEST_F(LevelWorld, AFixtureBaseOfEachThemeBuilds) {
  for (int theme = 0; theme < game::LevelTemplates::kThemes; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    Log::ClearCaptured();
    game::Master::typeMap = 1;
    db().userData.typeMap = theme;
    db().mapInformation.ListTiles = FixtureBase();
    Build();
    EXPECT_FALSE(HasError()) << Log::Captured();
    EXPECT_EQ(builder()->typeMap, theme);
    EXPECT_EQ(builder()->builtObjects.size(), FixtureBase().size());
    ASSERT_EQ(BuiltOfKind(1).size(), 1u);
    EXPECT_TRUE(BuiltOfKind(1)[0]->CompareTag(game::LevelTemplates::kSpawnTag));
    ASSERT_EQ(BuiltOfKind(2).size(), 1u);
    EXPECT_TRUE(BuiltOfKind(2)[0]->CompareTag(game::LevelTemplates::kEndTag));
    EXPECT_EQ(BuiltOfKind(22).size(), 1u);
    // The floor's left end, middle and right end come from the theme's own pieces.
    std::vector<std::string> names;
    // Only the floor lies in row 1, and builtObjects keeps the order of the tiles, so the names
    // run from column 1 to column 38.
    for (const Handle<GameObject>& object : builder()->builtObjects)
      if (object && object->transform().position().y == 1) names.push_back(object->name());
    ASSERT_EQ(names.size(), 38u);
    EXPECT_EQ(names.front(), game::LevelTemplates::PlatformPieceName(theme, 1));
    // Index 10 is column 11, which has floor on both sides and therefore takes the middle piece.
    EXPECT_EQ(names[10], game::LevelTemplates::PlatformPieceName(theme, 0));
    EXPECT_EQ(names.back(), game::LevelTemplates::PlatformPieceName(theme, 2));
    EXPECT_EQ(BuiltOfKind(1)[0]->transform().parent()->gameObject().name(), kWorldParents[theme]);
  }
}

TEST_F(LevelWorld, BadTilesOfARaidMapAreSkipped) {
  game::Master::typeMap = 0;
  db().userOtherData.typeMap = 2;
  std::vector<game::Tile> tiles = FixtureBase();
  // Taken before the bad tiles go in: 41.
  const std::size_t good = tiles.size();
  // The bad tiles go in right behind the start point, so that good ones follow them and a builder
  // that stopped at the first bad tile would fail the count.
  tiles.insert(tiles.begin() + 1, {{22, 1, 0, 40, 3},  // off the grid to the right
                                   {22, 1, 0, 5, 20},  // and above
                                   {22, 1, 0, -1, 3},  // and to the left
                                   {55, 1, 0, 6, 3},   // no such kind
                                   {22, 1, 7, 7, 3},   // no such turn
                                   {0, 0, 0, 8, 3}});  // nothing
  tiles.push_back({22, 99, 0, 20, 2});                 // a level past the stat table
  tiles.push_back({22, 0, 3, 25, 2});                  // a level below it, turned three quarters
  tiles.push_back({3, 0, 9, 10, 6});                   // a platform turned past 3: its turn plays no part
  db().mapInformationFinding.ListTiles = tiles;
  db().mapInformationFinding.Width = 60;  // a record of another size is still built on 40 by 20
  Build();
  for (const char* why : {"off the 40 by 20 grid", "no such kind", "turn 7 is not 0 to 3"})
    EXPECT_NE(Log::Captured().find(why), std::string::npos) << why;
  EXPECT_NE(Log::Captured().find("level 99 taken as 5"), std::string::npos) << Log::Captured();
  EXPECT_NE(Log::Captured().find("level 0 taken as 1"), std::string::npos) << Log::Captured();
  // The six bad tiles are dropped, while the three appended ones are built with corrected values:
  // 41 + 3 = 44.
  EXPECT_EQ(builder()->builtObjects.size(), good + 3);
  // The builder's own tile list carries the corrected levels. The three appended tiles are still
  // its last three, hence the offsets from the end.
  const std::vector<game::Tile>& built = builder()->tiles;
  EXPECT_EQ(built[built.size() - 3].lv, 5);
  EXPECT_EQ(built[built.size() - 2].lv, 1);
  std::vector<GameObject*> turrets = BuiltOfKind(22);
  ASSERT_EQ(turrets.size(), 3u);
  // Each turn is a quarter of -90 degrees, so turn 3 gives -270. Index 2 is the turret appended
  // last, behind the fixture's own and the one of level 99.
  EXPECT_FLOAT_EQ(turrets[2]->transform().rotation(), -270);
  ASSERT_EQ(battle()->listEnemyScript.size(), 3u);
  // A creep counts its level from 0, so tile level 5 becomes 4.
  EXPECT_EQ(battle()->listEnemyScript[1]->levelEnemy, 4) << "the creep takes the clamped level";
  // A platform is built unturned, whatever its turn.
  EXPECT_FLOAT_EQ(builder()->builtObjects.back()->transform().rotation(), 0);
  // Piece 31 is used for a platform that touches no other, as here at column 10, row 6.
  EXPECT_EQ(builder()->builtObjects.back()->name(), game::LevelTemplates::PlatformPieceName(2, 31));
}

TEST_F(LevelWorld, ABaseOfAnUnknownThemeIsBuiltInTheFirst) {
  game::Master::typeMap = 0;
  db().userOtherData.typeMap = 9;
  db().mapInformationFinding.ListTiles = FixtureBase();
  Build();
  EXPECT_NE(Log::Captured().find("theme 9 names no theme"), std::string::npos);
  EXPECT_EQ(builder()->typeMap, 0);
  // Only the theme falls back; no tile is lost with it.
  EXPECT_EQ(builder()->builtObjects.size(), FixtureBase().size());
}

TEST_F(LevelWorld, AMapWithoutAStartPointIsLeft) {
  struct Case {
    int mode;
    const char* scene;
  };
  // A raid returns to the main screen, a base test to the editor.
  for (const Case& c : {Case{0, "MainScreen"}, Case{1, "EditMap"}}) {
    SCOPED_TRACE(c.scene);
    game::Master::typeMap = c.mode;
    std::vector<game::Tile> tiles = FixtureBase();
    // The first tile of the fixture is its start point.
    tiles.erase(tiles.begin());
    // Both sources get the same tiles, so that either mode meets a map without a start.
    db().mapInformation.ListTiles = db().mapInformationFinding.ListTiles = tiles;
    Log::ClearCaptured();
    Build();
    EXPECT_NE(Log::Captured().find("has no start point"), std::string::npos);
    ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == c.scene; }, 3));
    EXPECT_EQ(world.engine().FindWithTag(game::LevelTemplates::kSpawnTag), nullptr);
  }
}

TEST_F(LevelWorld, ABossTestBuildsNothing) {
  game::Master::typeMap = 4;
  game::Master::typeBoss = 3;
  // Tiles are supplied on purpose: the empty result must come from the mode, not from an empty
  // map.
  db().mapInformation.ListTiles = FixtureBase();
  Build();
  EXPECT_TRUE(builder()->builtObjects.empty());
  EXPECT_FALSE(builder()->isBuilt);
}

TEST_F(LevelWorld, AColumnOfPlatformsGetsItsPiecesFromBottomToTop) {
  game::Master::typeMap = 1;
  db().userData.typeMap = 0;
  // The column is listed from the top down, rows 5, 4 and 3. Pieces follow from the neighbours: 3
  // for the top, 4 for the middle, 5 for the bottom.
  db().mapInformation.ListTiles = {{1, 0, 0, 3, 2}, {3, 0, 0, 10, 5}, {3, 0, 0, 10, 4}, {3, 0, 0, 10, 3}};
  Build();
  ASSERT_EQ(builder()->builtObjects.size(), 4u);
  EXPECT_EQ(builder()->builtObjects[1]->name(), game::LevelTemplates::PlatformPieceName(0, 3));
  EXPECT_EQ(builder()->builtObjects[2]->name(), game::LevelTemplates::PlatformPieceName(0, 4));
  EXPECT_EQ(builder()->builtObjects[3]->name(), game::LevelTemplates::PlatformPieceName(0, 5));
}

}  // namespace
