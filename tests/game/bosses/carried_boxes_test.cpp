// A boss's boxes with bodies of their own stay on the boss however it moves, with the engine
// ticking: no boss puts them back by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozController.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozManager.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/bosses/ocean_man/BossRodezEduManager.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Shield.hpp"
#include "tests/game/bosses/BossWorld.hpp"

namespace {

// A delay this long, in seconds, cannot run out within a test, so a skill given it stays silent.
constexpr float kNever = 1e9f;

class CarriedBoxes : public boss_fixture::BossWorld {};

TEST_F(CarriedBoxes, RodezEdusShieldStaysOnHimThroughShieldedJumps) {
  StartBossTest(game::BossRodezEduManager::kBossIndex);
  game::BossRodezEduController* boss = nullptr;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        // The manager and its boss may still be missing in the first frames, so both are checked
        // for null on each try before the boss is read.
        game::BossRodezEduManager* manager = game::BossRodezEduManager::THIS.Get();
        boss = manager ? manager->bossRodezEduController.Get() : nullptr;
        return boss && boss->isActiveAndEnabled() && !boss->isAppear;
      },
      8));
  // With the other two skills held back, the frames below hold just the shield and the jumps.
  boss->timeDelaySkill_OceanWave = boss->timeDelaySkill_OceanTyphoon = kNever;
  boss->UseAnim_Hydroshield();
  GameObject& shield = boss->bossRodezEdu_Shield->gameObject();
  ASSERT_TRUE(world.StepUntil([&] { return shield.activeSelf(); }, 2));

  // It jumps by a tween while gravity pulls its body: two jumps and more under the shield.
  int jumps = 0;
  bool jumping = false;
  float highest = boss->transform().position().y;
  // The loop ends when the shield drops or after 1200 frames, whichever comes first, so a shield
  // that never drops cannot hang the test.
  for (int frame = 0; frame < 60 * 20 && shield.activeSelf(); ++frame) {
    world.Step();
    // Only the change from not jumping to jumping counts: a jump whose flag stays up for 40 frames
    // adds 1, not 40.
    if (boss->isUseAnim_Jump && !jumping) ++jumps;
    jumping = boss->isUseAnim_Jump;
    highest = std::max(highest, boss->transform().position().y);
    // Measured in world space after each step, so a shield that lags the boss by even one frame of
    // a jump fails here.
    const Vector2 off = shield.transform().position() - boss->transform().position();
    ASSERT_LT(std::fabs(off.x) + std::fabs(off.y), 1e-3f) << "frame " << frame << ", jump " << jumps;
  }
  EXPECT_GE(jumps, 2);
  EXPECT_GT(highest, boss->transform().position().y + 1) << "it left the ground";
}

TEST_F(CarriedBoxes, VuvuRurovozsFlameBoxGoesWithItsBodyWhileItRunsAndFlames) {
  StartBossTest(game::BossVuvuRurovozController::kBossIndex);
  game::BossVuvuRurovozController* boss = nullptr;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        game::BossVuvuRurovozManager* manager = game::BossVuvuRurovozManager::THIS.Get();
        boss = manager ? manager->bossVuvuRurovoz.Get() : nullptr;
        return boss && boss->isActiveAndEnabled();
      },
      5));
  boss->timeDelaySkill_Flame_Bomb = boss->timeDelaySkill_Falme_Destruction = kNever;
  boss->timeCoolDownSkill_Flame_Bomb = boss->timeCoolDownSkill_Flame_Destruction = kNever;
  boss->timeDelaySkill_Flame_Buster = 0;
  mecha()->transform().SetPosition({boss->transform().position().x - 9, 4.05f});

  GameObject& flame = *boss->boxSkillBoss.Get();
  // The offset is taken before the box first shows and is the reference for every flaming frame.
  // Its x is compared by size alone, so a box mirrored when the boss turns still passes, while y
  // must keep its sign.
  const Vector2 local = flame.transform().localPosition();
  float flamingFrom = 0, flamingTo = 0;
  int flamingFrames = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    world.Step();
    if (!flame.activeSelf()) continue;
    // The first flaming frame fixes the start and later ones move only the end, so the distance
    // checked below leaves out any running done before the flames.
    if (flamingFrames++ == 0) flamingFrom = boss->transform().position().x;
    flamingTo = boss->transform().position().x;
    const Vector2 now = flame.transform().localPosition();
    ASSERT_NEAR(std::fabs(now.x), std::fabs(local.x), 1e-4f) << "frame " << frame;
    ASSERT_NEAR(now.y, local.y, 1e-4f) << "frame " << frame;
  }
  // The checks in the loop run only while the box is active. Without this count a boss that never
  // flamed would pass.
  EXPECT_GT(flamingFrames, 30) << "the buster flamed";
  EXPECT_GT(std::fabs(flamingTo - flamingFrom), 0.5f) << "and the body moved while it did";
}

}  // namespace
