/*
 * Deals fixed damage to the mecha on the field and reads the two places that hold its health, the
 * roster's CurrentHealth and the battle's own healtInTestGame. Battle mode and tutorial stage
 * decide which of them a hit changes, so they are set, together with the team, before StartBattle.
 * The other tests follow several hits in a row through death, the health bar and the warning.
 */
#include "engine/core/Renderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "tests/game/battle/BattleWorld.hpp"

using battle_fixture::BattleWorld;
using game::GameManagers;

namespace {

class MechaDamage : public BattleWorld {};

TEST_F(MechaDamage, HealthTakenByBattleMode) {
  // Worked numbers: 50 - 7.9 = 42.1 is stored as 42 in the campaign but stays 42.1 in the base
  // test's copy; the heavy form loses 3 of 10, which leaves 47.
  const struct {
    const char* name;
    int mode;
    int stage;
    float stored;  // roster health at the start
    bool heavy;    // Vertia's heavy form
    float damage;
    float storedAfter, testCopyAfter;
    bool dead;
  } cases[] = {
      {"campaign: truncated to a whole number", GameManagers::kModeCampaign, 9, 50, false, 7.9f, 42, 50,
       false},
      {"raid: a killing hit keeps 2", GameManagers::kModeRaid, 9, 3, false, 5, 2, 3, true},
      {"tutorial: only a flash", GameManagers::kModeCampaign, 3, 50, false, 7.9f, 50, 50, false},
      {"base test: only the battle copy", GameManagers::kModeBaseTest, 9, 50, false, 7.9f, 50, 42.1f, false},
      {"boss test: the copy stops at 0", GameManagers::kModeBossTest, 9, 5, false, 7.9f, 5, 0, true},
      {"heavy form takes 30 %", GameManagers::kModeCampaign, 9, 50, true, 10, 47, 50, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game::Master::typeMap = c.mode;
    db().userData.IndexProgressTutorial = c.stage;
    SetTeam({{1, 0, c.stored}});
    StartBattle();
    // The flag belongs to the mecha on the field, so it can be set only after StartBattle has
    // brought one.
    mecha()->isDmode = c.heavy;
    mecha()->TakeDamage(c.damage);
    EXPECT_GT(mecha()->GetComponent<Renderer>()->fillPhase, 0) << "every hit flashes";
    EXPECT_FLOAT_EQ(db().characterManager.listCharacterTeam[0].CurrentHealth, c.storedAfter);
    EXPECT_NEAR(battle()->healtInTestGame[0], c.testCopyAfter, 1e-4f);
    EXPECT_EQ(mecha()->isDeath, c.dead);
  }
}

TEST_F(MechaDamage, AHitOnAMechaWithNoHealthLeftIsIgnoredAndDeathComesOnce) {
  SetTeam({{1, 0, 4}});
  int ends = 0;
  Subscription ending = GameManagers::OnPlayerDeath.Subscribe([&] { ++ends; });
  StartBattle();
  mecha()->TakeDamage(10);
  ASSERT_TRUE(mecha()->isDeath);
  mecha()->TakeDamage(10);  // during the death animation: the number moves, no second death
  // The killing hit left 2 rather than 0, so the second one is not ignored and ends at 2 again.
  EXPECT_FLOAT_EQ(db().characterManager.listCharacterTeam[0].CurrentHealth, 2);
  // Set by hand, because hits alone do not bring the roster's health down to 0 here.
  db().characterManager.listCharacterTeam[0].CurrentHealth = 0;
  mecha()->TakeDamage(10);
  EXPECT_FLOAT_EQ(db().characterManager.listCharacterTeam[0].CurrentHealth, 0) << "ignored";
  world.StepSeconds(1.2f);
  EXPECT_EQ(ends, 1);
}

TEST_F(MechaDamage, HealthBarAndLowHealthWarning) {
  SetTeam({{1, 0, 101}});
  StartBattle();
  EXPECT_FLOAT_EQ(battle()->imgLowHealth->color.a, 0);
  mecha()->TakeDamage(50);
  // The maximum is 101: after 50 damage the bar shows 51 / 101, about 0.50, and after 20 more 31 /
  // 101, about 0.31, which is below the warning's limit of 0.4.
  EXPECT_NEAR(battle()->sliderImgPlayer->fillAmount, 51.0f / 101, 1e-4f);
  EXPECT_FALSE(Tweens::IsTweening("panelHealth")) << "above 0.4 of the maximum";
  mecha()->TakeDamage(20);
  EXPECT_NEAR(battle()->sliderImgPlayer->fillAmount, 31.0f / 101, 1e-4f);
  world.Step(2);
  EXPECT_TRUE(Tweens::IsTweening("panelHealth"));
  EXPECT_GT(battle()->imgLowHealth->color.a, 0) << "the red overlay shows";
}

}  // namespace
