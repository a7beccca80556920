// The editor's grid rules, without a scene: footprints, where an object may stand, and which
// platform blocks carry something.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/data/TypeTile.hpp"
#include "game/editor/BaseGrid.hpp"

namespace {

using game::BaseGrid;
using game::GridCell;
using game::Tile;
using game::TypeTile;

// Tile keeps its kind as a plain int, so every enum value is cast here before it goes into a tile.
constexpr int K(TypeTile kind) {
  return static_cast<int>(kind);
}

// A 40 by 20 base with the given tiles entered in the grid.
struct Base {
  // The grid answers placement questions from its cells, while CarriesSomething also needs the
  // list of placed tiles, so both are kept side by side.
  BaseGrid grid;
  std::vector<std::shared_ptr<Tile>> tiles;

  // Build has to come first, since Fill writes into the grid it lays out. The tiles are entered in
  // the order given and are not put to CanStand, so a case can set up a base that the placement
  // rules would refuse.
  explicit Base(const std::vector<Tile>& placed) {
    grid.Build(40, 20);
    std::vector<GridCell> cells;
    for (const Tile& tile : placed) {
      tiles.push_back(std::make_shared<Tile>(tile));
      // Footprint clears the vector before it fills it, so one vector serves all the tiles without
      // carrying cells over from the tile before.
      BaseGrid::Footprint(tile, cells);
      grid.Fill(cells, tile.typeTile);
    }
  }
  // Asks about a tile that is not entered in the grid: its cells are worked out in a local vector,
  // and the grid stays as it was.
  bool CanStand(const Tile& tile) const {
    std::vector<GridCell> cells;
    BaseGrid::Footprint(tile, cells);
    return grid.CanStand(tile, cells);
  }
};

Tile Block(int x, int y) {
  return {K(TypeTile::Block), 0, 0, x, y};
}

TEST(BaseGrid, BorderAndEmptyCells) {
  BaseGrid grid;
  grid.Build(40, 20);
  int border = 0, empty = 0;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 20; ++y) {
      border += grid.At({x, y}) == BaseGrid::kBorder;
      empty += grid.At({x, y}) == BaseGrid::EMPTY;
    }
  // The border is one cell thick: 2 * 40 + 2 * 20 less the 4 corners counted twice gives 116. The
  // inside is 38 * 18 = 684, and together they make 800, so no cell of a fresh grid holds anything
  // else.
  EXPECT_EQ(border, 116);
  EXPECT_EQ(empty, 684);
  // Valid columns run from 0 to 39, so 40 is the first one past the right edge.
  EXPECT_FALSE(grid.ValidPosition({40, 5}));
  EXPECT_FALSE(grid.ValidPosition({5, -1}));
}

TEST(BaseGrid, FootprintOfEveryKindAndTurn) {
  struct Case {
    // The offsets are inclusive and count from the tile's anchor, which is (10, 8) for every case.
    int kind, nR, dxMin, dxMax, dyMin, dyMax;  // dxMin > dxMax: no cells
  };
  // Turn 1 takes an offset (x, y) to (y, -x). Kind 23 at turn 0 spans -1..2 by 0..1, so its turned
  // sibling 24 spans 0..1 by -2..1. Other kinds ignore the turn, such as kind 1, which has the
  // same upright cells at turn 3. The last rows expect no cells, for a kind without a footprint or
  // for a turn outside 0 to 3 on a kind that turns.
  const Case cases[] = {
      {1, 3, -1, 1, 0, 2},    {2, 0, -1, 1, -1, 1},  {6, 1, -1, 1, -1, 1},  {7, 0, -1, 1, -1, 1},
      {3, 0, 0, 0, 0, 0},     {17, 2, 0, 0, 0, 0},   {18, 3, 0, 0, 0, 0},   {19, 0, 0, 0, 0, 0},
      {20, 1, 0, 0, 0, 0},    {4, 0, 0, 0, -1, 1},   {5, 2, 0, 0, -1, 1},   {4, 1, -1, 1, 0, 0},
      {5, 3, -1, 1, 0, 0},    {8, 0, 0, 1, 0, 0},    {9, 2, 0, 1, 0, 0},    {10, 0, 0, 1, 0, 0},
      {32, 0, 0, 1, 0, 0},    {11, 0, -1, 1, 0, 1},  {12, 0, -1, 1, 0, 1},  {30, 0, -1, 1, 0, 1},
      {31, 0, -1, 1, 0, 1},   {13, 0, 0, 1, 0, 1},   {14, 0, 0, 1, 0, 1},   {16, 0, 0, 1, 0, 1},
      {34, 0, 0, 1, 0, 1},    {41, 0, 0, 1, 0, 1},   {15, 0, -1, 1, -3, 0}, {21, 0, 0, 0, 0, 3},
      {21, 1, 0, 3, 0, 0},    {21, 2, 0, 0, -3, 0},  {21, 3, -3, 0, 0, 0},  {22, 2, -1, 2, 0, 1},
      {23, 0, -1, 2, 0, 1},   {24, 1, 0, 1, -2, 1},  {23, 2, -2, 1, -1, 0}, {24, 3, -1, 0, -1, 2},
      {25, 0, -1, 1, 0, 2},   {26, 0, -1, 1, 0, 2},  {27, 0, -2, 2, 0, 2},  {29, 0, -2, 2, 0, 2},
      {33, 0, -2, 1, 0, 2},   {0, 0, 0, -1, 0, -1},  {42, 0, 0, -1, 0, -1}, {-1, 0, 0, -1, 0, -1},
      {4, 4, 0, -1, 0, -1},   {21, 5, 0, -1, 0, -1}, {23, -1, 0, -1, 0, -1},
  };
  for (const Case& c : cases) {
    std::vector<GridCell> expected;
    // With x outside and y inside, the expected cells come out already sorted by column and then
    // by row.
    for (int dx = c.dxMin; dx <= c.dxMax; ++dx)
      for (int dy = c.dyMin; dy <= c.dyMax; ++dy) expected.push_back({10 + dx, 8 + dy});
    std::vector<GridCell> cells{{99, 99}};  // cleared first
    BaseGrid::Footprint(Tile(c.kind, 1, c.nR, 10, 8), cells);
    auto byPosition = [](GridCell a, GridCell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    // Sorting leaves Footprint free to list its cells in any order. A cell listed twice would
    // still fail, because the vectors would differ in length.
    std::sort(cells.begin(), cells.end(), byPosition);
    EXPECT_EQ(cells, expected) << "kind " << c.kind << " turn " << c.nR;
  }
}

// The border supports an object just as a block does: a mine at (5, 1) stands on row 0, while one
// at (5, 2) has only the empty cell (5, 1) below it. The turn decides the side that must be
// supported: below for 0, left for 1, above for 2 and right for 3.
TEST(BaseGrid, PlacementRules) {
  struct Case {
    const char* what;
    std::vector<Tile> placed;
    Tile candidate;
    bool valid;
  };
  // Support is needed along the whole edge. The turret turned to the right at (11, 6) covers rows
  // 4 to 7, so it needs column 10 filled in all four of them, and leaving out (10, 7) refuses it.
  const Case cases[] = {
      {"mine on the bottom border", {}, {K(TypeTile::Mine1), 1, 0, 5, 1}, true},
      {"mine above an empty cell", {}, {K(TypeTile::Mine1), 1, 0, 5, 2}, false},
      {"mine on a block", {Block(5, 4)}, {K(TypeTile::Mine2), 1, 0, 5, 5}, true},
      {"mine on a taken cell", {Block(5, 4)}, {K(TypeTile::Mine1), 1, 0, 5, 4}, false},
      {"start point over the border column", {}, {K(TypeTile::PointAppear), 0, 0, 1, 1}, false},
      {"spring leaving the grid", {}, {K(TypeTile::Springs), 1, 0, 5, 17}, false},
      {"spike hanging under a block", {Block(10, 5)}, {K(TypeTile::Spike1), 1, 2, 10, 4}, true},
      {"spike standing on nothing", {Block(10, 5)}, {K(TypeTile::Spike1), 1, 0, 10, 4}, false},
      {"spike on the right of a block", {Block(10, 5)}, {K(TypeTile::Spike2), 1, 1, 11, 5}, true},
      {"spike on the left of a block", {Block(10, 5)}, {K(TypeTile::Spike2), 1, 3, 9, 5}, true},
      {"spike turned away from the block", {Block(10, 5)}, {K(TypeTile::Spike2), 1, 3, 11, 5}, false},
      {"turned turret with its whole column supported",
       {Block(10, 4), Block(10, 5), Block(10, 6), Block(10, 7)},
       {K(TypeTile::GroundTurret2), 1, 1, 11, 6},
       true},
      {"turned turret missing one support",
       {Block(10, 4), Block(10, 5), Block(10, 6)},
       {K(TypeTile::GroundTurret2), 1, 1, 11, 6},
       false},
      {"turret on a row with a gap", {Block(4, 3), Block(5, 3), Block(7, 3)}, {K(TypeTile::GroundTurret1), 1, 0, 5, 4}, false},
      {"turret on a full row",
       {Block(4, 3), Block(5, 3), Block(6, 3), Block(7, 3)},
       {K(TypeTile::GroundTurret1), 1, 0, 5, 4},
       true},
      {"fan creep in mid air", {}, {K(TypeTile::FanCreep1), 1, 0, 10, 10}, true},
      {"start point on another start point", {{K(TypeTile::PointAppear), 0, 0, 5, 3}}, {K(TypeTile::PointAppear), 0, 0, 5, 6}, true},
      {"spring with no such turn", {}, {K(TypeTile::Springs), 1, 5, 10, 10}, true},
  };
  for (const Case& c : cases) {
    // Each case gets a base of its own, so blocks of an earlier case can't support or obstruct
    // this one.
    Base base(c.placed);
    EXPECT_EQ(base.CanStand(c.candidate), c.valid) << c.what;
  }
}

TEST(BaseGrid, CarryRule) {
  struct Case {
    const char* what;
    // Its anchor need not touch the block. The start point at (11, 6) and the shield borg at (12,
    // 6) count because their cells reach left to (10, 6).
    Tile neighbour;
    bool carried;
  };
  // The block under test stands at (10, 5).
  const Case cases[] = {
      {"mine on it", {K(TypeTile::Mine1), 1, 0, 10, 6}, true},
      {"start point on it", {K(TypeTile::PointAppear), 0, 0, 11, 6}, true},
      {"shield borg on it", {K(TypeTile::ShieldBorg1), 1, 0, 12, 6}, true},
      {"spring standing on it", {K(TypeTile::Springs), 1, 0, 10, 6}, true},
      {"spike hanging on its right", {K(TypeTile::Spike2), 1, 1, 11, 5}, true},
      {"spike on its right facing away", {K(TypeTile::Spike2), 1, 3, 11, 5}, false},
      {"spike hanging under it", {K(TypeTile::Spike1), 1, 2, 10, 4}, true},
      {"spike under it standing on the ground", {K(TypeTile::Spike1), 1, 0, 10, 4}, false},
      {"spike hanging on its left", {K(TypeTile::Spike1), 1, 3, 9, 5}, true},
      {"turned turret hanging on its left", {K(TypeTile::GroundTurret3), 1, 3, 9, 4}, true},
      {"end point on it", {K(TypeTile::PointEnd), 0, 0, 10, 7}, false},
      {"fan creep on it", {K(TypeTile::FanCreep1), 1, 0, 10, 6}, false},
      {"mine beside it", {K(TypeTile::Mine1), 1, 0, 11, 5}, false},
  };
  for (const Case& c : cases) {
    // The neighbour is entered without a placement check, so a wide turret may hang here on this
    // single block although CanStand would ask for more support.
    Base base({Block(10, 5), c.neighbour});
    EXPECT_EQ(base.grid.CarriesSomething({10, 5}, base.tiles), c.carried) << c.what;
  }
  Base alone({Block(10, 5)});
  // The block is in the tile list itself, and it must not count as something it carries.
  EXPECT_FALSE(alone.grid.CarriesSomething({10, 5}, alone.tiles));
}

}  // namespace
