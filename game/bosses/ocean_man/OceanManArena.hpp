#pragma once

class Engine;
class GameObject;
class Transform;

namespace game {

// The scene objects of Rodez Edu's fight in "Campain": the arena with its two anchors, the body
// with its shield, typhoon area and wave box, the death effect, the shot templates and its part of
// the HUD.
namespace OceanManArena {

inline constexpr const char* kBulletTemplate = "BossRodezEdu_Bullet";
inline constexpr const char* kImpactTemplate = "BossRodezEdu_Bullet_Impact";

void RegisterTemplates(Engine& engine);
// The boss object, hidden until the boss area or the boss test shows it.
GameObject& Build(Engine& engine, Transform& hud);

}  // namespace OceanManArena

}  // namespace game
