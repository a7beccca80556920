#pragma once
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/creeps/SliderHealthEnemy.hpp"

class CharacterMover2D;

namespace game::CreepTemplates {

inline constexpr Color kFlashColor{1, 1, 1, 1};

// A named child at a local position.
GameObject& Child(GameObject& parent, const char* name, Vector2 at);
// The health bar over a creep's body, hidden until the creep is hit.
SliderHealthEnemy& AddHealthBar(GameObject& creep, float height, float width);
// A trigger box on a child of the creep, on the given layer: a shield, a touch box, a blade.
BoxCollider2D& AddTrigger(GameObject& creep, const char* name, Vector2 at, Vector2 size, int layer);
// The ray-cast mover of a walking or rolling creep: it stands on the ground only.
CharacterMover2D& AddGroundMover(GameObject& creep);
// Puts a creep built by BuildCreep with its feet on the floor of its cell: its position is its
// feet, as the mecha's is, so that distances between the two are taken foot to foot.
void StandOnFloor(GameObject& creep, Vector2 bodySize);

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
  GameObject& creep = Child(root, "Creep", {});
  creep.SetLayer(Layers::kEnemy);
  auto& body = creep.AddComponent<BoxCollider2D>();
  body.SetSize(bodySize);
  body.SetTrigger(true);
  auto& look = creep.AddComponent<Renderer>();
  look.size = bodySize;
  look.color = color;
  look.sortingOrder = 8;
  creep.AddComponent<SkeletonAnimation>().skeletonName = skeletonName;
  creep.AddComponent<HurtFlashEffect>().flashColor = kFlashColor;
  creep.AddComponent<AudioSource>();
  auto& enemy = creep.AddComponent<Kind>();
  enemy.enemyType = kind;
  enemy.playerMask = LayerMask::Of(Layers::kPlayer);
  GameObject& points = Child(creep, "PosHitDame", {});
  Child(points, "Point0", {0, 0.15f});
  Child(points, "Point1", {-0.15f, -0.1f});
  Child(points, "Point2", {0.15f, -0.1f});
  enemy.posHitDame = &points;
  enemy.sliderHealthEnemy = &AddHealthBar(creep, bodySize.y / 2 + 0.3f, bodySize.x);
  return enemy;
}

// The templates of each family of creep kinds, registered by RegisterAll.
void RegisterShieldBorgs(Engine& engine);
void RegisterWheels(Engine& engine);
void RegisterMelee(Engine& engine);
void RegisterStompers(Engine& engine);

}  // namespace game::CreepTemplates
