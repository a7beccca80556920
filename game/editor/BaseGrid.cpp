/*
 * Translates a tile's kind and turn into grid cells and answers from them whether an object may be
 * placed or a block removed. Footprint expands a table of offsets around the tile's anchor;
 * CanStand tests those cells for bounds, vacancy and then support. CarriesSomething looks the
 * other way, from a block to its four neighbours. The cells store kind numbers without turns, so
 * questions about hangers also need the list of tiles. The checks change no cell; Build, Set and
 * Fill do.
 */
#include "game/editor/BaseGrid.hpp"

#include <algorithm>
#include <initializer_list>

#include "game/data/TypeTile.hpp"

namespace game {

namespace {

// Inclusive offset ranges from the anchor; every combination is a covered cell.
struct Span {
  int dxMin, dxMax, dyMin, dyMax;
};
// The maximum lies below the minimum, so the loops in Footprint run zero times and no cell is
// covered.
constexpr Span kNone{0, -1, 0, -1};

constexpr int K(TypeTile kind) {
  return static_cast<int>(kind);
}

bool IsOneOf(int kind, std::initializer_list<TypeTile> kinds) {
  return std::any_of(kinds.begin(), kinds.end(), [kind](TypeTile k) { return K(k) == kind; });
}

// Depends on the numeric order of TypeTile: a kind inserted between first and last joins the range
// and takes on its rules.
bool InRange(int kind, TypeTile first, TypeTile last) {
  return kind >= K(first) && kind <= K(last);
}

// Spikes, springs and the two turnable turrets hang from the side their turn names.
bool IsHanger(int kind) {
  using T = TypeTile;
  return IsOneOf(kind, {T::Spike1, T::Spike2, T::Springs, T::GroundTurret2, T::GroundTurret3});
}

// Kinds that stand on the cells under their anchor row whatever their turn.
bool StandsOnGround(int kind) {
  using T = TypeTile;
  return IsOneOf(kind, {T::Mine1, T::Mine2, T::GroundTurret1}) || InRange(kind, T::MineWheel1, T::DefenderForest);
}

// The first matching case decides. Both ends of a span count, so {-1, 1, 0, 2} is three columns by
// three rows, nine cells with the anchor in the middle of the bottom row.
Span SpanOf(int kind, int nR) {
  using T = TypeTile;
  const bool turnKnown = nR >= 0 && nR <= kMaxQuarterTurns;
  if (kind == K(T::PointAppear)) return {-1, 1, 0, 2};
  if (IsOneOf(kind, {T::PointEnd, T::SwingBlade1, T::SwingBlade2})) return {-1, 1, -1, 1};
  if (IsOneOf(kind, {T::Block, T::Spike1, T::Spike2, T::Mine1, T::Mine2})) return {0, 0, 0, 0};
  if (IsOneOf(kind, {T::Laser1, T::Laser2})) {
    if (!turnKnown) return kNone;
    // Even turns cover three cells upright, odd turns three cells lying flat, with the anchor in
    // the middle.
    return nR % 2 == 0 ? Span{0, 0, -1, 1} : Span{-1, 1, 0, 0};
  }
  if (IsOneOf(kind, {T::BrokenPlatform, T::MovingLeftRight, T::MovingTopDown, T::Atelerax})) return {0, 1, 0, 0};
  if (IsOneOf(kind, {T::FanCreep1, T::FanCreep2, T::Drone1, T::Drone2})) return {-1, 1, 0, 1};
  if (IsOneOf(kind, {T::AnchorMan1, T::AnchorMan2, T::Catcher}) ||
      InRange(kind, T::OffensiveMinionMoon, T::DefenderForest))
    return {0, 1, 0, 1};
  if (kind == K(T::Araneae)) return {-1, 1, -3, 0};
  if (kind == K(T::Springs)) {
    // Four cells in a line from the anchor: up, right, down, left for turns 0 to 3.
    constexpr Span byTurn[] = {{0, 0, 0, 3}, {0, 3, 0, 0}, {0, 0, -3, 0}, {-3, 0, 0, 0}};
    return turnKnown ? byTurn[nR] : kNone;
  }
  if (kind == K(T::GroundTurret1)) return {-1, 2, 0, 1};
  if (IsOneOf(kind, {T::GroundTurret2, T::GroundTurret3})) {
    // Each row is the one before it rotated clockwise about the anchor: turn 0 is four wide and
    // two high, turn 1 two wide and four high, reaching from two below the anchor to one above.
    constexpr Span byTurn[] = {{-1, 2, 0, 1}, {0, 1, -2, 1}, {-2, 1, -1, 0}, {-1, 0, -1, 2}};
    return turnKnown ? byTurn[nR] : kNone;
  }
  if (IsOneOf(kind, {T::MineWheel1, T::MineWheel2})) return {-1, 1, 0, 2};
  if (IsOneOf(kind, {T::ShieldBorg1, T::ShiledBorg2, T::ShiledBorg3})) return {-2, 2, 0, 2};
  if (kind == K(T::HappyFeet)) return {-2, 1, 0, 2};
  return kNone;
}

}  // namespace

void BaseGrid::Build(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Drops all earlier contents before the border is drawn. A 4 by 3 grid has 12 cells, of which 10
  // become border and 2 stay EMPTY.
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), EMPTY);
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y)
      if (x == 0 || x == width_ - 1 || y == 0 || y == height_ - 1) Set({x, y}, kBorder);
}

int BaseGrid::At(GridCell cell) const {
  if (!ValidPosition(cell)) return EMPTY;
  // Columns lie one after another, so x is multiplied by the height: with height 10, cell (2, 3)
  // is entry 23. Set must use the same formula.
  return cells_[static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(cell.y)];
}

void BaseGrid::Set(GridCell cell, int value) {
  if (!ValidPosition(cell)) return;
  cells_[static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(cell.y)] =
      value;
}

void BaseGrid::Fill(const std::vector<GridCell>& cells, int value) {
  for (const GridCell& cell : cells) Set(cell, value);
}

void BaseGrid::Footprint(const Tile& tile, std::vector<GridCell>& out) {
  out.clear();
  const Span span = SpanOf(tile.typeTile, tile.nR);
  for (int dx = span.dxMin; dx <= span.dxMax; ++dx)
    for (int dy = span.dyMin; dy <= span.dyMax; ++dy) out.push_back({tile.cPX + dx, tile.cPY + dy});
}

bool BaseGrid::IsSolid(GridCell cell) const {
  if (!ValidPosition(cell)) return false;
  const int value = At(cell);
  return value == kBorder || value == K(TypeTile::Block);
}

bool BaseGrid::CanStand(const Tile& tile, const std::vector<GridCell>& footprint) const {
  // Bounds need their own pass, because At answers EMPTY outside the grid and such a cell would
  // count as free.
  for (const GridCell& cell : footprint)
    if (!ValidPosition(cell)) return false;
  for (const GridCell& cell : footprint)
    if (At(cell) != EMPTY) return false;
  return SupportHolds(tile, footprint);
}

bool BaseGrid::SupportHolds(const Tile& tile, const std::vector<GridCell>& footprint) const {
  const int kind = tile.typeTile;
  // Which footprint cells are tested, and where their support lies.
  bool inAnchorRow = true;
  GridCell toSupport{0, -1};
  if (kind == K(TypeTile::PointAppear) || StandsOnGround(kind)) {
    // the anchor row rests on the cells below
  } else if (IsHanger(kind)) {
    // A turn off the table has no support side, and must not index kSupportByTurn.
    if (tile.nR < 0 || tile.nR > kMaxQuarterTurns) return true;
    // Turn 0 stands on the cells below, 1 hangs on the left, 2 from above, 3 on the right.
    constexpr GridCell kSupportByTurn[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    toSupport = kSupportByTurn[tile.nR];
    inAnchorRow = tile.nR % 2 == 0;
  } else {
    return true;  // stands anywhere it fits
  }
  for (const GridCell& cell : footprint) {
    // Tests just the cells on the anchor's row or column, the side facing the support. A
    // GroundTurret2 with turn 1 at (5, 5) covers columns 5 and 6, rows 3 to 6; column 5 is tested
    // and needs solid cells in column 4 on those four rows.
    if (inAnchorRow ? cell.y != tile.cPY : cell.x != tile.cPX) continue;
    const GridCell support{cell.x + toSupport.x, cell.y + toSupport.y};
    // A start point may also stand on another start point's cells.
    const bool onStart = kind == K(TypeTile::PointAppear) && At(support) == K(TypeTile::PointAppear);
    if (!IsSolid(support) && !onStart) return false;
  }
  return true;
}

// The grid tells the neighbour's kind but not its turn, so the tiles are searched for one of that
// kind and turn whose footprint includes the cell. scratch_ is overwritten for each candidate.
bool BaseGrid::HeldBy(GridCell neighbour, int requiredTurn, const std::vector<std::shared_ptr<Tile>>& tiles) const {
  const int kind = At(neighbour);
  if (!IsHanger(kind)) return false;
  for (const std::shared_ptr<Tile>& tile : tiles) {
    if (!tile || tile->typeTile != kind || tile->nR != requiredTurn) continue;
    Footprint(*tile, scratch_);
    if (std::find(scratch_.begin(), scratch_.end(), neighbour) != scratch_.end()) return true;
  }
  return false;
}

// The reverse of kSupportByTurn: a hanger right of the block has turn 1, whose support offset
// points left. Both tables of directions must change together.
bool BaseGrid::CarriesSomething(GridCell cell, const std::vector<std::shared_ptr<Tile>>& tiles) const {
  const GridCell above{cell.x, cell.y + 1};
  const int onTop = At(above);
  if (onTop == K(TypeTile::PointAppear) || StandsOnGround(onTop)) return true;
  // A hanger is held by the block its turn faces: 0 it stands on it, 1 it hangs to its right,
  // 2 below it, 3 to its left.
  return HeldBy(above, 0, tiles) || HeldBy({cell.x + 1, cell.y}, 1, tiles) || HeldBy({cell.x, cell.y - 1}, 2, tiles) ||
         HeldBy({cell.x - 1, cell.y}, 3, tiles);
}

}  // namespace game
