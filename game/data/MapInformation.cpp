#include "game/data/MapInformation.hpp"

#include <limits>

#include "game/data/Json.hpp"
#include "game/data/TypeTile.hpp"

namespace game {

namespace {
// Counts and owed sums: a negative one would pay the player at verification or show owned units that
// are not there, so a document holding one is refused.
constexpr json::Range kNonNegative{0, std::numeric_limits<int>::max()};
}  // namespace

template <RecordRef<ElementOption> R, class V>
void Fields(R& r, V& v) {
  v("id", r.id, json::Range{0, kTypeTileCount - 1});
  v("level", r.level, kNonNegative);
  v("count", r.count, kNonNegative);
}

template <RecordRef<MapInformation> R, class V>
void Fields(R& r, V& v) {
  v("Width", r.Width, json::Range{0, kMaxGridSide});
  v("Height", r.Height, json::Range{0, kMaxGridSide});
  v("ListTiles", r.ListTiles, json::Cap{kMaxMapTiles});
  v("currentObjectCount", r.currentObjectCount, json::Cap{kMaxOwnedObjectCounts});
  v("numberPlatform", r.numberPlatform, kNonNegative);
  v("currentStons", r.currentStons, kNonNegative);
  v("upgradeGolds", r.upgradeGolds, kNonNegative);
  v("upgradeGems", r.upgradeGems, kNonNegative);
}

MECHASQUAD_JSON_RECORD(ElementOption)

MECHASQUAD_JSON_RECORD(MapInformation)

MECHASQUAD_JSON_DOCUMENT(MapInformation, "map document")

}  // namespace game
