#pragma once

class Engine;
class GameObject;
class Transform;

namespace game {

// The scene objects of Duridudu Varedo's fight in "Campain": its arena with the room, the drop
// points of the ice shards, its part of the HUD, and the templates of the walrus, its snowball,
// its ice line and its ice shards.
namespace ChillingWalrusArena {

inline constexpr const char* kWalrusTemplate = "DuriduduVaredo";
inline constexpr const char* kSnowballTemplate = "DuriduduVaredo_Snowball";
inline constexpr const char* kIceLineTemplate = "DuriduduVaredo_IceLine";
inline constexpr const char* kIceShardTemplate = "IceShard";

void RegisterTemplates(Engine& engine);
// The boss object, hidden until the boss area or the boss test shows it.
GameObject& Build(Engine& engine, Transform& hud);

}  // namespace ChillingWalrusArena

}  // namespace game
