#pragma once
#include "game/menu/CollectionTile.hpp"

namespace game {

// A tile of the catalogue tab (pool tag "ItemCollection"): one placeable kind, its icon white when
// the player owns some at any level and grey when not.
class TrapEnemyCollection : public CollectionTile {
 public:
  bool owned = false;

  void SetUp(int kind, bool isOwned);
};

}  // namespace game
