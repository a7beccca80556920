/*
 * Names the JSON members of the league and player level rows, from which the macros at the end
 * build each row's writer and reader.
 */
#include "game/data/LeagueTables.hpp"

#include "game/data/Json.hpp"

namespace game {

template <RecordRef<RankLeaderBoard> R, class V>
void Fields(R& r, V& v) {
  v("rankType", r.rankType);
  v("rankMax", r.rankMax);
  v("rankMin", r.rankMin);
}

template <RecordRef<BaseRaidReward> R, class V>
void Fields(R& r, V& v) {
  v("golds", r.golds);
  v("gems", r.gems);
  v("nanoChips", r.nanoChips);
  v("ExpPlayer", r.ExpPlayer);
}

template <RecordRef<ReputationLevel> R, class V>
void Fields(R& r, V& v) {
  v("gold", r.gold);
  v("gems", r.gems);
  v("typeGacha", r.typeGacha);
  v("numberGacha", r.numberGacha);
  // Takes only JSON true or false; a 0 or 1 fails the row.
  v("isOpenMoreSton", r.isOpenMoreSton);
}

MECHASQUAD_JSON_RECORD(RankLeaderBoard)
MECHASQUAD_JSON_RECORD(BaseRaidReward)
MECHASQUAD_JSON_RECORD(ReputationLevel)

}  // namespace game
