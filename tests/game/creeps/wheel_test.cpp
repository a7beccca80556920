/*
 * Follows two wheel creeps that roll at the mecha and attack once close. The first winds up,
 * blasts once and destroys itself; the second hops, slams and goes on to slam again. Each test
 * puts the mecha a few units to the left of the wheel, waits for isExplosion, which marks the
 * start of the attack, and then steps through the attack and compares the mecha's health with the
 * value noted before.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.hpp"
#include "game/creeps/Wheel2.hpp"
#include "tests/game/creeps/CreepKindsWorld.hpp"

namespace {

using game::Wheel1;
using game::Wheel2;

constexpr int kWheel1 = 25, kWheel2 = 26;

class Wheels : public creep_kinds::CreepKindsWorld {};

TEST_F(Wheels, TheMineWheelChasesBlowsUpOnceAndIsGoneWithoutLoot) {
  Start({{kWheel1, 1, 0, 12, 2}});
  Wheel1* wheel = Creep<Wheel1>(0);
  ASSERT_NE(wheel, nullptr);
  // Out of its box it rolls on its own; the walls and edges keep it on the floor.
  world.StepSeconds(1);
  EXPECT_FALSE(wheel->isExplosion);
  EXPECT_NEAR(wheel->transform().position().y, kFloor, 0.05f);

  PlaceMecha(X(*wheel) - 2.5f);
  const float before = MechaHealth();
  const float exp = battle()->totalExpRecieve;
  ASSERT_TRUE(world.StepUntil([&] { return wheel->isExplosion; }, 2));
  EXPECT_LT(std::fabs(mecha()->transform().position().x - X(*wheel)), 0.5f) << "only within half a unit";
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(MechaHealth(), before) << "still winding up";
  // Now 1.1 s into the attack: the wind-up is over and the blast has reached the mecha. The
  // further 0.5 s below would reveal a second hit.
  world.StepSeconds(0.6f);
  // Off by up to 1 is accepted, because the mecha's health is kept in whole numbers while dame may
  // have a fraction.
  EXPECT_NEAR(before - MechaHealth(), wheel->dame, 1) << "the growing blast hurts once";
  world.StepSeconds(0.5f);
  EXPECT_NEAR(before - MechaHealth(), wheel->dame, 1);

  // A handle turns false once its object is destroyed; the bare pointer could not be tested after
  // that.
  const Handle<Wheel1> gone(wheel);
  ASSERT_TRUE(world.StepUntil([&] { return !gone; }, 2)) << "it destroys itself";
  EXPECT_TRUE(battle()->listEnemyScript.empty());
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve, exp) << "no experience from its own blast";
  std::vector<game::DropItem*> drops;
  world.engine().FindObjectsOfType(drops);
  EXPECT_TRUE(drops.empty());
}

TEST_F(Wheels, AMineWheelKilledWhileWindingUpDiesWithoutItsBlast) {
  Start({{kWheel1, 1, 0, 8, 2}});
  Wheel1* wheel = Creep<Wheel1>(0);
  ASSERT_NE(wheel, nullptr);
  PlaceMecha(X(*wheel) - 2.5f);
  ASSERT_TRUE(world.StepUntil([&] { return wheel->isExplosion; }, 2));
  const float before = MechaHealth();
  // A blow far beyond the wheel's health, landing after the wind-up has begun but before the
  // blast.
  wheel->HitDame(1000);
  EXPECT_TRUE(wheel->isDead);
  EXPECT_FALSE(wheel->transform().parent()->gameObject().activeSelf()) << "hidden at once";
  // Well past the 1.1 s within which the blast lands in the test above.
  world.StepSeconds(2.5f);
  EXPECT_FLOAT_EQ(MechaHealth(), before);
  EXPECT_TRUE(Handle<Wheel1>(wheel)) << "hidden, not destroyed";
  // Unlike a wheel that blows itself up, one killed by the mecha does give experience.
  EXPECT_GT(battle()->totalExpRecieve, 0);
}

TEST_F(Wheels, TheHoppingWheelSlamsWithin2AndRollsOn) {
  Start({{kWheel2, 1, 0, 12, 2}});
  auto* wheel = Creep<Wheel2>(0);
  ASSERT_NE(wheel, nullptr);
  PlaceMecha(X(*wheel) - 3);
  const float before = MechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return wheel->isExplosion; }, 2));
  // The extra 0.1 allows for the distance rolled in the step that started the slam.
  EXPECT_LT(std::fabs(mecha()->transform().position().x - X(*wheel)), 2.1f) << "within 2 units";
  EXPECT_TRUE(wheel->isWaitAttack);
  world.StepSeconds(0.45f);
  EXPECT_GT(wheel->transform().position().y, kFloor + 0.8f) << "it hops up one unit";
  ASSERT_TRUE(world.StepUntil([&] { return !wheel->isExplosion; }, 1)) << "the slam ends";
  EXPECT_NEAR(before - MechaHealth(), wheel->dame, 1);
  // The pause is 1 s, so nothing may start by 0.95 s, and the next slam has to come by 1.15 s.
  world.StepSeconds(0.95f);
  EXPECT_FALSE(wheel->isExplosion) << "no new slam for a second";
  EXPECT_TRUE(world.StepUntil([&] { return wheel->isExplosion; }, 0.2f)) << "then it slams again";
  EXPECT_EQ(battle()->listEnemyScript.size(), 1u) << "it outlives its slam";
}

}  // namespace
