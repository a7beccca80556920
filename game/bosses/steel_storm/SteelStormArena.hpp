#pragma once

class Engine;
class GameObject;
class Transform;

namespace game {

// The scene objects of Rivov Evozi's fight in "Campain": its arena, the body with both forms, the
// contact box, the feathers, the two platforms, the death effect and its part of the HUD.
namespace SteelStormArena {

inline constexpr const char* kSpearTemplate = "TransformBoss_Spear";

void RegisterTemplates(Engine& engine);
// The boss object, hidden until the boss area or the boss test shows it.
GameObject& Build(Engine& engine, Transform& hud);

}  // namespace SteelStormArena

}  // namespace game
