/*
 * Draws a kind on a pooled tile and follows the put-away broadcast while the tile is enabled. The
 * broadcast hides the tile, and the disabling that follows drops the subscription until the tile
 * is used again. ShowKind reads the kind's stats through the database hub; when no row is found,
 * the ground icon stays as it was.
 */
#include "game/menu/CollectionTile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/PlaceableStats.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

void CollectionTile::OnEnable() {
  disable_ = Master::On_DisableItemCollection.Subscribe(*this, [this] { Deactive(); });
}

void CollectionTile::OnDisable() {
  disable_.Reset();
}

void CollectionTile::Bind(std::function<void()> onPress) {
  Button* b = button.Get();
  if (!b) return;
  // A reused tile still carries the press of its former entry, which has to go first or one tap
  // would run both.
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(*this, std::move(onPress));
}

void CollectionTile::Deactive() {
  gameObject().SetActive(false);
  // Back under the scene's pool, so that the tiles go with the scene, as the roster's cards do.
  if (ObjectPooling* pool = Master::ObjectPoolingMaster.Get()) transform().SetParent(&pool->transform(), false);
}

void CollectionTile::ShowKind(int shownKind) {
  kind = shownKind;
  ListViews::SetSprite(imgIcon, ListViews::Sprites(&Master::sprEnemys), kind);
  const DatabaseManager* db = Master::DataBase.Get();
  const PlaceableStats stats = db ? PlaceableStats::Of(*db, kind) : PlaceableStats{};
  ListViews::SetText(txtName, stats.Name());
  if (stats.row)
    ListViews::SetSprite(imgFlyGround, ListViews::Sprites(&Master::sprTypeEnemy_Trap), stats.row->typeFlyGround);
}

}  // namespace game
