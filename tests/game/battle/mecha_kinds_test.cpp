/*
 * Places one mecha on a raided floor with turrets and measures its attacks by the health the
 * creeps lose and the energy the battle deducts. Fight must come first, since it sets mode, team
 * and map before it starts the battle; pressed buttons and stepped frames then drive the mecha.
 * Damage is compared with the mecha's own dame or saveDame, so the checks hold for other stat
 * values. A change of form replaces the mecha, after which mecha() returns a different object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/ui/Image.hpp"
#include "game/battle/mechas/Gladian.hpp"
#include "game/battle/mechas/VertiaAmode.hpp"
#include "game/battle/mechas/VertiaDmode.hpp"
#include "game/battle/mechas/Zizur.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/battle/LevelWorld.hpp"

using game::Enemy;
using game::Tile;

namespace {

constexpr int kTurret = 22;
// Both of Vertia's forms go by type 6.
constexpr int kZizur = 4, kGladian = 5, kVertia = 6;

// Zizur, Gladian and Vertia against ground turrets on a raided base: a floor at row 1, the
// start at (3, 2); the mecha outlives any turret fire.
class MechaKinds : public level_fixture::LevelWorld {
 protected:
  void Fight(int typeMecha, std::vector<Tile> creeps) {
    game::Master::typeMap = 0;
    db().userOtherData.LevelPlayer = 3;
    SetTeam(typeMecha);
    db().characterManager.listCharacterTeam[0].CurrentHealth = 1e6f;
    std::vector<Tile> tiles{{1, 0, 0, 3, 2}, {2, 0, 0, 35, 2}};
    for (int x = 1; x < 39; ++x) tiles.push_back({3, 0, 0, x, 1});
    // The creeps follow the start, end and floor tiles in the order given, which is the order in
    // which Creep indexes them.
    tiles.insert(tiles.end(), creeps.begin(), creeps.end());
    db().mapInformationFinding.ListTiles = tiles;
    db().userOtherData.typeMap = 0;
    StartBattle();
    world.Step(2);
  }
  // Gives null for an index past the end of the list.
  Enemy* Creep(std::size_t index) {
    auto& list = battle()->listEnemyScript;
    return index < list.size() ? list[index].Get() : nullptr;
  }
  // Looks only at direct children of the scene's roots, and only at active ones, so a pooled
  // object at rest does not count as shown.
  bool AnyShown(const std::string& tag) {
    for (GameObject* root : world.engine().roots())
      for (Transform* child : root->transform().children())
        if (child->gameObject().activeInHierarchy() && child->gameObject().CompareTag(tag)) return true;
    return false;
  }
  void TapSkill() {
    world.Press("Special");
    // The button has to stay down for a frame, or the mecha would never see the press.
    world.Step();
    world.Release("Special");
  }
  // Holds the attack and records, for each of the first `steps` hits on the creep, the damage
  // over the mecha's base damage; the creep is healed after each hit, so that it outlives them.
  std::vector<float> ChainShares(Enemy& creep, std::size_t steps) {
    const float base = mecha()->saveDame;
    std::vector<float> shares;
    float last = creep.health;
    world.Press("Attack");
    // If no hit lands within 1.5 seconds the loop ends and a shorter list is returned, so the
    // caller's comparison fails instead of hanging.
    while (shares.size() < steps && world.StepUntil([&] { return creep.health < last; }, 1.5f)) {
      // With a base of 20, a loss of 30 is recorded as 1.5. Rounding to hundredths lets callers
      // compare the floats exactly.
      shares.push_back(std::round((last - creep.health) / base * 100) / 100);  // float health
      creep.health = last = creep.maxHealth;
    }
    world.Release("Attack");
    return shares;
  }
};

TEST_F(MechaKinds, ZizursShotCountsOnceAndHerSkillStrikesEveryFoeWithinSixUnits) {
  // Creeps whose near edges lie 1.5, 4.55 and 5.55 units from her, and one 6.55 away.
  Fight(kZizur,
        {{kTurret, 5, 0, 5, 2}, {kTurret, 5, 0, 8, 2}, {kTurret, 5, 0, 9, 2}, {kTurret, 5, 0, 10, 2}});
  ASSERT_EQ(battle()->listEnemyScript.size(), 4u);
  // The distances of the creeps are reckoned from x = 3, so she must not have drifted.
  ASSERT_NEAR(mecha()->transform().position().x, 3, 0.05f);
  const float damage = mecha()->dame;
  std::vector<float> full;
  for (std::size_t i = 0; i < 4; ++i) full.push_back(Creep(i)->health);

  world.Press("Attack");
  world.Step();
  world.Release("Attack");
  ASSERT_TRUE(world.StepUntil([&] { return Creep(0)->health < full[0]; }, 1));
  EXPECT_NEAR(full[0] - Creep(0)->health, damage, 1e-3) << "a shot counts once the damage";
  EXPECT_TRUE(AnyShown(game::ObjTag::effectBulletVod)) << "the shot bursts on the creep";
  // The extra second would reveal a second shot, or the same shot counting twice.
  world.StepSeconds(1);
  EXPECT_NEAR(full[0] - Creep(0)->health, damage, 1e-3) << "one cast, one shot";
  EXPECT_FALSE(AnyShown(game::ObjTag::bulletZizur));

  const float energy = battle()->sTaInGame[0];
  // Read afresh, because the first creep has already lost one shot's damage.
  for (std::size_t i = 0; i < 4; ++i) full[i] = Creep(i)->health;
  TapSkill();
  EXPECT_FLOAT_EQ(energy - battle()->sTaInGame[0], static_cast<float>(mecha()->data.ManaSKill));
  world.StepSeconds(2);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(full[i] - Creep(i)->health, 8 * damage, 1e-3) << "creep " << i << " takes eight times";
  EXPECT_FLOAT_EQ(Creep(3)->health, full[3]) << "beyond six units nothing strikes";
  // The cost was checked right after the tap; this second look, after all strikes, shows that none
  // of them charged energy again.
  EXPECT_FLOAT_EQ(energy - battle()->sTaInGame[0], static_cast<float>(mecha()->data.ManaSKill))
      << "the skill costs its energy once";
  EXPECT_FALSE(AnyShown(game::ObjTag::bulletZizur)) << "the strikes are gone again";
}

TEST_F(MechaKinds, GladiansChainNeverRepeatsAStepUntilTheSixthAndEveryHitIsItsBaseDamage) {
  // A fixed seed gives the shared random generator the same sequence on each run.
  game::CreepRules::Random().seed(7);
  Fight(kGladian, {{kTurret, 5, 0, 4, 2}});
  Enemy* creep = Creep(0);
  ASSERT_NE(creep, nullptr);
  auto* gladian = static_cast<game::Gladian*>(mecha());
  SkeletonAnimation* skeleton = gladian->GetComponent<SkeletonAnimation>();
  std::vector<std::string> steps;
  std::vector<int> counts;
  TrackEntryPtr seen;
  const float full = creep->health;
  world.Press("Attack");
  for (int frame = 0; frame < 600 && steps.size() < 8; ++frame) {
    world.Step();
    TrackEntryPtr entry = skeleton->state().GetCurrent(0);
    // A new step is recognised by its new track entry, not by its name, because the sixth step
    // plays the same animation as the fifth and would otherwise be missed.
    if (entry && entry != seen && entry->animationName().rfind("attack", 0) == 0) {
      seen = entry;
      steps.push_back(entry->animationName());
      counts.push_back(gladian->totalCombo);
    }
  }
  world.Release("Attack");
  ASSERT_EQ(steps.size(), 8u);
  // Compares only neighbours within the first five steps; nothing is asked of the seventh and
  // eighth.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_NE(steps[i], steps[i - 1]) << "step " << i + 1;
  EXPECT_EQ(steps[5], steps[4]) << "the sixth step plays the fifth's animation again";
  // The counter is read as each step begins: the fifth step shows 5, the sixth wraps to 0 and the
  // seventh starts again at 1.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 0, 1, 2}));
  // Leaves time for the last step's hit to land before the total is read.
  world.StepSeconds(0.6f);
  const float dealt = full - creep->health;
  EXPECT_GT(dealt, 0);
  // The total must be a whole multiple of the base damage. The remainder is taken to the nearest
  // multiple, so with a base of 20 a float total of 159.999 gives -0.001 and not 19.999.
  EXPECT_NEAR(std::remainder(dealt, gladian->saveDame), 0, 1e-3) << "every step deals the base damage";

  // Read ahead of the pause, so a late hit of the chain would spoil the skill's figure and be
  // noticed.
  const float before = creep->health;
  world.StepSeconds(1);
  TapSkill();
  ASSERT_TRUE(world.StepUntil([&] { return creep->health < before; }, 1));
  EXPECT_NEAR(before - creep->health, gladian->dame, 1e-3) << "the skill's hit boxes count once the damage";
  EXPECT_TRUE(AnyShown(game::ObjTag::effectBulletGladian));
}

TEST_F(MechaKinds, VertiasLightFormFinishesEveryThirdStepAndItsSkillBringsTheHeavyForm) {
  Fight(kVertia, {{kTurret, 5, 0, 4, 2}});
  Enemy* creep = Creep(0);
  ASSERT_NE(creep, nullptr);
  // Kept to tell the forms apart; after the change only the pointer itself is compared.
  game::PlayerController* light = mecha();
  ASSERT_NE(dynamic_cast<game::VertiaAmode*>(light), nullptr);
  // In units of base damage: two plain steps, then one of 1.5, and the chain starts over.
  EXPECT_EQ(ChainShares(*creep, 6), (std::vector<float>{1, 1, 1.5f, 1, 1, 1.5f}));

  world.StepSeconds(1.5f);
  const float energy = battle()->sTaInGame[0];
  int changes = 0;
  Subscription change = game::GameManagers::OnChangePlayer.Subscribe([&] { ++changes; });
  TapSkill();
  ASSERT_TRUE(world.StepUntil([&] { return mecha() && mecha() != light; }, 1));
  auto* heavy = dynamic_cast<game::VertiaDmode*>(mecha());
  ASSERT_NE(heavy, nullptr) << "the heavy form replaces the light one";
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(battle()->typeCharacter, kVertia);
  EXPECT_EQ(battle()->indexMecha, 0);
  EXPECT_FLOAT_EQ(energy - battle()->sTaInGame[0], static_cast<float>(battle()->data.ManaSKill))
      << "paid once";
  world.Step(2);
  EXPECT_TRUE(heavy->isDmode);
  EXPECT_FLOAT_EQ(heavy->dame, 2 * heavy->saveDame);
  // The flag is true when the skill is ready, so false means it is still cooling down.
  EXPECT_FALSE(heavy->isReloadSkill) << "the light form's cooldown carries over";

  // The heavy form takes 30 % of each hit.
  game::ElementCharacter& member = db().characterManager.listCharacterTeam[0];
  const float health = member.CurrentHealth;
  heavy->TakeDamage(20);
  // 30 % of 20 is 6.
  EXPECT_FLOAT_EQ(health - member.CurrentHealth, 6);

  world.StepSeconds(1.5f);
  // Shares are still taken over saveDame, while dame is now twice that: 2, 3 and 5 stand for 1,
  // 1.5 and 2.5 times dame.
  EXPECT_EQ(ChainShares(*creep, 6), (std::vector<float>{2, 3, 5, 5, 3, 5}));

  // Its own skill, once the cooldown is over, brings the light form back.
  ASSERT_TRUE(world.StepUntil([&] { return heavy->isReloadSkill; }, 11));
  TapSkill();
  ASSERT_TRUE(world.StepUntil([&] { return mecha() && mecha() != heavy; }, 1));
  EXPECT_NE(dynamic_cast<game::VertiaAmode*>(mecha()), nullptr);
  world.Step(2);
  EXPECT_FALSE(mecha()->isDmode);
}

}  // namespace
