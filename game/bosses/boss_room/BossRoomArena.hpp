#pragma once
#include "engine/core/Math.hpp"

class Engine;
class GameObject;
class Transform;

namespace game {

// The scene objects of the Boss Room in "Campain": the room inside the boss area's camera bounds,
// the director with its phase table and health bar, the object manager and the room objects'
// templates.
namespace BossRoomArena {

inline constexpr Vector2 kCenter{19.5f, 8.5f};
inline constexpr float kHalfWidth = 6, kHalfHeight = 3;
inline constexpr const char* kSawTemplate = "BossObject_Saw";
inline constexpr const char* kLaserGunTemplate = "BossObject_LaserGun";
inline constexpr const char* kMovingLaserTemplate = "BossObject_MovingLaserGun";
inline constexpr const char* kRocketGunTemplate = "BossObject_RocketGun";
inline constexpr const char* kGodEyeTemplate = "BossObject_GodEye";
inline constexpr const char* kMissileTemplate = "BossObject_HomeMissile";

void RegisterTemplates(Engine& engine);
// The room object, hidden until the boss area or the boss test shows it.
GameObject& Build(Engine& engine, Transform& hud);

}  // namespace BossRoomArena

}  // namespace game
