/*
 * Drives the physics demo scene with simulated input and checks positions, collision flags and log
 * lines. The steps share one world, so each starts where the last one ended. The mecha settles on
 * the ground, crosses the trigger, is stopped by the block on its left, then jumps and lands
 * again.
 */
#include <gtest/gtest.h>

#include "app/wiring/PhysicsDemo.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

bool Logged(const std::string& text) {
  return Log::Captured().find(text) != std::string::npos;
}

TEST(PhysicsDemo, TheMechaWalksThroughTheTriggerAndJumps) {
  TestWorld world;
  world.engine().AddSystem<PhysicsWorld>();
  RegisterPhysicsDemo(world.engine());
  world.LoadScene(kPhysicsDemoScene);
  GameObject* mecha = world.Find("Mecha");
  ASSERT_NE(mecha, nullptr);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(mecha->transform().position().y, 0.75f, 0.05f);
  EXPECT_TRUE(mecha->GetComponent<CharacterMover2D>()->collisions.below);

  world.Hold("Horizontal", 1);
  EXPECT_TRUE(world.StepUntil([] { return Logged("PhysicsDemo: Mecha entered Trigger"); }, 2.0f));
  EXPECT_TRUE(world.StepUntil([] { return Logged("PhysicsDemo: Mecha left Trigger"); }, 2.0f));
  world.Hold("Horizontal", -1);  // back to the block, which stops it
  world.StepSeconds(3);
  EXPECT_NEAR(mecha->transform().position().x, -4.0f, 0.05f);
  EXPECT_TRUE(mecha->GetComponent<CharacterMover2D>()->collisions.left);

  world.Hold("Horizontal", 0);
  world.Tap("Jump");
  // Checked straight after the tap, while the mecha is still in the air: 0.9 lies above the
  // resting height of 0.75 plus its tolerance of 0.05.
  EXPECT_GT(mecha->transform().position().y, 0.9f);
  world.StepSeconds(1.5f);
  EXPECT_NEAR(mecha->transform().position().y, 0.75f, 0.05f);
}

}  // namespace
