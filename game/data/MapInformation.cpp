#include "game/data/MapInformation.hpp"

#include "game/data/Json.hpp"
#include "game/data/TypeTile.hpp"

namespace game {

template <RecordRef<ElementOption> R, class V>
void Fields(R& r, V& v) {
  v("id", r.id, json::Range{0, kTypeTileCount - 1});
  v("level", r.level);
  v("count", r.count);
}

template <RecordRef<MapInformation> R, class V>
void Fields(R& r, V& v) {
  v("Width", r.Width, json::Range{0, kMaxGridSide});
  v("Height", r.Height, json::Range{0, kMaxGridSide});
  v("ListTiles", r.ListTiles, json::Cap{kMaxMapTiles});
  v("currentObjectCount", r.currentObjectCount, json::Cap{kMaxOwnedObjectCounts});
  v("numberPlatform", r.numberPlatform);
  v("currentStons", r.currentStons);
  v("upgradeGolds", r.upgradeGolds);
  v("upgradeGems", r.upgradeGems);
}

MECHASQUAD_JSON_RECORD(ElementOption)

MECHASQUAD_JSON_RECORD(MapInformation)

MECHASQUAD_JSON_DOCUMENT(MapInformation, "map document")

}  // namespace game
