#pragma once
#include <string_view>

class GameObject;

namespace game::BattlePool {

// Tags of the battle's pooled objects.
inline constexpr const char* kDropItem = "DropItem";
inline constexpr const char* kSubHealth = "SubHealth";
inline constexpr const char* kTxtCollected = "TxtCollected";

// An object of that tag from the scene's pool, or null (no pool, or none free that may grow).
// The caller places and shows it; hiding it hands it back.
GameObject* Get(std::string_view tag);

}  // namespace game::BattlePool
