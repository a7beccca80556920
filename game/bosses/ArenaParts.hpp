#pragma once
#include "engine/core/Math.hpp"

class Engine;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
class Transform;

namespace game {

// The pieces every boss arena is built from: walls and floors, plain anchors, the boss's health
// panel in the HUD and its death effect.
namespace ArenaParts {

// A static collider on the ground layer, drawn as a box.
GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size, Color color);
// An empty object at a local position.
GameObject& Child(Engine& engine, Transform& parent, const char* name, Vector2 local);

struct HealthPanel {
  GameObject* panel;
  Text* name;
  Image* bar;
};
// The boss's name and filled health bar at the top of the HUD, hidden until the boss shows it.
HealthPanel BuildHealthPanel(Transform& hud, const char* name, Color barColor);

// The death effect's skeleton ("Dead" raising the win event), hidden until the boss dies.
SkeletonAnimation& BuildDeathEffect(Engine& engine, Transform& parent, Color color);

}  // namespace ArenaParts

}  // namespace game
