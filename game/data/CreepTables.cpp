/*
 * Pairs each JSON key of the creep, trap and catalogue rows with its member. The visitor v is a
 * template parameter, so one key list can serve different visitors.
 */
#include "game/data/CreepTables.hpp"

#include "game/data/Json.hpp"

namespace game {

// The constraint on R keeps the three Fields overloads apart; without it their signatures would be
// identical.
template <RecordRef<EnemyData> R, class V>
void Fields(R& r, V& v) {
  // Goes with the list members only; single values are passed without a cap.
  const json::Cap perLevel{json::kMaxTableListEntries};
  v("EnemyName", r.EnemyName);
  v("EnemyID", r.EnemyID);
  v("Health", r.Health, perLevel);
  v("ExpRecieve", r.ExpRecieve, perLevel);
  v("GoldUpgrade", r.GoldUpgrade, perLevel);
  v("GemsUpgrade", r.GemsUpgrade);
  v("Damage", r.Damage, perLevel);
  v("MoveSpeed", r.MoveSpeed);
  v("BulletSpeed", r.BulletSpeed);
  v("TurnAroundTime", r.TurnAroundTime);
  v("ShootTurnNumber", r.ShootTurnNumber);
  v("ShootDelayTime", r.ShootDelayTime);
  v("Range", r.Range);
  v("HpBullet", r.HpBullet);
  v("GemsBuy", r.GemsBuy);
  v("GoldSpend", r.GoldSpend);
}

template <RecordRef<TrapData> R, class V>
void Fields(R& r, V& v) {
  const json::Cap perLevel{json::kMaxTableListEntries};
  v("TrapName", r.TrapName);
  v("TrapID", r.TrapID);
  v("DamePerSec", r.DamePerSec, perLevel);
  v("GoldUpgrade", r.GoldUpgrade, perLevel);
  // Keys follow each record's own spelling: GemUpgrade here, GemsUpgrade for creeps.
  v("GemUpgrade", r.GemUpgrade);
  v("GoldSpend", r.GoldSpend);
  v("DelayTime", r.DelayTime);
}

template <RecordRef<UpGradeObject> R, class V>
void Fields(R& r, V& v) {
  v("IsEnemy", r.IsEnemy);
  v("IndexOfList", r.IndexOfList);
  v("Stons", r.Stons);
  v("typeFlyGround", r.typeFlyGround);
  v("InforObject", r.InforObject);
}

MECHASQUAD_JSON_RECORD(EnemyData)
MECHASQUAD_JSON_RECORD(TrapData)
MECHASQUAD_JSON_RECORD(UpGradeObject)

}  // namespace game
