/*
 * Fills one owned-units tile from an entry, naming its object by kind and level so that entries of
 * one kind at different levels stay distinct.
 */
#include "game/menu/TrapEnemyHave.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/MapInformation.hpp"
#include "game/data/TypeTile.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

bool TrapEnemyHave::ShowsLevel(int kind) {
  switch (static_cast<TypeTile>(kind)) {
    case TypeTile::BrokenPlatform:
    case TypeTile::MovingLeftRight:
    case TypeTile::MovingTopDown:
    case TypeTile::Springs: return false;
    // Kinds not listed above show their level, so a new kind without levels must be added there.
    default: return true;
  }
}

void TrapEnemyHave::SetUp(const ElementOption& entry) {
  ShowKind(entry.id);
  gameObject().SetName("Have" + std::to_string(entry.id) + "_" + std::to_string(entry.level));
  ListViews::SetText(txtCount, "x" + std::to_string(entry.count));
  // The empty text clears a level left from an earlier set-up.
  ListViews::SetText(txtLevel, ShowsLevel(entry.id) ? "Lv." + std::to_string(entry.level) : "");
}

}  // namespace game
