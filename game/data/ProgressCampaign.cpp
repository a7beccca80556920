/*
 * Maps campaign progress to JSON, from the document down to the missions of a level and the bags
 * of a world. Each record names its members in a Fields template, and the outer lists rely on
 * those of the nested records.
 */
#include "game/data/ProgressCampaign.hpp"

#include "game/data/Json.hpp"

namespace game {

template <RecordRef<MisionCampaign> R, class V>
void Fields(R& r, V& v) {
  v("isClearCampaign", r.isClearCampaign);
  v("isPassTime", r.isPassTime);
  v("isPassDame", r.isPassDame);
  v("timePassCampaign", r.timePassCampaign);
  v("dameCanLost", r.dameCanLost);
}

template <RecordRef<CollectedRewardCampaign> R, class V>
void Fields(R& r, V& v) {
  v("indexCollected", r.indexCollected, json::Cap{kMaxCampaignListEntries});
}

template <RecordRef<ProgressCampaign> R, class V>
void Fields(R& r, V& v) {
  // The cap applies to each list separately, so 64 worlds may each hold 64 bag entries.
  const json::Cap list{kMaxCampaignListEntries};
  v("listMissionCampaigns", r.listMissionCampaigns, list);
  v("starCollectedCampaigns", r.starCollectedCampaigns, list);
  v("isCollectRewardCampaign", r.isCollectRewardCampaign, list);
}

MECHASQUAD_JSON_RECORD(MisionCampaign)
MECHASQUAD_JSON_RECORD(CollectedRewardCampaign)
MECHASQUAD_JSON_RECORD(ProgressCampaign)

MECHASQUAD_JSON_DOCUMENT(ProgressCampaign, "campaign document")

}  // namespace game
