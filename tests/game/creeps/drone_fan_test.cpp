/*
 * Plays patrol drones, shooting drones and fans in a small battle and reads what they do to the
 * mecha. Each test lays out a base, brings the battle to the point where the creep can act, and
 * then steps time until a flag, a shown shot or a drop in health appears. Losses are measured
 * against the health read before the attack, so that reading has to come before the steps that
 * lead to a hit. Fixed waits placed just before or after a deadline pin down pauses and locks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/TweenPath.hpp"
#include "game/creeps/Drone1.hpp"
#include "game/creeps/FanCreep2.hpp"
#include "game/creeps/ShieldBorgBullet.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "tests/game/creeps/CreepWorld.hpp"

using game::Tile;

namespace {

constexpr int kDrone1 = 30, kDrone2 = 31, kFan1 = 11, kFan2 = 12;
// Given to Base as its theme. On such a base a creep's dame lies above its table row, so a test
// can tell which of the two an attack carries.
constexpr int kFrozen = 1;

class DronesAndFans : public creep_fixture::CreepWorld {
 protected:
  // Levels count from 1 and the row from 0: level 3 reads Damage[2]. Level 0 would wrap to a huge
  // index.
  float TableDamage(int kind, int level) { return RowOf(kind).Damage[static_cast<std::size_t>(level - 1)]; }
};

TEST_F(DronesAndFans, APatrolDroneAdvancesItsSpeedPerStepAndPausesAtItsLimit) {
  Base({{kDrone1, 1, 0, 8, 2}});
  StartBattle();
  auto* drone = CreepAs<game::Drone1>(0);
  ASSERT_NE(drone, nullptr);
  ASSERT_TRUE(drone->invisibleCamera) << "on screen beside the mecha";
  world.StepSeconds(0.3f);  // landed
  // Compared by size only, because the test does not care which way the drone sets out.
  const float step = std::abs(RowOf(kDrone1).MoveSpeed);
  float x = drone->transform().position().x;
  for (int i = 0; i < 5; ++i) {
    // Called by hand with no world step between, so each call is exactly one patrol step and must
    // move the drone by the whole table speed, not by speed times frame time.
    drone->CheckPlayer();
    EXPECT_NEAR(std::abs(drone->transform().position().x - x), step, 1e-4) << "a distance per step";
    x = drone->transform().position().x;
  }
  ASSERT_TRUE(world.StepUntil([&] { return drone->isIdle; }, 4));
  // The drone moves in whole steps and need not stop exactly on the limit, hence the margin of two
  // steps.
  EXPECT_NEAR(std::abs(drone->transform().position().x - drone->startPos.x), game::Drone1::kPatrolHalfWidth, 2 * step);
  x = drone->transform().position().x;
  // The pause ends between 0.6 and 0.8 seconds: the first wait must leave the drone in place, and
  // the second must find it moving inward again.
  world.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(drone->transform().position().x, x) << "paused";
  world.StepSeconds(0.2f);
  EXPECT_FALSE(drone->isIdle);
  EXPECT_LT(std::abs(drone->transform().position().x - drone->startPos.x), game::Drone1::kPatrolHalfWidth)
      << "heading back";
}

TEST_F(DronesAndFans, ATouchingDroneHurtsByItsTableDamageAtMostEveryThirdOfASecond) {
  Base({{kDrone1, 2, 0, 2, 2}}, kFrozen);
  StartBattle();
  game::Enemy* drone = Creep(0);
  ASSERT_NE(drone, nullptr);
  // Without this gap between dame and the table value, the next check could not show which one a
  // touch uses.
  ASSERT_GT(drone->dame, TableDamage(kDrone1, 2)) << "the frozen base's bonus";
  const float full = MechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return MechaHealth() < full; }, 1));
  EXPECT_FLOAT_EQ(full - MechaHealth(), Lost(1, TableDamage(kDrone1, 2))) << "a touch carries no bonus";
  // Still inside the lock of a third of a second, so the total must stay at one touch although the
  // two may still overlap.
  world.StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(full - MechaHealth(), Lost(1, TableDamage(kDrone1, 2))) << "locked";
}

TEST_F(DronesAndFans, AShootingDroneFacesTheMechaAndFiresTwoShotsPerReload) {
  struct Case {
    int x;
    float shotSpeed;
  };
  // The mecha stands between the two places: a drone at 10 must shoot left at -7, one at 1 must
  // shoot right at 7.
  for (const Case& c : {Case{10, -7}, Case{1, 7}}) {
    SCOPED_TRACE(testing::Message() << "drone at " << c.x);
    Base({{kDrone2, 1, 0, c.x, 2}}, kFrozen);
    Toughen();
    StartBattle();
    game::Enemy* drone = Creep(0);
    ASSERT_NE(drone, nullptr);
    const float full = MechaHealth();
    ASSERT_TRUE(world.StepUntil([&] { return !Shown(game::ObjTag::bulletDrone).empty(); }, 1));
    const auto shots = Shown(game::ObjTag::bulletDrone);
    ASSERT_EQ(shots.size(), 2u) << "both muzzles at once";
    for (GameObject* shot : shots) EXPECT_FLOAT_EQ(shot->GetComponent<Rigidbody2D>()->velocity().x, c.shotSpeed);
    // Long enough for both shots to arrive but short of the next reload, so the loss is exactly
    // two hits of dame.
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(full - MechaHealth(), Lost(2, drone->dame)) << "the shots carry the bonus";
    EXPECT_FALSE(drone->isCanAttack) << "still reloading";
  }
}

TEST_F(DronesAndFans, AFanSeesFromWhereItStartedAndItsWindBlowsTheMechaAway) {
  Base({{kFan1, 1, 0, 6, 2}});
  // Only built, not started, so that the fan can be moved before the mecha appears. The test then
  // waits for the spawn itself.
  Build();
  auto* fan = dynamic_cast<game::FanCreep1*>(Creep(0));
  ASSERT_NE(fan, nullptr);
  // Far up its path: the ray still leaves from the start point, level with the mecha.
  fan->GetComponent<TweenPath>()->Pause();
  // The path is paused first, or it would carry the fan back from the raised place.
  fan->transform().SetPosition(fan->transform().position() + Vector2{0, 3});
  ASSERT_TRUE(world.StepUntil([&] { return mecha() && battle()->isPlayerSpawn; }, 5));
  ASSERT_TRUE(world.StepUntil([&] { return fan->isCheckedPlayer > 0; }, 1));
  EXPECT_FALSE(fan->isCanAttack) << "the fan attack runs";
  EXPECT_FALSE(fan->isRight) << "facing the mecha on its left";

  // The wind, centred on the creep, reaches the mecha once it flies level with it again.
  fan->transform().SetPosition(fan->transform().position() - Vector2{0, 3});
  ASSERT_TRUE(world.StepUntil([&] { return mecha()->isFancreepAttack != 0; }, 1));
  EXPECT_FLOAT_EQ(mecha()->isFancreepAttack, -6) << "away from the zone's centre";
  // No button is held from here on, so a change in x comes from the wind alone.
  const float x = mecha()->transform().position().x;
  world.StepSeconds(0.3f);
  EXPECT_LT(mecha()->transform().position().x, x - 0.2f) << "blown left without a touch of the buttons";
  // Now on the other side of the fan, where a push chosen afresh would point right. The value must
  // stay at -6.
  mecha()->transform().SetPosition({7, 1.5f});
  world.StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(mecha()->isFancreepAttack, -6) << "the first push holds across the centre";
  mecha()->transform().SetPosition({14, 1.5f});
  ASSERT_TRUE(world.StepUntil([&] { return mecha()->isFancreepAttack == 0; }, 1)) << "out of the zone";

  // Back inside to pick up a new push; otherwise the fan's death would have nothing to clear.
  mecha()->transform().SetPosition({5, 1.5f});
  ASSERT_TRUE(world.StepUntil([&] { return mecha()->isFancreepAttack != 0; }, 1));
  fan->health = 1;
  fan->HitDame(1);
  ASSERT_TRUE(world.StepUntil([&] { return !fan->gameObject().activeInHierarchy(); }, 2));
  EXPECT_FLOAT_EQ(mecha()->isFancreepAttack, 0) << "a dead fan blows no more";
}

TEST_F(DronesAndFans, AGunFansBallHurtsTheMechaByTheTablesDamageEvenWhenAShieldBorgUsedItBefore) {
  Base({{kFan2, 3, 0, 9, 2}}, kFrozen);
  StartBattle();
  auto* fan = dynamic_cast<game::FanCreep2*>(Creep(0));
  ASSERT_NE(fan, nullptr);
  // Every ball in the pool was last fired by a shield gunner and burst: its damage and burst flag
  // are another creep's. The pool grows while every ball is out, so as many as it holds go.
  const std::size_t pooled = game::Master::ObjectPoolingMaster.Get()->CountOf(game::ObjTag::electricBullet);
  ASSERT_GT(pooled, 0u);
  std::vector<game::ShieldBorgBullet*> used;
  for (std::size_t i = 0; i < pooled; ++i) {
    // Fired far below the field with damage 999 and health 1, values that would stand out if the
    // fan's ball kept them.
    game::ShieldBorgBullet* ball = game::ShieldBorgBullet::Fire({0, -20}, 999, 1, {});
    ASSERT_NE(ball, nullptr);
    ball->isExplosion = true;
    used.push_back(ball);
  }
  ASSERT_EQ(game::Master::ObjectPoolingMaster.Get()->CountOf(game::ObjTag::electricBullet), pooled)
      << "every ball came from the pool as it stood";
  // Hidden only once all are fired. Hiding each one in the loop would free it again, and the same
  // ball could be handed out every time.
  for (game::ShieldBorgBullet* ball : used) ball->gameObject().SetActive(false);

  const float damage = TableDamage(kFan2, 3);
  ASSERT_GT(fan->dame, damage) << "the frozen base's bonus, which the ball does not carry";
  const float full = MechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return !Shown(game::ObjTag::electricBullet).empty(); }, 3));
  auto* ball = Shown(game::ObjTag::electricBullet)[0]->GetComponent<game::ShieldBorgBullet>();
  // Replaces the health of 1 left from the earlier use.
  EXPECT_FLOAT_EQ(ball->health, fan->maxHealth) << "the creep's full health at its level";
  EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().x, 0) << "toward the mecha";
  // The fan flies its path while it fires: a ball let go high passes over the mecha, a later one
  // level with it hits.
  ASSERT_TRUE(world.StepUntil([&] { return MechaHealth() < full; }, 12)) << "a ball reaches the mecha";
  // A leftover 999 or the fan's raised dame would both miss this value.
  EXPECT_FLOAT_EQ(full - MechaHealth(), Lost(1, damage));
}

}  // namespace
