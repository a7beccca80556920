#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// One capsule in production in the Fusion Core.
struct SlotGacha {
  int TransmissionType = 0;  // capsule type 0 to 3
  std::string TimeComplete;  // DateTime text of the server time it is done
  bool IsRunning = false;
  bool IsLost = false;
  int NumberSlot = 0;  // production slot 0 to 3
  int IdFirebaseMessages = 0;

  friend bool operator==(const SlotGacha&, const SlotGacha&) = default;
};

// Creation hook of the capsule document reader.
struct SlotGachConvert {
  static SlotGacha Create() { return SlotGacha(); }
};

// The capsules in production, document "gacha".
struct GachaManager {
  std::vector<SlotGacha> SlotGachaRunning;  // in the order they were started

  friend bool operator==(const GachaManager&, const GachaManager&) = default;
};

inline constexpr int kCapsuleTypeCount = 4;
inline constexpr int kProductionSlotCount = 4;
inline constexpr std::size_t kMaxCapsulesRunning = 64;

nlohmann::ordered_json ToJsonValue(const SlotGacha& slot);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, SlotGacha& slot);
nlohmann::ordered_json ToJsonValue(const GachaManager& capsules);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, GachaManager& capsules);

// The "gacha" document. FromJson leaves the record untouched and logs why when the text is not good.
std::string ToJson(const GachaManager& capsules);
ReadResult FromJson(std::string_view text, GachaManager& capsules);
ReadResult FromJsonValue(const nlohmann::ordered_json& value, GachaManager& capsules);

}  // namespace game
