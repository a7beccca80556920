/*
 * Tests a stomper that throws the mecha into the air and a roller that charges along the ground
 * between two waits. Both are followed through flags that change with their state: the stomper's
 * attack flag drops with each stomp, and the roller's state tells waiting from rolling. Time is
 * stepped to just before and just after each deadline, so the order of the waits matters and each
 * one builds on those before it.
 */
#include <gtest/gtest.h>

#include "engine/render/FollowCamera2D.hpp"
#include "game/creeps/Atelerax.hpp"
#include "game/creeps/HappyFeet.hpp"
#include "tests/game/creeps/CreepKindsWorld.hpp"

namespace {

using game::Atelerax;
using game::HappyFeet;
using game::StateEnemy;

constexpr int kAtelerax = 32, kHappyFeet = 33;

class StomperAndRoller : public creep_kinds::CreepKindsWorld {
 protected:
  // Dereferenced unchecked, so it can be used only once Start has set up a scene with a follow
  // camera.
  FollowCamera2D& Camera() { return *world.engine().FindObjectOfType<FollowCamera2D>(); }
};

TEST_F(StomperAndRoller, AStompOnScreenShakesTheCameraAndThrowsTheMechaByItsDistance) {
  Start({{kHappyFeet, 1, 0, 10, 2}});
  auto* stomper = Creep<HappyFeet>(0);
  ASSERT_NE(stomper, nullptr);
  for (float distance : {0.0f, 4.0f}) {
    SCOPED_TRACE(distance);
    // Waiting for the flag to drop and then rise starts each round at the beginning of a ready
    // phase. Waiting for true alone could begin anywhere inside one.
    ASSERT_TRUE(world.StepUntil([&] { return !stomper->isCanAttack; }, 3));
    ASSERT_TRUE(world.StepUntil([&] { return stomper->isCanAttack; }, 3)) << "its period";
    PlaceMecha(X(*stomper) - distance);
    world.Step();
    ASSERT_TRUE(stomper->isInvisible) << "seen by the camera";
    ASSERT_TRUE(world.StepUntil([&] { return mecha()->isSpring; }, 1));
    // The throw weakens with distance: 10 upward right beside the stomper, 6 from 4 units away.
    EXPECT_NEAR(mecha()->velocity.y, 10 - distance, 1e-3);
    EXPECT_TRUE(Camera().isShaking());
    // The spring must still be on at 0.25 seconds and off at 0.35.
    world.StepSeconds(0.25f);
    EXPECT_TRUE(mecha()->isSpring);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(mecha()->isSpring) << "the spring flag lasts 0.3 s";
  }
}

TEST_F(StomperAndRoller, OffScreenTheStomperKeepsStompingButThrowsNothing) {
  Start({{kHappyFeet, 1, 0, 34, 2}});
  auto* stomper = Creep<HappyFeet>(0);
  ASSERT_NE(stomper, nullptr);
  int stomps = 0;
  bool thrown = false, shaken = false;
  bool was = stomper->isCanAttack;
  for (int i = 0; i < 300; ++i) {
    world.Step();
    // A stomp is counted when the flag goes from true to false, so a long ready phase is not
    // counted more than once.
    stomps += was && !stomper->isCanAttack ? 1 : 0;
    was = stomper->isCanAttack;
    // Collected over every step, because a throw or shake could start and end between two later
    // checks.
    thrown = thrown || mecha()->isSpring;
    shaken = shaken || Camera().isShaking();
  }
  EXPECT_FALSE(stomper->isInvisible);
  EXPECT_GE(stomps, 2);
  EXPECT_FALSE(thrown);
  EXPECT_FALSE(shaken);
}

TEST_F(StomperAndRoller, TheStomperHurtsOnTouchAndDiesAfterAThirdOfASecond) {
  Start({{kHappyFeet, 1, 0, 10, 2}});
  auto* stomper = Creep<HappyFeet>(0);
  ASSERT_NE(stomper, nullptr);
  const float before = MechaHealth();
  PlaceMecha(X(*stomper) - 1);
  world.Step(2);
  EXPECT_NEAR(before - MechaHealth(), stomper->dame, 1);
  stomper->HitDame(1e6f);
  GameObject& root = stomper->transform().parent()->gameObject();
  world.Step();
  EXPECT_TRUE(Camera().isShaking());
  // Just short of a third of a second, then just past it, the parent object has to change from
  // shown to hidden.
  world.StepSeconds(0.25f);
  EXPECT_TRUE(root.activeSelf());
  world.StepSeconds(0.1f);
  EXPECT_FALSE(root.activeSelf());
}

TEST_F(StomperAndRoller, TheRollerWaitsRollsUnhurtAndTurnsBackAtAWall) {
  // Two blocks stacked at 17 make the wall that ends a roll to the right from 10.
  Start({{kAtelerax, 1, 0, 10, 2}, {3, 0, 0, 17, 2}, {3, 0, 0, 17, 3}});
  auto* roller = Creep<Atelerax>(0);
  ASSERT_NE(roller, nullptr);
  // Out of the way on the far side, so the first wait and the start of the roll are not disturbed.
  PlaceMecha(3);
  world.Step();
  EXPECT_EQ(roller->stateEnemy, StateEnemy::None);
  const float full = roller->health;
  roller->HitDame(1);
  EXPECT_FLOAT_EQ(full - roller->health, mecha()->dame) << "standing, it takes hits";
  const float start = X(*roller);
  world.StepSeconds(3.4f);
  EXPECT_FLOAT_EQ(X(*roller), start) << "it waits 3.5 s";

  ASSERT_TRUE(world.StepUntil([&] { return roller->stateEnemy == StateEnemy::attack; }, 0.2f));
  const float rolling = roller->health;
  // Factor 6 would be a heavy hit. Unchanged health and an empty label show that it was refused,
  // not merely small.
  roller->HitDame(6);
  EXPECT_FLOAT_EQ(roller->health, rolling) << "rolling, it takes nothing";
  EXPECT_EQ(LabelAt(*roller), "");

  // Over the mecha in its way: hurt once per lock.
  PlaceMecha(X(*roller) + 2);
  const float before = MechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return MechaHealth() < before; }, 1));
  EXPECT_NEAR(before - MechaHealth(), roller->dame, 1);
  // Put back onto the roller, which has moved on, so they touch again within the lock. The loss
  // must still be a single hit.
  PlaceMecha(X(*roller));
  world.StepSeconds(0.3f);
  EXPECT_NEAR(before - MechaHealth(), roller->dame, 1);

  ASSERT_TRUE(world.StepUntil([&] { return roller->stateEnemy != StateEnemy::attack; }, 3)) << "the wall";
  EXPECT_FALSE(roller->isMoveRight);
  // The wall ends the protection along with the roll, so the creep takes hits while it waits.
  EXPECT_TRUE(roller->isCanHitDame);
  EXPECT_LT(X(*roller), 16.5f);
  const float turned = X(*roller);
  world.StepSeconds(3.4f);
  EXPECT_FLOAT_EQ(X(*roller), turned) << "it waits again before rolling back";
  // Moving left by half a unit proves that the second roll goes away from the wall.
  ASSERT_TRUE(world.StepUntil([&] { return X(*roller) < turned - 0.5f; }, 1));
}

}  // namespace
