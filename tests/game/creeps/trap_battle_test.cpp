/*
 * Fights battles on bases full of traps and checks when, how often and how hard each trap hurts
 * the mecha, or how it throws it. A typical test lays tiles with Base, starts the battle, fetches
 * the trap component with Placed, moves the mecha with PutMecha and steps the world. HitsDuring
 * turns the health lost while stepping into a list of times, read from the first team member in
 * the shared database. Base has to come before the battle starts, because the level is built from
 * its tiles, and PutMecha needs a mecha that has already spawned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/creeps/traps/BrokenPlatform.hpp"
#include "game/creeps/traps/Laser1.hpp"
#include "game/creeps/traps/Mine1.hpp"
#include "game/creeps/traps/Spike1.hpp"
#include "game/creeps/traps/Spike2.hpp"
#include "game/creeps/traps/Springs.hpp"
#include "game/creeps/traps/Trap.hpp"
#include "tests/game/battle/LevelWorld.hpp"

using game::Tile;

namespace {

// Kind numbers as they stand in a Tile's first field. They are not the ids of the stat rows: kind
// 17 takes its numbers from the row whose TrapID is "7".
constexpr int kLaser = 4, kBlade = 6, kBroken = 8, kSpike1 = 17, kSpike2 = 18, kMine = 19, kSprings = 21;

// Raids on bases full of traps (Base), the mecha put where a test wants it.
class TrapBattle : public level_fixture::LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    // The mode outlives a test, and the damage test below switches it to 1, so it is set back
    // before each one.
    game::Master::typeMap = 0;
    db().userOtherData.LevelPlayer = 3;
    Toughen();
  }
  // Enough health to outlast every trap here, so a test can count hits without the mecha dying
  // midway.
  void Toughen() { member().CurrentHealth = 1e6f; }
  game::ElementCharacter& member() { return db().characterManager.listCharacterTeam[0]; }

  // The component sits on the first child of the built root. The index counts only the roots still
  // there, so once the first mine has blown up, index 0 is the second one. Too few roots, or a
  // root without a child, gives null.
  template <typename T>
  T* Placed(int kind, std::size_t index = 0) {
    std::vector<GameObject*> built = BuiltOfKind(kind);
    if (index >= built.size() || built[index]->transform().childCount() == 0) return nullptr;
    return built[index]->transform().GetChild(0)->gameObject().GetComponent<T>();
  }

  // The battle marks the mecha spawned only when something follows the spawn; the pad and the
  // platform do not, so these levels wait for the mecha itself.
  void StartWithoutTraps() {
    Build();
    ASSERT_TRUE(world.StepUntil([&] { return mecha() != nullptr; }, 5));
    world.Step(3);
  }

  // The mecha's feet on the floor of a cell.
  void PutMecha(float x, float y = 1.5f) { mecha()->transform().SetPosition({x, y}); }

  // Steps the given time and returns the moments (from now) when the mecha lost health.
  std::vector<float> HitsDuring(float seconds) {
    std::vector<float> at;
    float health = member().CurrentHealth;
    // Time is noted before it advances, so a hit in the very first step is at 0. Health is
    // compared once per step, so two losses in one step would count as one.
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      world.Step();
      if (member().CurrentHealth < health) at.push_back(t);
      health = member().CurrentHealth;
    }
    return at;
  }
};

TEST_F(TrapBattle, DamageIsAShareOfTheFirstMechasMaximumHealthWithTheMoonBasesBonus) {
  struct Case {
    int mode, theme;
    float bonus;
  };
  // The bonus goes with theme 0 in both modes; themes 1 and 3 give the plain share.
  for (const Case& c : {Case{0, 0, 1.1f}, Case{0, 1, 1}, Case{1, 0, 1.1f}, Case{1, 3, 1}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " theme " << c.theme);
    game::Master::typeMap = c.mode;
    Base({{kSpike1, 2, 0, 20, 2}}, c.theme);
    // The layout and theme go into the other records too, so both modes meet the same base
    // whichever record they read.
    db().mapInformation = db().mapInformationFinding;
    db().userData.typeMap = c.theme;
    Toughen();
    Build();
    game::Trap* trap = Placed<game::Trap>(kSpike1);
    ASSERT_NE(trap, nullptr);
    EXPECT_FALSE(trap->isCanAttack);
    EXPECT_EQ(trap->dame, 0) << "not armed before the mecha is placed";
    StartBattle();
    // Fetched again instead of keeping the earlier pointer, so the check does not rely on that
    // object outliving StartBattle.
    trap = Placed<game::Trap>(kSpike1);
    ASSERT_TRUE(trap && trap->isCanAttack);
    // The tile counts levels from one and the trap from zero: the 2 in the tile becomes 1, which
    // is also the index into DamePerSec below.
    EXPECT_EQ(trap->levelTrap, 1);
    const float share = game::CreepRules::TrapDataOfKind(db(), kSpike1)->DamePerSec[1];
    // The share is of the maximum health, not of the million Toughen put in CurrentHealth. With a
    // share of 0.1 and a maximum of 200, theme 0 gives 1.1 * 0.1 * 200 = 22.
    EXPECT_FLOAT_EQ(trap->dame, c.bonus * share * mecha()->maxHealth);
  }
}

TEST_F(TrapBattle, StaticSpikesHitOncePerTheirDelayWhileTheMechaStaysOnThem) {
  Base({{kSpike1, 1, 0, 8, 2}});
  StartBattle();
  auto* spikes = Placed<game::Spike1>(kSpike1);
  ASSERT_NE(spikes, nullptr);
  ASSERT_FLOAT_EQ(spikes->delayTime, 1);
  const float before = member().CurrentHealth;
  PutMecha(8);
  // With a delay of 1 the hits fall at about 0, 1 and 2 s, and a fourth would come after the
  // window.
  std::vector<float> hits = HitsDuring(2.5f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_LT(hits[0], 0.05f) << "at once";
  EXPECT_NEAR(hits[1] - hits[0], 1, 0.05f);
  EXPECT_NEAR(hits[2] - hits[1], 1, 0.05f);
  // Health is cut to a whole number after a hit, so the loss can exceed dame: 1000000 - 10.5 is
  // cut to 999989, a loss of 11, or 33 for three hits.
  EXPECT_FLOAT_EQ(before - member().CurrentHealth, 3 * (before - std::trunc(before - spikes->dame)));

  // Off and on again within the second: no sooner hit.
  world.StepSeconds(0.1f);
  PutMecha(12);
  world.StepSeconds(0.1f);
  PutMecha(8);
  hits = HitsDuring(1);
  ASSERT_EQ(hits.size(), 1u);
  // The last hit came about 0.5 s before the first window closed, and 0.2 s went by since. About
  // 0.3 s of the delay is left, so a timer restarted by stepping off would show here as an earlier
  // hit.
  EXPECT_GT(hits[0], 0.25f);
}

TEST_F(TrapBattle, PopUpSpikesRiseHitWhileTheMechaStaysAndSinkAfterItLeft) {
  Base({{kSpike2, 1, 0, 8, 2}, {kSpike2, 1, 0, 14, 2}});
  StartBattle();
  auto* brush = Placed<game::Spike2>(kSpike2, 0);
  auto* stay = Placed<game::Spike2>(kSpike2, 1);
  ASSERT_TRUE(brush && stay);
  const float delay = brush->data.DelayTime;
  using State = game::Spike2::State;

  // In and out at once: they rise, hit nothing, and sink the delay after the rise.
  PutMecha(8);
  world.Step(2);
  PutMecha(4);
  EXPECT_EQ(brush->currentState, State::FirstState);
  // Rising takes 0.25 s and the spikes then stay up for the delay. This window ends just short of
  // that moment, and the 0.2 s step after it goes just past it.
  EXPECT_TRUE(HitsDuring(0.25f + delay - 0.1f).empty());
  EXPECT_EQ(brush->currentState, State::FirstState);
  world.StepSeconds(0.2f);
  EXPECT_EQ(brush->currentState, State::None);
  EXPECT_EQ(brush->GetComponent<SkeletonAnimation>()->state().GetCurrent(0)->animationName(),
            brush->deactive);

  // Standing in them: a hit as they rise, then one per delay.
  PutMecha(14);
  // With a delay of 1 the window is 2.5 s and the hits fall at 0.25, 1.25 and 2.25.
  std::vector<float> hits = HitsDuring(0.5f + 2 * delay);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0], 0.25f, 0.05f) << "once risen";
  EXPECT_NEAR(hits[1] - hits[0], delay, 0.05f);
  EXPECT_NEAR(hits[2] - hits[1], delay, 0.05f);
}

TEST_F(TrapBattle, AMineBlastsAfterItsFusePushesTheMechaAwayAndIsGone) {
  Base({{kMine, 1, 0, 8, 2}, {kMine, 1, 0, 16, 2}});
  StartBattle();
  auto* mine = Placed<game::Mine1>(kMine, 0);
  ASSERT_NE(mine, nullptr);
  PutMecha(8);  // right on it: pushed to the left
  world.Step(2);
  EXPECT_TRUE(mine->isPush);
  // The window runs on past the fuse, so a second hit from the same blast would be counted.
  const std::vector<float> hits = HitsDuring(mine->delayTime + 0.3f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0], mine->delayTime, 0.1f);
  EXPECT_LT(mecha()->transform().position().x, 8 - 0.2f);
  world.StepSeconds(0.5f);
  EXPECT_EQ(BuiltOfKind(kMine).size(), 1u) << "the blown mine's root is destroyed";

  // The push is by which side of the mine the mecha stands.
  auto* other = Placed<game::Mine1>(kMine, 0);
  ASSERT_NE(other, nullptr);
  for (float side : {-0.3f, 0.3f}) {
    world.StepSeconds(0.2f);
    PutMecha(16 + side, 4);
    // Called by hand with the mecha in the air, and the velocity is read before another step can
    // change it.
    other->CollisonPlayer(*mecha()->GetComponent<BoxCollider2D>());
    EXPECT_FLOAT_EQ(mecha()->velocity.x, side < 0 ? -game::Mine1::kPushPower : game::Mine1::kPushPower);
  }
}

TEST_F(TrapBattle, ALaserHitsAtOnceInItsBeamThenEveryThirdOfASecondAndNotWhileOff) {
  Base({{kLaser, 1, 0, 10, 2}});
  StartBattle();
  auto* laser = Placed<game::Laser1>(kLaser);
  ASSERT_NE(laser, nullptr);
  auto* beam = laser->transform().GetChild(0)->gameObject().GetComponent<BoxCollider2D>();
  // Waits for the beam to be on, so that the first hit can be expected at once.
  ASSERT_TRUE(world.StepUntil([&] { return beam->enabled(); }, 1));
  PutMecha(10);
  // Hits at 0, 0.3, 0.6 and 0.9 s make four in one second.
  std::vector<float> hits = HitsDuring(1);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_LT(hits[0], 0.05f);
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 0.3f, 0.05f);

  ASSERT_TRUE(world.StepUntil([&] { return !beam->enabled(); }, 3));
  EXPECT_TRUE(HitsDuring(laser->data.DelayTime).empty()) << "off phase";
  EXPECT_TRUE(world.StepUntil([&] { return beam->enabled(); }, 1)) << "and on again";
}

TEST_F(TrapBattle, ASwingingBladeHitsAtMostOncePerFifthOfASecond) {
  Base({{kBlade, 1, 0, 10, 2}});
  StartBattle();
  PutMecha(10);
  const std::vector<float> hits = HitsDuring(3);
  ASSERT_GE(hits.size(), 3u);
  // Only a lower bound, since the blade swings away and gaps may be longer. The small slack
  // absorbs the rounding from adding up 1/60 s steps.
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 0.2f - 1e-3f);
}

TEST_F(TrapBattle, ABouncePadLaunchesTheMechaTheWayItPoints) {
  // Up; and a tile turned three quarters clockwise, which points left.
  Base({{kSprings, 0, 0, 8, 2}, {kSprings, 0, 3, 20, 2}});
  StartWithoutTraps();
  auto* up = Placed<game::Springs>(kSprings, 0);
  auto* left = Placed<game::Springs>(kSprings, 1);
  ASSERT_TRUE(up && left);
  EXPECT_EQ(up->rotate, 0);
  // The tile's three clockwise turns become a rotate of 1, a quarter turn the other way.
  EXPECT_EQ(left->rotate, 1);

  // Up: 20 units per second, 0.1 s after the touch; it rises like a jump of that speed.
  PutMecha(8);
  world.Step();
  ASSERT_TRUE(up->isPush && mecha()->isSpring);
  const float gravity = std::fabs(mecha()->gravity);
  float top = 0;
  // Covers the 0.1 s wait plus the climb, which lasts speed / gravity: 20 / 40 = 0.5 s if gravity
  // were 40.
  for (float t = 0; t < 0.1f + 20 / gravity; t += 1.0f / 60) {
    world.Step();
    top = std::max(top, mecha()->transform().position().y);
  }
  // The height of a throw is v * v / (2 * g), so 400 / 80 = 5 units at a gravity of 40. A tenth is
  // allowed for moving in steps.
  EXPECT_NEAR(top - 1.5f, 20 * 20 / (2 * gravity), 0.1f * 20 * 20 / (2 * gravity));
  EXPECT_FALSE(mecha()->isSpring);
  PutMecha(14);
  // Lets the first launch die down before the second pad is tried.
  world.StepSeconds(2);

  // Left: thrown at 30 with a rise of 3, frozen for half a second of real time.
  PutMecha(20);
  ASSERT_TRUE(world.StepUntil([&] { return mecha()->isFrezee; }, 0.3f));
  EXPECT_LT(mecha()->velocity.x, -20);
  EXPECT_GT(mecha()->velocity.y, 0);
  const float from = mecha()->transform().position().x;
  // The freeze lasts 0.5 s, so it still holds at 0.45 s and is over at 0.55 s.
  world.StepSeconds(0.45f);
  EXPECT_TRUE(mecha()->isFrezee && mecha()->isSpring);
  world.StepSeconds(0.1f);
  EXPECT_FALSE(mecha()->isFrezee || mecha()->isSpring);
  EXPECT_LT(mecha()->transform().position().x, from - 1.5f);
}

TEST_F(TrapBattle, ACrumblingPlatformBreaksASecondAfterATouchAndComesBack) {
  // Two platforms high over the floor.
  Base({{kBroken, 0, 0, 10, 5}, {kBroken, 0, 0, 16, 5}});
  StartWithoutTraps();
  auto* touched = Placed<game::BrokenPlatform>(kBroken, 0);
  auto* stood = Placed<game::BrokenPlatform>(kBroken, 1);
  ASSERT_TRUE(touched && stood);
  // Both colliders have to be on, so a platform stops being solid as soon as either is off.
  auto solid = [](game::BrokenPlatform* p) {
    return p->boxUnderPlatform->enabled() && p->boxCollider->enabled();
  };

  // Touched and left at once: it still breaks.
  PutMecha(10, 5.5f);
  world.Step(2);
  PutMecha(4);
  EXPECT_TRUE(touched->isBreak);
  world.StepSeconds(0.9f);
  EXPECT_TRUE(solid(touched));
  world.StepSeconds(0.15f);
  EXPECT_FALSE(solid(touched));
  // Counted from the touch, the break comes at 1 s and the return at 6 s. The steps so far add up
  // to about 5.95 s, and the next 0.2 s leads into the fade.
  world.StepSeconds(4.9f);
  EXPECT_FALSE(solid(touched)) << "gone for five seconds";
  world.StepSeconds(0.2f);
  SkeletonAnimation* skeleton = touched->skeletonAnimation.Get();
  EXPECT_LT(skeleton->color().a, 0.5f) << "fading in";
  // isBreak stays true through the fade and clears only when the platform is whole again.
  ASSERT_TRUE(world.StepUntil([&] { return !touched->isBreak; }, 1.1f));
  EXPECT_TRUE(solid(touched));
  EXPECT_FLOAT_EQ(skeleton->color().a, 1);

  // Stood on: the mecha falls through when it breaks.
  PutMecha(16, 5.5f);
  world.StepSeconds(0.9f);
  EXPECT_NEAR(mecha()->transform().position().y, 5.5f, 0.05f) << "standing on it";
  // 1.5 s after landing, so the platform has been gone for half a second and the mecha has had
  // time to drop.
  world.StepSeconds(0.6f);
  EXPECT_LT(mecha()->transform().position().y, 5);
}

TEST_F(TrapBattle, ATrapWithoutAStatRowLogsAndDealsNothing) {
  auto& rows = db().trapDatas;
  // The row has to go before the battle starts, because that is when the trap is given its damage.
  rows.erase(
      std::remove_if(rows.begin(), rows.end(), [](const game::TrapData& r) { return r.TrapID == "7"; }),
      rows.end());
  Base({{kSpike1, 1, 0, 8, 2}});
  StartBattle();
  EXPECT_NE(Log::Captured().find("trap kind 17: no stat row"), std::string::npos) << Log::Captured();
  auto* spikes = Placed<game::Spike1>(kSpike1);
  // A missing row leaves the trap armed as usual; only its damage stays 0.
  ASSERT_TRUE(spikes && spikes->isCanAttack);
  EXPECT_EQ(spikes->dame, 0);
  const float before = member().CurrentHealth;
  PutMecha(8);
  world.StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(member().CurrentHealth, before);
}

}  // namespace
