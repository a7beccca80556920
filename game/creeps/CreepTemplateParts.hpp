#pragma once
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/creeps/SliderHealthEnemy.hpp"

class CharacterMover2D;
class Rigidbody2D;

namespace game {

class Enemy;

// What every creep template is made of, for the builders of each kind's template.
namespace CreepTemplates {

inline constexpr Color kFlashColor{1, 1, 1, 1};

// A named child at a local position.
GameObject& Child(GameObject& parent, const char* name, Vector2 at);
// The health bar over a creep's body, hidden until the creep is hit.
SliderHealthEnemy& AddHealthBar(GameObject& creep, float height, float width);
// A trigger box on a child of the creep, on the given layer: a shield, a touch box, a blade.
BoxCollider2D& AddTrigger(GameObject& creep, const char* name, Vector2 at, Vector2 size, int layer);
// A box that senses what enters it, drawn as a box of that size.
BoxCollider2D& AddTriggerBox(GameObject& object, Vector2 size, Color color, int sortingOrder);
// The ray-cast mover of a walking or rolling creep: it stands on the ground only.
CharacterMover2D& AddGroundMover(GameObject& creep);
// Puts a creep built by BuildCreep with its feet on the floor of its cell: its position is its
// feet, as the mecha's is, so that distances between the two are taken foot to foot.
void StandOnFloor(GameObject& creep, Vector2 bodySize);
// The creep's object under the root: its layer, a trigger body that the mecha's attacks reach, a
// look, a skeleton, a hit flash and a sound.
GameObject& AddCreepBody(GameObject& root, Vector2 bodySize, Color color, const char* skeletonName);
// The kind's table row, where it looks for the mecha, its hit points and its health bar.
void FinishCreep(Enemy& enemy, int kind, Vector2 bodySize);
// A pooled shot that flies straight: its tag, a kinematic body, a trigger box and its look.
Rigidbody2D& AddShotBody(GameObject& root, const std::string& tag, Vector2 size, Color color);

// Template names of the creep kinds, the same as the kinds' names.
inline constexpr const char* kShieldBorg1 = "ShieldBorg1";
inline constexpr const char* kShieldBorg2 = "ShiledBorg2";
inline constexpr const char* kShieldBorg3 = "ShiledBorg3";
inline constexpr const char* kMineWheel1 = "MineWheel1";
inline constexpr const char* kMineWheel2 = "MineWheel2";
inline constexpr const char* kAtelerax = "Atelerax";
inline constexpr const char* kHappyFeet = "HappyFeet";
inline constexpr const char* kOffensiveMinion[] = {"OffensiveMinionMoon", "OffensiveMinionVolcano",
                                                   "OffensiveMinionFreezing", "OffensiveMinionForest"};
inline constexpr const char* kDefender[] = {"DefenderMoon", "DefenderVolcano", "DefenderFreezing",
                                            "DefenderForest"};

// What every creep body has: its layer, a trigger body that the mecha's attacks reach, a look,
// a skeleton, a hit flash, a sound, its hit points and its health bar.
template <typename Kind>
Kind& BuildCreep(GameObject& root, int kind, Vector2 bodySize, Color color, const char* skeletonName) {
  GameObject& creep = AddCreepBody(root, bodySize, color, skeletonName);
  auto& enemy = creep.AddComponent<Kind>();
  FinishCreep(enemy, kind, bodySize);
  return enemy;
}

// The templates of each family of creep kinds, registered by RegisterAll.
void RegisterShieldBorgs(Engine& engine);
void RegisterWheels(Engine& engine);
void RegisterMelee(Engine& engine);
void RegisterStompers(Engine& engine);

}  // namespace CreepTemplates

}  // namespace game
