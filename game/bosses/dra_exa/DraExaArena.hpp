#pragma once

class Engine;
class GameObject;
class Transform;

namespace game {

// The scene objects of the twins' fight in "Campain": the arena with its four posts, Dra and Exa
// with their boxes, Exa's laser, their death effects, the pools' templates and the HUD bar.
namespace DraExaArena {

// Named so that their pools are "Meteorite_Pool", "Meteorite_Impact_Pool" and
// "BossExa_Laser_Impact_Pool".
inline constexpr const char* kMeteoriteTemplate = "Meteorite";
inline constexpr const char* kMeteoriteImpactTemplate = "Meteorite_Impact";
inline constexpr const char* kLaserImpactTemplate = "BossExa_Laser_Impact";

void RegisterTemplates(Engine& engine);
// The boss object, hidden until the boss area or the boss test shows it.
GameObject& Build(Engine& engine, Transform& hud);

}  // namespace DraExaArena

}  // namespace game
