#pragma once

class Engine;
class GameObject;
class Transform;

namespace game {

// The scene objects of Vuvu Rurovoz's fight in "Campain": its arena, the manager, the body with
// its two hit boxes, the death effect, its part of the HUD, and the bomb, ground fire and pillar
// templates of its pools.
namespace FireBringerArena {

inline constexpr const char* kBombTemplate = "BossVuvuRurovoz_Bomb";
inline constexpr const char* kFireTemplate = "BossVuvuRurovoz_Fire";
inline constexpr const char* kDestructionTemplate = "BossVuvuRurovoz_Destruction";

void RegisterTemplates(Engine& engine);
// The manager's object, hidden until the boss area or the boss test shows it.
GameObject& Build(Engine& engine, Transform& hud);

}  // namespace FireBringerArena

}  // namespace game
