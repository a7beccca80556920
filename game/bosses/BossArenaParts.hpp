#pragma once
#include <string>

#include "engine/core/Math.hpp"

class Engine;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
class Transform;

namespace game {

// Scene parts every boss arena is made of: posts, solid ground, the HUD's health bar and the
// death effect.
namespace BossArenaParts {

GameObject& Child(Engine& engine, Transform& parent, const char* name, Vector2 local);
// A box of ground centred at a world point.
GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size);

struct HealthBar {
  GameObject* panel = nullptr;
  Text* name = nullptr;
  Image* fill = nullptr;
};
// The boss's name over its filled bar at the top of the HUD, hidden until the boss shows it.
HealthBar BuildHealthBar(Transform& hud, const std::string& panelName, Color fillColor);

// The death effect's skeleton ("Dead" raising "AStang"), hidden until the death.
SkeletonAnimation& BuildDeathEffect(Engine& engine, Transform& parent, const std::string& name);

}  // namespace BossArenaParts

}  // namespace game
