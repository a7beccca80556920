// Templates of the stomper and the roller.
#include "engine/physics/CharacterMover2D.hpp"
#include "game/creeps/Atelerax.hpp"
#include "game/creeps/CreepTemplateParts.hpp"
#include "game/creeps/HappyFeet.hpp"
#include "game/creeps/OffensiveCollison.hpp"
#include "game/data/TypeTile.hpp"

namespace game::CreepTemplates {

namespace {

// The body, the touch trigger, the shot point and the floor placement all use this size, so
// changing it moves them together.
constexpr Vector2 kStomperBody{1.2f, 1.4f};
constexpr Vector2 kRollerBody{1.0f, 1.0f};

void BuildHappyFeet(GameObject& root) {
  auto& stomper = BuildCreep<HappyFeet>(root, static_cast<int>(TypeTile::HappyFeet), kStomperBody,
                                        {0.85f, 0.55f, 0.75f, 1}, "creep_happy_feet");
  GameObject& creep = stomper.gameObject();
  creep.GetComponent<Renderer>()->label = "HF";
  stomper.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  stomper.audioAttack = AudioClip::Named("stomp");
  // Half of 1.4 below the centre puts the point at y -0.7, at the stomper's feet.
  stomper.posShot = &Child(creep, "PosShot", {0, -kStomperBody.y / 2});
  // The touch trigger covers the whole body, and its script needs the link to the stomper to act
  // for it.
  AddTrigger(creep, "Touch", {}, kStomperBody, Layers::kEnemy).gameObject().AddComponent<HappyFeetCollison>().minion =
      &stomper;
  StandOnFloor(creep, kStomperBody);
}

void BuildAtelerax(GameObject& root) {
  auto& roller = BuildCreep<Atelerax>(root, static_cast<int>(TypeTile::Atelerax), kRollerBody,
                                      {0.8f, 0.7f, 0.3f, 1}, "creep_atelerax");
  GameObject& creep = roller.gameObject();
  creep.GetComponent<Renderer>()->label = "A";
  // The mover is added here and handed over, so the roller has it without a lookup.
  roller.controller = &AddGroundMover(creep);
  roller.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  roller.audioAttack = AudioClip::Named("roller_attack");
  roller.groundMask = LayerMask::Of(Layers::kGround);
  // Ahead of the body: below its front edge, and at its front at mid height.
  roller.groundCheck = &Child(creep, "GroundCheck", {0.5f, -kRollerBody.y / 2 - 0.1f});
  // The body's front edge is at x 0.5, so this point lies 0.15 beyond it. The ground point sits at
  // y -0.6, which is 0.1 under the feet. Both x values are plain numbers and do not follow a
  // change of the body's width.
  roller.directionCheck = &Child(creep, "DirectionCheck", {0.65f, 0});
  StandOnFloor(creep, kRollerBody);
}

}  // namespace

// Each name given here must be the one by which the creep is later created.
void RegisterStompers(Engine& engine) {
  engine.RegisterTemplate(kHappyFeet, BuildHappyFeet);
  engine.RegisterTemplate(kAtelerax, BuildAtelerax);
}

}  // namespace game::CreepTemplates
