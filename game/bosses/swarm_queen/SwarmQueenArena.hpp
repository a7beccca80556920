#pragma once

class Engine;
class GameObject;
class Transform;

namespace game {

// The scene objects of Zuver Ivida's fight in "Campain": the room with its floor, walls, ceiling and
// anchors, the room controller, its part of the HUD, and the templates of the queen, her eggs,
// babies, acid blobs and ponds.
namespace SwarmQueenArena {

inline constexpr const char* kQueenTemplate = "Zuverivida";
inline constexpr const char* kAcidSprayTemplate = "Zuverivida_AcidSpray";
inline constexpr const char* kAcidPondTemplate = "Zuverivida_AcidPond";
inline constexpr const char* kSpiderEggTemplate = "Zuverivida_SpiderEgg";
inline constexpr const char* kSpiderBabyTemplate = "Zuverivida_SpiderBaby";

void RegisterTemplates(Engine& engine);
// The boss object, hidden until the boss area or the boss test shows it.
GameObject& Build(Engine& engine, Transform& hud);

}  // namespace SwarmQueenArena

}  // namespace game
