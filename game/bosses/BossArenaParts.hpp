#pragma once
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Engine;
class GameObject;
class Image;
class Text;
class Transform;

namespace game {

// Pieces every boss arena builds the same way.
namespace BossArenaParts {

// A ground block of the arena.
GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size,
                  Color color = {0.35f, 0.37f, 0.42f, 1});

// The boss's health panel on the HUD (hidden until the fight shows it): its name text and its
// filled bar.
struct HealthPanel {
  Handle<Text> name;
  Handle<Image> bar;
  Handle<GameObject> panel;
};
HealthPanel BuildHealthPanel(Transform& hud, const std::string& panelName);

}  // namespace BossArenaParts

}  // namespace game
