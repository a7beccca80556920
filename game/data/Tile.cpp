/*
 * Lists the JSON members of a Tile once for reading and writing, with a range on each number
 * except lv.
 */
#include "game/data/Tile.hpp"

#include "game/data/Json.hpp"
#include "game/data/TypeTile.hpp"

namespace game {

template <RecordRef<Tile> R, class V>
void Fields(R& r, V& v) {
  v("typeTile", r.typeTile, json::Range{0, kTypeTileCount - 1});
  v("lv", r.lv);
  v("nR", r.nR, json::Range{0, kMaxQuarterTurns});
  v("cPX", r.cPX, json::Range{0, kMaxGridSide - 1});
  v("cPY", r.cPY, json::Range{0, kMaxGridSide - 1});
}

MECHASQUAD_JSON_RECORD(Tile)

}  // namespace game
