#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "game/data/Tile.hpp"

namespace game {

// On every scene object that shows a tile in the editor: the tile it shows. The editor shares
// the tile with its own list of the base's tiles, so moving, turning or upgrading the object
// changes the tile the base is written from; no copy is made.
class TilePrefabs : public Behaviour {
 public:
  std::shared_ptr<Tile> tile = std::make_shared<Tile>();
};

}  // namespace game
