#pragma once
#include <string>

#include "engine/core/Math.hpp"

class GameObject;
class Image;
class Text;
class Transform;

namespace game {

// A boss's part of the battle HUD: its name over its health bar, hidden until the fight shows it.
struct BossHud {
  Text* txtBossName = nullptr;
  Image* imgSliderHealthBoss = nullptr;
  GameObject* panelHealth = nullptr;

  // The panel "BossHealth<index>" on the HUD canvas, its bar filled in barColor.
  static BossHud Build(Transform& hud, int bossIndex, Color barColor);
};

}  // namespace game
