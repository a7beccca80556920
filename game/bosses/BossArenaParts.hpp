#pragma once
#include "engine/core/Math.hpp"

class Engine;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
class Transform;

namespace game {

// The pieces every boss arena is built of: floors and walls, plain marker objects, the boss's
// health bar in the HUD and its death effect.
namespace BossArenaParts {

// A solid block on "Ground".
GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size,
                  Color color);
GameObject& Child(Engine& engine, Transform& parent, const char* name, Vector2 local);

// A boss body on "Boss": a rotation-locked rigid body, its solid box, its look, its skeleton and
// its hit flash, at `position` under `parent`.
struct BodyLook {
  Vector2 size;
  Color color;
  const char* label;
  const char* skeletonName;
  Color flashColor;
};
GameObject& BuildBody(Engine& engine, Transform& parent, Vector2 position, const BodyLook& look);

struct HealthBar {
  GameObject& panel;  // hidden until the boss shows it
  Text& name;
  Image& bar;
};
HealthBar BuildHealthBar(Transform& hud, const char* panelName, Color barColor);
// The health bar, handed to the boss's name, bar and panel fields.
template <typename Boss>
void BuildHealthBarFor(Boss& boss, Transform& hud, const char* panelName, Color barColor) {
  const HealthBar health = BuildHealthBar(hud, panelName, barColor);
  boss.txtBossName = &health.name;
  boss.imgSliderHealthBoss = &health.bar;
  boss.panelHealth = &health.panel;
}

// The death effect's skeleton ("boss_dead_fx"), hidden until the boss dies.
SkeletonAnimation& BuildDeathEffect(Engine& engine, Transform& parent, Color color);

}  // namespace BossArenaParts

}  // namespace game
