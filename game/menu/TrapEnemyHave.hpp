#pragma once
#include "game/menu/CollectionTile.hpp"

namespace game {

struct ElementOption;

// A tile of the owned tab (pool tag "ItemUsed"): one entry of the base's unplaced units, with its
// count and level.
class TrapEnemyHave : public CollectionTile {
 public:
  Handle<Text> txtCount, txtLevel;

  void SetUp(const ElementOption& entry);
  // Kinds that have no level show none on their tile, whatever their entry says.
  static bool ShowsLevel(int kind);
};

}  // namespace game
