#pragma once
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

class BoxCollider2D;
class Rigidbody2D;

namespace game {

class Enemy;
class SliderHealthEnemy;

// What every creep template is made of, for the builders of each kind's template.
namespace CreepTemplates {

GameObject& Child(GameObject& parent, const char* name, Vector2 at);
// The health bar over a creep's body, hidden until the creep is hit.
SliderHealthEnemy& AddHealthBar(GameObject& creep, float height, float width);
// A box that senses what enters it, drawn as a box of that size.
BoxCollider2D& AddTriggerBox(GameObject& object, Vector2 size, Color color, int sortingOrder);
// The creep's object under the root: its layer, a trigger body that the mecha's attacks reach, a
// look, a skeleton, a hit flash and a sound.
GameObject& AddCreepBody(GameObject& root, Vector2 bodySize, Color color, const char* skeletonName);
// The kind's table row, where it looks for the mecha, its hit points and its health bar.
void FinishCreep(Enemy& enemy, int kind, Vector2 bodySize);

// A pooled shot that flies straight: its tag, a kinematic body, a trigger box and its look.
Rigidbody2D& AddShotBody(GameObject& root, const std::string& tag, Vector2 size, Color color);

template <typename Kind>
Kind& BuildCreep(GameObject& root, int kind, Vector2 bodySize, Color color, const char* skeletonName) {
  GameObject& creep = AddCreepBody(root, bodySize, color, skeletonName);
  auto& enemy = creep.AddComponent<Kind>();
  FinishCreep(enemy, kind, bodySize);
  return enemy;
}

}  // namespace CreepTemplates

}  // namespace game
