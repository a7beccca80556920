/*
 * Names the JSON members of a raid entry and of the revenge list that nests such entries, with one
 * Fields template per record serving whichever visitor it is given.
 */
#include "game/data/ManagerRevenger.hpp"

#include "game/data/Json.hpp"

namespace game {

template <RecordRef<AttackPlayerInfor> R, class V>
void Fields(R& r, V& v) {
  v("idAttack", r.idAttack);
  v("name", r.name);
  v("goldLost", r.goldLost);
  v("gemsLost", r.gemsLost);
  v("chipsLost", r.chipsLost);
  v("pointLost", r.pointLost);
  v("rankPoint", r.rankPoint);
}

template <RecordRef<ManagerRevenger> R, class V>
void Fields(R& r, V& v) {
  v("idPlayer", r.idPlayer);
  // A list of 1024 entries still fits the cap, 1025 do not.
  v("listAttackPlayer", r.listAttackPlayer, json::Cap{kMaxRevengeEntries});
}

MECHASQUAD_JSON_RECORD(AttackPlayerInfor)
MECHASQUAD_JSON_RECORD(ManagerRevenger)

MECHASQUAD_JSON_DOCUMENT(AttackPlayerInfor, "raid entry")
MECHASQUAD_JSON_DOCUMENT(ManagerRevenger, "revenge list")

}  // namespace game
