/*
 * Puts theme minions and knights into a battle, moves the mecha by hand to a chosen distance and
 * follows the creep's flags, place and health as time passes. The minion tests go from standing
 * through the chase to the strike and over a wall. The knight tests cover the patrol, the raised
 * shield, the way back after a push, and death. Patrols are judged by the lowest and highest x
 * seen over many steps, not by one position.
 */
#include <gtest/gtest.h>

#include "engine/render/FollowCamera2D.hpp"
#include "game/creeps/Defender.hpp"
#include "game/creeps/OffensiveMinion.hpp"
#include "tests/game/creeps/CreepKindsWorld.hpp"

namespace {

using game::Defender;
using game::OffensiveMinion;

class MeleeCreeps : public creep_kinds::CreepKindsWorld {};

TEST_F(MeleeCreeps, EveryThemeMinionStandsThenChasesKeepsItsDistanceAndStrikes) {
  for (int kind = 34; kind <= 37; ++kind) {
    SCOPED_TRACE(kind);
    // Each kind gets a fresh battle, so neither health nor positions carry over from the one
    // before.
    Start({{kind, 1, 0, 16, 2}});
    auto* minion = Creep<OffensiveMinion>(0);
    ASSERT_NE(minion, nullptr);
    EXPECT_EQ(minion->enemyType, kind);
    EXPECT_FLOAT_EQ(minion->dame, Row(kind).Damage[0]);
    const float start = X(*minion);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(X(*minion), start) << "the mecha is outside its box";

    const float before = MechaHealth();
    // Four units to its left is near enough to be noticed, while the place where the mecha began
    // was not.
    PlaceMecha(start - 4);
    ASSERT_TRUE(world.StepUntil([&] { return minion->isWaitAttack; }, 3));
    EXPECT_LE(Vector2::Distance(minion->transform().position(), mecha()->transform().position()), 1.5f);
    world.StepSeconds(0.3f);
    // The flag comes up before the damage lands, hence the short wait. The margin of 1 leaves room
    // for a loss rounded to whole health.
    EXPECT_NEAR(before - MechaHealth(), minion->dame, 1) << "the strike hurts";
    world.StepSeconds(1);
    EXPECT_LE(std::fabs(X(*minion) - mecha()->transform().position().x), minion->distanceAttack + 0.05f)
        << "it stops within its own distance";
  }
}

TEST_F(MeleeCreeps, AMinionJumpsOverAWallToReachTheMecha) {
  // Two blocks stacked at 12 form a wall between the minion at 14 and the mecha at 9.5.
  Start({{3, 0, 0, 12, 2}, {3, 0, 0, 12, 3}, {34, 1, 0, 14, 2}});
  auto* minion = Creep<OffensiveMinion>(0);
  ASSERT_NE(minion, nullptr);
  PlaceMecha(9.5f);
  ASSERT_TRUE(world.StepUntil([&] { return minion->isJumping; }, 3));
  EXPECT_GT(minion->oldXAfterJump, 12);
  ASSERT_TRUE(world.StepUntil([&] { return X(*minion) < 11.5f; }, 3)) << "over the wall";
}

TEST_F(MeleeCreeps, EveryThemeKnightPatrolsRaisesItsShieldAndStrikes) {
  for (int kind = 38; kind <= 41; ++kind) {
    SCOPED_TRACE(kind);
    Start({{kind, 1, 0, 20, 2}});
    auto* knight = Creep<Defender>(0);
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->enemyType, kind);
    EXPECT_LT(knight->speed, 0) << "it starts walking toward the mecha";
    // Both extremes begin at the current place, and the 600 steps give the knight time to reach
    // either end.
    float low = X(*knight), high = low;
    for (int i = 0; i < 600; ++i) {
      world.Step();
      low = std::min(low, X(*knight));
      high = std::max(high, X(*knight));
    }
    EXPECT_NEAR(low, knight->startPos.x - 3, 0.1f) << "3 units either side of its start";
    EXPECT_NEAR(high, knight->startPos.x + 3, 0.1f);

    const float before = MechaHealth();
    PlaceMecha(X(*knight) + 1);
    ASSERT_TRUE(world.StepUntil([&] { return knight->isDefense; }, 1));
    EXPECT_GT(knight->speed, 0) << "turned to the mecha";
    const float full = knight->health;
    // The factor 6 would cost six times the mecha's dame if the shield let it through. The empty
    // label shows that no number pops up either.
    knight->HitDame(6);
    EXPECT_FLOAT_EQ(knight->health, full) << "the raised shield takes even a skill";
    EXPECT_EQ(LabelAt(*knight), "");
    world.StepSeconds(1);
    EXPECT_NEAR(before - MechaHealth(), knight->dame, 1);
    // By now 2.6 seconds have passed since the shield went up. With it lowered, a hit of factor 1
    // costs the mecha's dame once.
    world.StepSeconds(1.6f);
    EXPECT_FALSE(knight->isDefense);
    knight->HitDame(1);
    EXPECT_FLOAT_EQ(full - knight->health, mecha()->dame);
  }
}

TEST_F(MeleeCreeps, AKnightPushedPastItsPatrolReachWalksBackIntoIt) {
  Start({{38, 1, 0, 20, 2}});
  auto* knight = Creep<Defender>(0);
  ASSERT_NE(knight, nullptr);
  world.StepSeconds(0.5f);
  struct Case {
    float offset;
    bool headingAway;
  };
  for (const Case& c : {Case{5, true}, Case{5, false}, Case{-5, true}, Case{-5, false}, Case{3, true}}) {
    SCOPED_TRACE(testing::Message() << "pushed to " << c.offset << (c.headingAway ? " heading away" : " heading back"));
    knight->transform().SetPosition({knight->startPos.x + c.offset, knight->transform().position().y});
    // The sign of speed is the heading: at offset -5 a negative speed leads further away. When the
    // heading is not the one the case asks for, it is flipped.
    const bool away = (knight->speed > 0) == (c.offset > 0);
    if (away != c.headingAway) knight->speed = -knight->speed;
    world.StepSeconds(2.5f);
    EXPECT_LE(std::abs(X(*knight) - knight->startPos.x), 3.1f) << "back within its reach";
    float low = X(*knight), high = low;
    for (int i = 0; i < 300; ++i) {
      world.Step();
      low = std::min(low, X(*knight));
      high = std::max(high, X(*knight));
    }
    // A knight that turned round on every step at the edge would pass the reach check but cover
    // almost no ground. A full patrol spans 6 units.
    EXPECT_GT(high - low, 4) << "and patrolling again";
  }
}

TEST_F(MeleeCreeps, AKnightsDeathShakesTheCameraAndWaitsForItsDieAnimation) {
  Start({{38, 1, 0, 20, 2}});
  auto* knight = Creep<Defender>(0);
  ASSERT_NE(knight, nullptr);
  const float exp = battle()->totalExpRecieve;
  // Death and experience are settled inside this call, before any step. The camera shake is looked
  // for after one step, and hiding the parent object takes until the animation ends.
  knight->HitDame(1e6f);
  EXPECT_TRUE(knight->isDead);
  EXPECT_GT(battle()->totalExpRecieve, exp);
  GameObject& root = knight->transform().parent()->gameObject();
  world.Step();
  EXPECT_TRUE(world.engine().FindObjectOfType<FollowCamera2D>()->isShaking());
  EXPECT_TRUE(root.activeSelf()) << "still dying";
  ASSERT_TRUE(world.StepUntil([&] { return !root.activeSelf(); }, 1));
  EXPECT_TRUE(battle()->listEnemyScript.empty());
}

}  // namespace
