#pragma once
#include <memory>
#include <vector>

#include "game/data/Tile.hpp"

namespace game {

// One cell of the editor's grid: x the column to the right, y the row upwards.
struct GridCell {
  int x = 0;
  int y = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The base editor's grid and the rules every edit obeys: which cells each kind covers (its
// footprint) for each turn, when an object may stand at a place, and when a platform block may
// not be taken away because something stands on or hangs from it. Knows nothing of the scene.
class BaseGrid {
 public:
  static constexpr int EMPTY = -1;
  static constexpr int kBorder = 0;

  // Border cells 0, the others EMPTY. Sizes below 0 count as 0.
  void Build(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  bool ValidPosition(GridCell cell) const {
    return cell.x >= 0 && cell.x < width_ && cell.y >= 0 && cell.y < height_;
  }
  // The cell's value: EMPTY, 0 for the border, else the kind covering it. Outside the grid: EMPTY.
  int At(GridCell cell) const;
  void Set(GridCell cell, int value);
  // Sets every cell of the list that lies inside the grid.
  void Fill(const std::vector<GridCell>& cells, int value);

  // The absolute cells the tile covers (cleared first). Unknown kinds, and a turnable kind with a
  // turn outside 0 to 3, cover nothing.
  static void Footprint(const Tile& tile, std::vector<GridCell>& out);
  // Whether the tile may stand where its footprint (from Footprint) lies: every cell inside the
  // grid and EMPTY, and the cells its kind's support rule tests resting on something solid.
  bool CanStand(const Tile& tile, const std::vector<GridCell>& footprint) const;
  // Whether the block at cell carries something of tiles: an object standing on it, or a hanger
  // (spikes, springs, turned turrets) fixed to it. A carried block cannot be lifted or erased.
  bool CarriesSomething(GridCell cell, const std::vector<std::shared_ptr<Tile>>& tiles) const;

 private:
  bool IsSolid(GridCell cell) const;
  bool SupportHolds(const Tile& tile, const std::vector<GridCell>& footprint) const;
  bool HeldBy(GridCell neighbour, int requiredTurn, const std::vector<std::shared_ptr<Tile>>& tiles) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<int> cells_;  // [x * height + y]
  mutable std::vector<GridCell> scratch_;
};

}  // namespace game
