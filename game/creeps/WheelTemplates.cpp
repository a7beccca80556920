// Templates of the mine wheels.
#include "engine/physics/CircleCollider2D.hpp"
#include "game/creeps/CreepTemplateParts.hpp"
#include "game/creeps/Wheel1Collison.hpp"
#include "game/creeps/Wheel2.hpp"
#include "game/creeps/Wheel2Collision.hpp"
#include "game/data/TypeTile.hpp"

namespace game::CreepTemplates {

namespace {

constexpr const char* kSkeleton = "creep_wheel";
constexpr Vector2 kBody{0.8f, 0.8f};
constexpr float kBlastRadius = 0.5f;  // grown six times by the blast

// Builds what both wheels share: the creep body, its ground movement, and a blast child whose
// circle reports to the wheel through Wheel1Collison. Kind must have the skeletonAnimation,
// audioAttack and circle members that are set here.
template <typename Kind>
Kind& BuildWheel(GameObject& root, TypeTile kind, Color color, const char* label) {
  auto& wheel = BuildCreep<Kind>(root, static_cast<int>(kind), kBody, color, kSkeleton);
  GameObject& creep = wheel.gameObject();
  creep.GetComponent<Renderer>()->label = label;
  AddGroundMover(creep);
  wheel.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  wheel.audioAttack = AudioClip::Named("wheel_attack");
  GameObject& blast = Child(creep, "Blast", {});
  auto& circle = blast.AddComponent<CircleCollider2D>();
  circle.SetRadius(kBlastRadius);
  circle.SetTrigger(true);
  // The circle starts disabled, so the blast child touches nothing until the wheel's circle is
  // enabled.
  circle.SetEnabled(false);
  blast.AddComponent<Wheel1Collison>().wheel = &wheel;
  wheel.circle = &circle;
  return wheel;
}

void BuildMineWheel1(GameObject& root) {
  auto& wheel = BuildWheel<Wheel1>(root, TypeTile::MineWheel1, {0.55f, 0.55f, 0.55f, 1}, "W1");
  StandOnFloor(wheel.gameObject(), kBody);
}

void BuildMineWheel2(GameObject& root) {
  auto& wheel = BuildWheel<Wheel2>(root, TypeTile::MineWheel2, {0.65f, 0.5f, 0.4f, 1}, "W2");
  BoxCollider2D& slam = AddTrigger(wheel.gameObject(), "Slam", {0, -0.2f}, {3.6f, 0.8f}, Layers::kEnemy);
  // Disabled like the blast circle: the slam must not hurt a mecha that merely stands near a new
  // wheel.
  slam.SetEnabled(false);
  // The handle is of type Wheel1, so a slam contact reaches this Wheel2 through its base type.
  slam.gameObject().AddComponent<Wheel2Collision>().wheel = &wheel;
  wheel.slam = &slam;
  StandOnFloor(wheel.gameObject(), kBody);
}

}  // namespace

// The builders are local to this file, so registering them here is the only way other code reaches
// them.
void RegisterWheels(Engine& engine) {
  engine.RegisterTemplate(kMineWheel1, BuildMineWheel1);
  engine.RegisterTemplate(kMineWheel2, BuildMineWheel2);
}

}  // namespace game::CreepTemplates
