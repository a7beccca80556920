#pragma once
#include <string_view>

class Behaviour;
class GameObject;

namespace game::BattlePool {

// Tags of the battle's pooled objects.
inline constexpr const char* kDropItem = "DropItem";
inline constexpr const char* kSubHealth = "SubHealth";
inline constexpr const char* kTxtCollected = "TxtCollected";

// An object of that tag from the scene's pool, or null (no pool, or none free that may grow).
// The caller places and shows it; hiding it hands it back.
GameObject* Get(std::string_view tag);
// Hides the host's object after seconds of game time; dropped when it is hidden first, so a
// pooled object shown again starts a wait of its own.
void HideAfter(Behaviour& host, float seconds);

}  // namespace game::BattlePool
