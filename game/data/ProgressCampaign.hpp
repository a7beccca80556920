#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// The missions of one campaign level: the three stars and what they ask.
struct MisionCampaign {
  bool isClearCampaign = false;
  bool isPassTime = false;
  bool isPassDame = false;
  int timePassCampaign = 0;  // seconds
  float dameCanLost = 0;     // 0.75 the 75 % health mission, anything else the 50 % one

  friend bool operator==(const MisionCampaign&, const MisionCampaign&) = default;
};

// The star bags of one campaign world: entry k is 1 once bag k was taken.
struct CollectedRewardCampaign {
  std::vector<int> indexCollected;

  friend bool operator==(const CollectedRewardCampaign&, const CollectedRewardCampaign&) = default;
};

// Campaign progress, document "camepangea".
struct ProgressCampaign {
  std::vector<MisionCampaign> listMissionCampaigns;              // one per level 0 to 35
  std::vector<int> starCollectedCampaigns;                       // per world
  std::vector<CollectedRewardCampaign> isCollectRewardCampaign;  // per world

  friend bool operator==(const ProgressCampaign&, const ProgressCampaign&) = default;
};

// Creation hook of the campaign document reader.
struct ProgressCampaignConvert {
  static ProgressCampaign Create() { return ProgressCampaign(); }
};

// Cap on every list of the campaign document (36 levels, 4 worlds, 3 bags).
inline constexpr std::size_t kMaxCampaignListEntries = 64;

nlohmann::ordered_json ToJsonValue(const MisionCampaign& missions);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, MisionCampaign& missions);
nlohmann::ordered_json ToJsonValue(const CollectedRewardCampaign& bags);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, CollectedRewardCampaign& bags);
nlohmann::ordered_json ToJsonValue(const ProgressCampaign& progress);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, ProgressCampaign& progress);

// The "camepangea" document. FromJson leaves the record untouched and logs why when the text is not good.
std::string ToJson(const ProgressCampaign& progress);
ReadResult FromJson(std::string_view text, ProgressCampaign& progress);
ReadResult FromJsonValue(const nlohmann::ordered_json& value, ProgressCampaign& progress);

}  // namespace game
