// Boss fights played as a player plays them: the attack button fires, the shots fly, the physics
// step reports what they touch, and the engine ticks the bosses' routines, tweens and animation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/ui/Image.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/bosses/ocean_man/BossRodezEduManager.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Shield.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_DuviController.hpp"
#include "game/bosses/steel_storm/TransformBoss_ViveveController.hpp"
#include "game/bosses/swarm_queen/ZuverividaController.hpp"
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"
#include "tests/game/bosses/BossWorld.hpp"

namespace {

constexpr float kNever = 1e9f;
constexpr float kStep = 1.0f / 60;

class RealFights : public boss_fixture::BossWorld {
 protected:
  float MechaX() { return mecha()->transform().position().x; }

  // Turns the mecha toward x with one frame of the stick, then fires for the given time.
  void FireToward(float x, float seconds) {
    world.Hold("Horizontal", x > MechaX() ? 1.0f : -1.0f);
    world.Step();
    world.Hold("Horizontal", 0);
    world.Press("Attack");
    world.StepSeconds(seconds);
    world.Release("Attack");
  }

  // Bursts from beside the target, which moves between them, until done() or the bursts run out.
  template <class Target, class Done>
  bool ShootUntil(Target target, Done done, int bursts) {
    for (int burst = 0; burst < bursts && !done(); ++burst) {
      const Vector2 at = target();
      mecha()->transform().SetPosition({at.x - 3.5f, mecha()->transform().position().y});
      FireToward(at.x, 1);
      world.StepSeconds(0.3f);
    }
    return done();
  }
};

TEST_F(RealFights, ZuverIvidaOnHerFloorLosesHealthToTheMechasShots) {
  StartBossTest(3);
  auto queen = [] {
    game::ZuverividaRoomController* room = game::ZuverividaRoomController::instance.Get();
    return room ? room->zuverividaController.Get() : nullptr;
  };
  ASSERT_TRUE(world.StepUntil([&] { return queen() != nullptr; }, 5));
  // She only walks and strikes: her eggs and acid would take her off the floor.
  queen()->timeDelay_Skill_AcidSpray = queen()->timeCoolDown_Skill_AcidSpray = kNever;
  queen()->timeDelay_Skill_SpiderEggs = queen()->timeCoolDown_Skill_SpiderEggs = kNever;
  ASSERT_TRUE(world.StepUntil([&] { return std::abs(queen()->transform().position().x - MechaX()) < 5; }, 15))
      << "she walks up to the mecha";
  const float full = queen()->hpCur;
  for (int burst = 0; burst < 4 && queen()->hpCur >= full; ++burst) {
    FireToward(queen()->transform().position().x, 1);
    world.StepSeconds(0.3f);
  }
  EXPECT_LT(queen()->hpCur, full) << "the shots reached her";
  EXPECT_NEAR(game::ZuverividaRoomController::instance->imgSliderHealthBoss->fillAmount,
              queen()->hpCur / queen()->hpRoot, 1e-4f);
}

TEST_F(RealFights, RodezEduIsBeatenByShotsAtHisShieldAfterAShieldedJumpAndThenAtHisBody) {
  StartBossTest(game::BossRodezEduManager::kBossIndex);
  auto boss = [] {
    game::BossRodezEduManager* manager = game::BossRodezEduManager::THIS.Get();
    return manager ? manager->bossRodezEduController.Get() : nullptr;
  };
  ASSERT_TRUE(world.StepUntil([&] { return boss() && boss()->isActiveAndEnabled() && !boss()->isAppear; }, 8));
  // A mecha strong enough that a handful of shots decide the fight.
  mecha()->dame = mecha()->saveDame = 700;
  boss()->timeDelaySkill_OceanWave = boss()->timeDelaySkill_OceanTyphoon = kNever;
  boss()->timeCoolDownSkill_OceanWave = boss()->timeCoolDownSkill_OceanTyphoon = kNever;
  boss()->UseAnim_Hydroshield();
  GameObject& shield = boss()->bossRodezEdu_Shield->gameObject();
  ASSERT_TRUE(world.StepUntil([&] { return shield.activeSelf(); }, 2));
  ASSERT_TRUE(world.StepUntil([&] { return boss()->isUseAnim_Jump; }, 15)) << "it jumps under its shield";
  ASSERT_TRUE(world.StepUntil([&] { return !boss()->isUseAnim_Jump; }, 8)) << "and lands";
  ASSERT_TRUE(shield.activeSelf());
  const float body = boss()->hpCur;

  const auto bossAt = [&] { return boss()->transform().position(); };
  EXPECT_TRUE(ShootUntil(bossAt, [&] { return !shield.activeSelf(); }, 8)) << "the shots broke the shield";
  EXPECT_TRUE(ShootUntil(bossAt, [&] { return boss()->isDead; }, 30)) << "then they wore the body down";
  EXPECT_LT(boss()->hpCur, body);
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 6)) << "its death wins the boss test";
}

TEST_F(RealFights, EveryFeatherOfTheStormThatTouchesTheMechaCostsItTwiceTheFeatherDamage) {
  StartBossTest(0);
  game::TransformBossController* boss = game::TransformBossController::THIS.Get();
  ASSERT_NE(boss, nullptr);
  game::TransformBoss_ViveveController* viveve = boss->bossViveve.Get();
  game::TransformBoss_DuviController* duvi = boss->bossDuvi.Get();
  ASSERT_TRUE(world.StepUntil([&] { return duvi->isActiveAndEnabled(); }, 5));
  viveve->timeSkill = 1.5f;  // the first skill soon after it rises
  viveve->timeNomalAttack = kNever;
  viveve->animSkillOld = duvi->animSkill_1;  // the storm comes next
  duvi->Hurt(duvi->hpCur + 50);
  ASSERT_TRUE(world.StepUntil([&] { return viveve->isActiveAndEnabled(); }, 5));
  ASSERT_TRUE(world.StepUntil([&] { return viveve->isAttackSkill_2; }, 10)) << "it sprays";

  const float feather = game::BossRules::DataOf<game::TransformBoss>(0)->FeatherStorm[0];
  ASSERT_FLOAT_EQ(viveve->damageSkill_2, feather);
  // The mecha stands in the spray: it tries spots ahead of the boss, farther each third of a
  // second, and stays where it is first hit. Every loss of health is a whole number of feathers
  // at twice their damage.
  const float side = MechaX() > viveve->transform().position().x ? 1.0f : -1.0f;
  std::vector<float> losses;
  float before = battle()->healtInTestGame[0];
  const float floorY = mecha()->transform().position().y;
  for (int frame = 0; frame < 60 * 10 && viveve->isAttackSkill_2; ++frame) {
    if (losses.empty())
      mecha()->transform().SetPosition(
          {viveve->transform().position().x + side * (4.0f + static_cast<float>(frame / 20 % 12)), floorY});
    world.Step();
    const float now = battle()->healtInTestGame[0];
    if (now < before) losses.push_back(before - now);
    before = now;
  }
  world.Hold("Horizontal", 0);
  ASSERT_FALSE(losses.empty()) << "feathers reached the mecha; boss at " << viveve->transform().position().x << ", "
                                << viveve->transform().position().y << ", mecha at " << MechaX() << ", "
                                << mecha()->transform().position().y << ", spraying " << viveve->isAttackSkill_2;
  for (const float loss : losses) {
    const float feathers = loss / (2 * feather);
    EXPECT_NEAR(feathers, std::round(feathers), 0.01f) << "a loss of " << loss;
    EXPECT_GE(std::round(feathers), 1);
  }
}

TEST_F(RealFights, ARaidOnADefenderWithNoSuchBossMeetsARealBossAtTheEndPoint) {
  game::Master::typeMap = game::GameManagers::kModeRaid;
  Base({{22, 1, 0, 30, 2}});  // a turret, so that the raid has a creep to start
  db().userOtherData.typeBoss = 99;
  db().userOtherData.isUnlockBoss.assign(7, 0);
  db().userOtherData.LevelPlayer = 1;
  StartBattle();
  // The mecha walks the last steps to the end point.
  mecha()->transform().SetPosition({33.5f, 2});
  world.Hold("Horizontal", 1);
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isMeetBoss; }, 30)) << "the end point leads to a boss";
  world.Hold("Horizontal", 0);
  EXPECT_NE(Log::Captured().find("boss 99 names no boss"), std::string::npos);
  game::TransformBossController* boss = game::TransformBossController::THIS.Get();
  ASSERT_NE(boss, nullptr) << "the first boss stands in for the missing one";
  game::TransformBoss_DuviController* duvi = boss->bossDuvi.Get();
  ASSERT_TRUE(world.StepUntil([&] { return duvi->isActiveAndEnabled(); }, 8));
  world.StepSeconds(4);  // its entrance, during which no hit counts
  const float full = duvi->hpCur;
  EXPECT_TRUE(ShootUntil([&] { return duvi->transform().position(); }, [&] { return duvi->hpCur < full; }, 6))
      << "and the mecha's shots hurt it";
  EXPECT_FALSE(battle()->isEndBattle()) << "a fight, not an empty arena";
}

}  // namespace
