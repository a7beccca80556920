/*
 * Maps the mecha rows and the growth tables to JSON, each record naming its members in one Fields
 * template. The growth tables nest: IncreaseCharacter holds lists of IncreaseLevel and
 * IncreaseRank, whose own Fields describe the float lists inside.
 */
#include "game/data/MechaTables.hpp"

#include "game/data/Json.hpp"

namespace game {

template <RecordRef<PlayerData> R, class V>
void Fields(R& r, V& v) {
  v("PlayerID", r.PlayerID);
  v("PlayerName", r.PlayerName);
  v("TypeMecha", r.TypeMecha);
  v("Health", r.Health);
  v("STA", r.STA);
  v("Damage", r.Damage);
  v("Exp", r.Exp);
  v("MoveSpeed", r.MoveSpeed);
  v("JumpSpeed", r.JumpSpeed);
  v("IsShootAttack", r.IsShootAttack);
  v("BulletSpeed", r.BulletSpeed);
  v("DelayAttackTime", r.DelayAttackTime);
  v("skillName", r.skillName);
  v("skillInfor", r.skillInfor);
  v("ManaSKill", r.ManaSKill);
}

template <RecordRef<IncreaseLevel> R, class V>
void Fields(R& r, V& v) {
  // Entry 0 belongs to the stored list although stat kinds start at 1; leaving it out would shift
  // each exponent by one.
  v("TypeIncreaseLevel", r.TypeIncreaseLevel, json::Cap{json::kMaxTableListEntries});
}

template <RecordRef<IncreaseRank> R, class V>
void Fields(R& r, V& v) {
  v("numberRank", r.numberRank, json::Cap{json::kMaxTableListEntries});
}

template <RecordRef<IncreaseCharacter> R, class V>
void Fields(R& r, V& v) {
  // One row per mecha kind, hence the row cap here and the list-entry cap inside each row.
  v("increaseLevel", r.increaseLevel, json::Cap{json::kMaxTableRows});
  v("increaseRank", r.increaseRank, json::Cap{json::kMaxTableRows});
}

MECHASQUAD_JSON_RECORD(PlayerData)
MECHASQUAD_JSON_RECORD(IncreaseLevel)
MECHASQUAD_JSON_RECORD(IncreaseRank)
MECHASQUAD_JSON_RECORD(IncreaseCharacter)

ReadResult FromJson(std::string_view text, IncreaseCharacter& tables) {
  return json::ReadDocument(text, tables, "growth tables");
}

}  // namespace game
