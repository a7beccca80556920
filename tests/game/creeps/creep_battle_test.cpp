/*
 * Fights short battles on a small base and checks how creeps get their stats, how each mecha's
 * attacks take their health, what a death pays out and how a turret fires. Base only writes the
 * tile list, so it has to run before Build or StartBattle, and the static mode is set before them
 * too. Creeps are then read by index in the order their tiles were listed. Attacks go through
 * pressed buttons or direct HitDame calls, and health differences are compared with multiples of
 * the mecha's damage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/Renderer.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/DropItem.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/battle/mechas/Dorizav.hpp"
#include "game/battle/mechas/VodBoom.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/creeps/CreepWorld.hpp"

using game::Enemy;
using game::Tile;

namespace {

// Serves both as the tile's kind in the map and as the key of the creep's row in the data table.
constexpr int kTurret = 22;

class CreepBattle : public creep_fixture::CreepWorld {
 protected:
  const game::EnemyData& Row() { return RowOf(kTurret); }
};

TEST_F(CreepBattle, ArmedCreepsTakeTheirLevelsStatsAndAFrozenBasesBonus) {
  struct Case {
    int mode, theme, level;
    float bonus;
  };
  // The 1.15 bonus belongs to theme 1 and appears in both modes tried; themes 0 and 2 leave the
  // damage as it is.
  for (const Case& c : {Case{0, 0, 2, 1}, Case{0, 1, 3, 1.15f}, Case{1, 1, 1, 1.15f}, Case{1, 2, 5, 1}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " theme " << c.theme);
    game::Master::typeMap = c.mode;
    Base({{kTurret, c.level, 0, 20, 9}, {3, 0, 0, 20, 8}}, c.theme);
    // Base fills only the raid's map and theme. Copying both over gives the other mode the same
    // base, whichever of the two it reads.
    db().mapInformation = db().mapInformationFinding;
    db().userData.typeMap = c.theme;
    Toughen();
    Build();
    Enemy* creep = Creep(0);
    ASSERT_NE(creep, nullptr);
    EXPECT_FALSE(creep->isCanAttack) << "not armed before the mecha is placed";
    EXPECT_EQ(creep->health, 0);
    StartBattle();
    // Fetched again because starting the battle may replace the creeps made by the earlier build.
    creep = Creep(0);
    ASSERT_NE(creep, nullptr);
    EXPECT_TRUE(creep->isCanAttack);
    // Tile levels count from 1 and table entries from 0, so a tile of level 3 uses entry 2.
    EXPECT_EQ(creep->levelEnemy, c.level - 1);
    EXPECT_FLOAT_EQ(creep->health, Row().Health[c.level - 1]);
    EXPECT_FLOAT_EQ(creep->maxHealth, creep->health);
    // Only damage carries the bonus; health and experience come straight from the row.
    EXPECT_FLOAT_EQ(creep->dame, c.bonus * Row().Damage[c.level - 1]);
    EXPECT_FLOAT_EQ(creep->exp, Row().ExpRecieve[c.level - 1]);
  }
}

TEST_F(CreepBattle, CampaignCreepsHaveNoBonus) {
  game::Master::typeMap = 2;
  // Theme 1 would raise damage in the other modes, which makes the plain table value below
  // meaningful.
  db().userData.typeMap = 1;
  StartBattle();
  // Without this, an empty list would let the loop pass with nothing checked.
  ASSERT_FALSE(battle()->listEnemyScript.empty());
  for (const Handle<Enemy>& creep : battle()->listEnemyScript)
    EXPECT_FLOAT_EQ(creep->dame, RowOf(creep->enemyType).Damage[creep->levelEnemy]) << "kind " << creep->enemyType;
}

TEST_F(CreepBattle, AVuzurShotAndSkillTakeTheHitRulesDamage) {
  Base({{kTurret, 5, 0, 6, 2}});
  StartBattle();
  Enemy* creep = Creep(0);
  ASSERT_NE(creep, nullptr);
  const float damage = mecha()->dame;
  ASSERT_GT(damage, 0);
  const float full = creep->health;

  world.Press("Attack");
  ASSERT_TRUE(world.StepUntil([&] { return creep->health < full; }, 1));
  world.Release("Attack");
  EXPECT_FLOAT_EQ(full - creep->health, damage) << "a shot counts once the mecha's damage";
  EXPECT_EQ(LabelAt(*creep), std::to_string(static_cast<int>(damage)));
  EXPECT_FALSE(Shown(game::ObjTag::effectBulletVuzur).empty()) << "the creep places the shot's effect";
  world.StepSeconds(0.5f);
  const float afterShots = creep->health;
  // The number of shots fired by now is left open. A zero remainder only says that the loss is a
  // whole number of equal hits.
  EXPECT_FLOAT_EQ(std::fmod(full - afterShots, damage), 0) << "every shot counts the same";

  world.Press("Special");
  world.Step();
  world.Release("Special");
  ASSERT_TRUE(world.StepUntil([&] { return creep->health < afterShots; }, 2));
  EXPECT_FLOAT_EQ(afterShots - creep->health, 6 * damage) << "the skill's hit box counts six times";
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(afterShots - creep->health, 6 * damage) << "the blade hits once as it flies through";
}

TEST_F(CreepBattle, ACreepsDeathReportsExperienceOnceAndRollsItsLoot) {
  // Up on a ledge, out of the turrets' sight, so nothing else draws from the game's random source.
  Base({{3, 0, 0, 10, 7},
        {3, 0, 0, 14, 7},
        {3, 0, 0, 18, 7},
        {kTurret, 1, 0, 10, 8},
        {kTurret, 1, 0, 14, 8},
        {kTurret, 1, 0, 18, 8}});
  StartBattle();
  Enemy* exact = Creep(0);
  Enemy* fraction = Creep(1);
  Enemy* healthy = Creep(2);
  ASSERT_TRUE(exact && fraction && healthy);
  // Chosen so that rounding would show. 37.9 kills creeps with 37 and 37.5 health, both labelled
  // "37", and leaves the third at 62.1, also labelled "37" because the label drops the fraction.
  mecha()->dame = 37.9f;
  exact->health = 37;
  fraction->health = 37.5f;
  healthy->health = 100;

  // The two kills roll their loot in turn; the rolls to expect come from the same seed.
  const unsigned seed = 2;
  std::mt19937 replay(seed);
  std::vector<game::CreepRules::Drop> expected;
  for (int kill = 0; kill < 2; ++kill) {
    // Has to draw in the same order as the game: one roll for each kill, then whatever LootOf
    // takes from the same generator. An extra draw here would shift the second kill's result.
    const int r = std::uniform_int_distribution<int>(0, game::CreepRules::kLootDraws - 1)(replay);
    // The 3 is the player level that the fixture's SetUp stores.
    if (auto drop = game::CreepRules::LootOf(r, 3 * game::CreepRules::kRaidLootPerLevel, replay))
      expected.push_back(*drop);
  }
  ASSERT_EQ(expected.size(), 2u) << "a seed whose two rolls both drop";
  // Seeded after the battle has started and right before the kills, so draws made during setup do
  // not use up the sequence.
  game::CreepRules::Random().seed(seed);

  const float before = battle()->totalExpRecieve;
  exact->HitDame(1);
  EXPECT_EQ(LabelAt(*exact), "37") << "a kill shows the health that was left";
  fraction->HitDame(1);
  EXPECT_EQ(LabelAt(*fraction), "37");
  EXPECT_TRUE(exact->isDead && fraction->isDead);
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve - before, exact->exp + fraction->exp) << "each kill reports once";
  // Both are dead but still in the scene, so these hits reach them and must not pay a second time.
  exact->HitDame(1);
  fraction->HitDame(1);
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve - before, exact->exp + fraction->exp)
      << "later hits report nothing";

  healthy->HitDame(1);
  EXPECT_FLOAT_EQ(healthy->health, 100 - 37.9f) << "the damage taken is not rounded";
  EXPECT_EQ(LabelAt(*healthy), "37") << "the number shown is";

  // Waits out the first creep's death. The extra step lets the second one finish and the battle's
  // list drop them both.
  ASSERT_TRUE(world.StepUntil([&] { return !exact->gameObject().activeInHierarchy(); }, 2)) << "after dying";
  world.Step();
  EXPECT_FALSE(fraction->gameObject().activeInHierarchy());
  ASSERT_EQ(battle()->listEnemyScript.size(), 1u);
  EXPECT_EQ(battle()->listEnemyScript[0].Get(), healthy);

  std::vector<game::DropItem*> drops;
  world.engine().FindObjectsOfType(drops);
  ASSERT_EQ(drops.size(), expected.size());
  for (std::size_t i = 0; i < drops.size(); ++i) {
    bool found = false;
    // Searched without regard to order, since the scene need not list the drops in the order of
    // the kills.
    for (const auto& drop : expected)
      found = found || (drops[i]->currentType == drop.type && drops[i]->currentReward == drop.amount);
    EXPECT_TRUE(found) << drops[i]->currentType << " x" << drops[i]->currentReward;
  }
}

TEST_F(CreepBattle, NothingDropsInAVerificationRun) {
  game::Master::typeMap = 1;
  Base({{3, 0, 0, 10, 7}, {kTurret, 1, 0, 10, 8}});
  db().mapInformation = db().mapInformationFinding;
  StartBattle();
  // Seed 2, which gives drops in the raid test above, is among these, so an empty field is not
  // just bad luck with the rolls.
  for (unsigned seed = 0; seed < 20; ++seed) {
    game::CreepRules::Random().seed(seed);
    Creep(0)->DropItem();
  }
  std::vector<game::DropItem*> drops;
  world.engine().FindObjectsOfType(drops);
  EXPECT_TRUE(drops.empty());
  Creep(0)->health = 1;
  Creep(0)->HitDame(1);
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve, 0) << "a verification run counts no experience";
}

TEST_F(CreepBattle, DorizavsComboStepsAndDashBoxTakeTheirShare) {
  SetTeam(2);
  Toughen();
  Base({{kTurret, 5, 0, 4, 2}});  // within reach of the combo's hit box
  StartBattle();
  Enemy* creep = Creep(0);
  ASSERT_NE(creep, nullptr);
  // The combo changes dame from step to step, so the shares are measured against saveDame.
  const float base = mecha()->saveDame;
  std::vector<float> taken;
  float last = creep->health;
  world.Press("Attack");
  // Each round waits up to a second for the next loss and records it. If the combo stops early the
  // loop ends with fewer entries, and the size check reports it.
  while (taken.size() < 5 && world.StepUntil([&] { return creep->health < last; }, 1)) {
    taken.push_back((last - creep->health) / base);
    last = creep->health;
  }
  world.Release("Attack");
  ASSERT_EQ(taken.size(), 5u);
  const std::vector<float> shares{1, 1, 1.5f, 1.5f, 1};  // the first step deals the damage it starts with
  for (std::size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(taken[i], shares[i], 1e-4) << "step " << i;

  // Lets the combo run out, so that neither a late hit nor a changed dame mixes into the dash
  // measurement.
  world.StepSeconds(1);
  last = creep->health;
  const float dame = mecha()->dame;
  world.Press("Special");
  world.Step();
  world.Release("Special");
  ASSERT_TRUE(world.StepUntil([&] { return creep->health < last; }, 1));
  EXPECT_NEAR((last - creep->health) / dame, 3, 1e-4) << "the dash box counts three times";
}

TEST_F(CreepBattle, VodsVolleyAndBomb) {
  SetTeam(3);
  Toughen();
  Base({{kTurret, 5, 0, 9, 2}});
  StartBattle();
  Enemy* creep = Creep(0);
  ASSERT_NE(creep, nullptr);
  world.Press("Attack");
  world.Step();
  world.Release("Attack");
  world.StepSeconds(0.12f);
  std::vector<float> rises;
  for (GameObject* shot : Shown(game::ObjTag::bulletVod))
    rises.push_back(shot->GetComponent<Rigidbody2D>()->velocity().y);
  // Shown returns shots in scene order, so they are sorted by rise. The comparison also fixes
  // their number at three, which rules out a second volley.
  std::sort(rises.begin(), rises.end());
  EXPECT_EQ(rises, (std::vector<float>{2, 4, 6})) << "the first press fires at once";

  // Gives the volley time to clear before the health is read, so its hits are not counted with the
  // bomb's.
  world.StepSeconds(2);
  const float before = creep->health;
  world.Press("Special");
  world.Step();
  world.Release("Special");
  // Waits for a loss of more than three times the damage, so a smaller hit alone does not end the
  // wait before the blast.
  ASSERT_TRUE(world.StepUntil([&] { return creep->health < before - 3 * mecha()->dame; }, 3));
  EXPECT_NEAR((before - creep->health) / mecha()->dame, 4, 1e-4) << "the bomb's blast counts four times";
  ASSERT_TRUE(world.StepUntil([&] { return Shown(game::ObjTag::vodBoom).empty(); }, 2))
      << "gone after its blast";

  // A team switch takes a bomb off the field without a blast.
  world.StepSeconds(5);
  world.Press("Special");
  world.Step();
  world.Release("Special");
  // Short enough that the bomb is still out when the switch comes, which the count of one below
  // confirms.
  world.StepSeconds(0.45f);
  std::vector<GameObject*> bombs = Shown(game::ObjTag::vodBoom);
  ASSERT_EQ(bombs.size(), 1u);
  game::GameManagers::OnChangePlayer.Raise();
  EXPECT_FALSE(bombs[0]->activeSelf());
  // The bomb is only switched off, so its component can still be read to show that it never went
  // off.
  EXPECT_FALSE(bombs[0]->GetComponent<game::VodBoom>()->isExplosion);
}

}  // namespace

namespace {

TEST_F(CreepBattle, AGroundTurretFiresItsBurstAlongItsRayOnly) {
  // One turret level with the mecha, one on a ledge above its line.
  Base({{kTurret, 1, 0, 9, 2}, {3, 0, 0, 6, 5}, {kTurret, 1, 0, 6, 6}});
  StartBattle();
  game::ElementCharacter& member = db().characterManager.listCharacterTeam[0];
  const float full = member.CurrentHealth;
  Enemy* level = Creep(0);
  Enemy* above = Creep(1);
  ASSERT_TRUE(level && above);
  // The warning, then three shots a third of a second apart.
  world.StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(member.CurrentHealth, full) << "still warning";
  // Starts the count at the first hit. Shots at about 0, 0.33 and 0.67 seconds then all fall
  // within the second stepped next.
  ASSERT_TRUE(world.StepUntil([&] { return member.CurrentHealth < full; }, 1));
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(full - member.CurrentHealth, 3 * level->dame)
      << "a burst of three shots of the turret's damage";
  // It is armed, so the total of three shots means it held its fire, not that it was unable to
  // shoot.
  EXPECT_TRUE(above->isCanAttack) << "the turret above never saw the mecha";
}

}  // namespace
