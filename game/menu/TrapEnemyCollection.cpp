/*
 * Sets up one catalogue tile for a kind and tints its icon by ownership; both colours are assigned
 * explicitly, so a tile set up again loses its earlier tint.
 */
#include "game/menu/TrapEnemyCollection.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace game {

namespace {
const Color kOwned = Color::White();
const Color kNotOwned{0.45f, 0.45f, 0.45f, 1};
}  // namespace

void TrapEnemyCollection::SetUp(int shownKind, bool isOwned) {
  ShowKind(shownKind);
  gameObject().SetName("Kind" + std::to_string(shownKind));
  owned = isOwned;
  if (Image* icon = imgIcon.Get()) icon->color = owned ? kOwned : kNotOwned;
}

}  // namespace game
