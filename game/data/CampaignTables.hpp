#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// The reward of winning one campaign level; gems only at the first clear.
struct RewardCampaignWin {
  int expPlayer = 0;
  int expCharacter = 0;
  int golds = 0;
  int gems = 0;
  int nanoChips = 0;
  friend bool operator==(const RewardCampaignWin&, const RewardCampaignWin&) = default;
};

// What a campaign star bag pays. An experience item of type t is food kind t - 2; a capsule pack of type t
// is capsule type t - 5.
enum class TypeRewardCampaign : int {
  Gold = 0,
  Gems = 1,
  SmallExp = 2,
  LargerExp = 3,
  BigExp = 4,
  GachaPack1 = 5,
  GachaPack2 = 6,
  GachaPack3 = 7,
  GachaPack4 = 8,
};

struct RewardStar {
  int typeReward = 0;  // a TypeRewardCampaign value
  int numberReward = 0;
  friend bool operator==(const RewardStar&, const RewardStar&) = default;
};

// One star bag: [0] the main reward, [1] an experience item.
struct RewardCampaignCollectStar {
  std::vector<RewardStar> rewardStars;
  friend bool operator==(const RewardCampaignCollectStar&, const RewardCampaignCollectStar&) = default;
};

// The three star bags of one campaign world.
struct CollectStarCampaignData {
  std::vector<RewardCampaignCollectStar> listRewardStar;
  friend bool operator==(const CollectStarCampaignData&, const CollectStarCampaignData&) = default;
};

inline constexpr int kCampaignWorldCount = 4;
inline constexpr int kStarBagsPerWorld = 3;

nlohmann::ordered_json ToJsonValue(const RewardCampaignWin& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, RewardCampaignWin& row);
nlohmann::ordered_json ToJsonValue(const RewardStar& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, RewardStar& row);
nlohmann::ordered_json ToJsonValue(const RewardCampaignCollectStar& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, RewardCampaignCollectStar& row);
nlohmann::ordered_json ToJsonValue(const CollectStarCampaignData& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, CollectStarCampaignData& row);

}  // namespace game
