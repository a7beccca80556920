#pragma once
#include "engine/core/Math.hpp"

class Engine;
class GameObject;
class Image;
class Text;
class Transform;

namespace game {

// Pieces every boss arena is built from.
namespace ArenaParts {

inline constexpr Color kSolidColor{0.35f, 0.37f, 0.42f, 1};

// A piece of floor or wall on "Ground", drawn as a box.
GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size,
                  Color color = kSolidColor);
GameObject& Child(Engine& engine, Transform& parent, const char* name, Vector2 local);

// A boss's part of the HUD: its name over a filled health bar, the panel hidden until the fight.
struct HealthBar {
  GameObject* panel = nullptr;
  Text* name = nullptr;
  Image* bar = nullptr;
};
HealthBar AddHealthBar(Transform& hud, const char* panelName, Color barColor);

}  // namespace ArenaParts

}  // namespace game
