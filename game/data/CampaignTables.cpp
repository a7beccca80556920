/*
 * Lists the JSON keys and limits of the campaign reward records, from which the macros at the end
 * supply their read and write functions.
 */
#include "game/data/CampaignTables.hpp"

#include "game/data/Json.hpp"

namespace game {

template <RecordRef<RewardCampaignWin> R, class V>
void Fields(R& r, V& v) {
  v("expPlayer", r.expPlayer);
  v("expCharacter", r.expCharacter);
  v("golds", r.golds);
  v("gems", r.gems);
  v("nanoChips", r.nanoChips);
}

template <RecordRef<RewardStar> R, class V>
void Fields(R& r, V& v) {
  // The upper bound is the last enumerator, so a reward type added after GachaPack4 is rejected
  // until this range is widened.
  v("typeReward", r.typeReward, json::Range{0, static_cast<int>(TypeRewardCampaign::GachaPack4)});
  v("numberReward", r.numberReward);
}

template <RecordRef<RewardCampaignCollectStar> R, class V>
void Fields(R& r, V& v) {
  v("rewardStars", r.rewardStars, json::Cap{json::kMaxTableListEntries});
}

template <RecordRef<CollectStarCampaignData> R, class V>
void Fields(R& r, V& v) {
  // The cap only limits length; it does not require kStarBagsPerWorld entries.
  v("listRewardStar", r.listRewardStar, json::Cap{json::kMaxTableListEntries});
}

MECHASQUAD_JSON_RECORD(RewardCampaignWin)
MECHASQUAD_JSON_RECORD(RewardStar)
MECHASQUAD_JSON_RECORD(RewardCampaignCollectStar)
MECHASQUAD_JSON_RECORD(CollectStarCampaignData)

}  // namespace game
