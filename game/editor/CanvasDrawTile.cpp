#include "game/editor/CanvasDrawTile.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"
#include "game/editor/LevelEditor.hpp"
#include "game/frame/Master.hpp"

namespace game {

void CanvasDrawTile::Awake() {
  if (!THIS) THIS = this;
  ShowNumberPlatform();
}

void CanvasDrawTile::OnDestroy() {
  if (THIS == this) THIS = nullptr;
}

MapInformation* CanvasDrawTile::Record() {
  DatabaseManager* db = Master::DataBase.Get();
  return db ? &db->mapInformation : nullptr;
}

void CanvasDrawTile::ShowNumberPlatform() {
  const MapInformation* map = Record();
  if (Text* text = txtNumberPlatform.Get()) text->text = Log::Concat("x", map ? map->numberPlatform : 0);
}

bool CanvasDrawTile::CheckIsHavePlatform() {
  const MapInformation* map = Record();
  return map && map->numberPlatform > 0;
}

void CanvasDrawTile::SubTile(int index) {
  MapInformation* map = Record();
  if (!map || index != kPlatformEntry || map->numberPlatform <= 0) return;
  --map->numberPlatform;
  if (THIS) THIS->ShowNumberPlatform();
  if (map->numberPlatform == 0 && LevelEditor::instance &&
      LevelEditor::instance->selectedTileIndex == LevelEditor::kModeDraw)
    LevelEditor::instance->selectedTileIndex = LevelEditor::kModeIdle;
}

void CanvasDrawTile::AddTile(const Tile& tile) {
  MapInformation* map = Record();
  if (!map) return;
  if (tile.typeTile == static_cast<int>(TypeTile::PointAppear) || tile.typeTile == static_cast<int>(TypeTile::PointEnd))
    return;
  if (tile.typeTile == static_cast<int>(TypeTile::Block)) {
    ++map->numberPlatform;
    if (THIS) THIS->ShowNumberPlatform();
    return;
  }
  auto& owned = map->currentObjectCount;
  auto entry = std::find_if(owned.begin(), owned.end(),
                            [&](const ElementOption& o) { return o.id == tile.typeTile && o.level == tile.lv; });
  if (entry != owned.end())
    ++entry->count;
  else
    owned.emplace_back(tile.typeTile, tile.lv, 1);
}

}  // namespace game
