/*
 * Puts six creep kinds through battles and checks the damage they take, how they die, and how the
 * bullets and homing missiles of two of them behave. Hits on creeps are made directly, by passing
 * a collider from Attack to OnTriggerEnter2D or by calling HitDame, while hits on the mecha come
 * from stepping the world. Projectiles in flight are found by their tag through Shown, and Lost
 * gives the health the mecha should lose for a number of hits. The mecha's dame sets the strength
 * of its attacks, so tests raise it to kill and lower it again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/creeps/GroundTurretEnemyLv3.hpp"
#include "game/creeps/Homemissle.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/creeps/CreepWorld.hpp"

using game::Tile;

namespace {

constexpr int kAiming = 23, kMissile = 24, kDrone1 = 30, kDrone2 = 31, kFan1 = 11, kFan2 = 12;

class TurretKinds : public creep_fixture::CreepWorld {
 protected:
  // An attack collider of the mecha, as its shots and skill boxes are.
  Collider2D& Attack(const std::string& tag) {
    GameObject& object = world.engine().CreateGameObject(tag);
    object.SetLayer(Layers::kBulletPlayer);
    // The tag decides how a creep counts the hit: a bulletPlayer collider counts once and is
    // switched off, while hitBoxSkillVuzur counts six times.
    object.SetTag(tag);
    return object.AddComponent<BoxCollider2D>();
  }
  // Null while no missile is in the air, so it can serve directly as a condition for StepUntil.
  game::Homemissle* FlyingMissile() {
    auto shown = Shown(game::ObjTag::homeMissle);
    return shown.empty() ? nullptr : shown[0]->GetComponent<game::Homemissle>();
  }
};

TEST_F(TurretKinds, EveryNewKindTakesTheHitRulesDamageAndDiesItsRoutineDeath) {
  // Up on ledges, out of reach of one another and of the mecha.
  const std::vector<int> kinds{kAiming, kMissile, kDrone1, kDrone2, kFan1, kFan2};
  std::vector<Tile> tiles;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const int x = 16 + 4 * static_cast<int>(i);
    // Each creep in row 8 gets a tile of its own beneath it in row 7. The columns run 16, 20 and
    // so on up to 36.
    tiles.push_back({3, 0, 0, x, 7});
    tiles.push_back({kinds[i], 2, 0, x, 8});
  }
  Base(tiles);
  StartBattle();
  ASSERT_EQ(battle()->listEnemyScript.size(), kinds.size());
  Collider2D& shot = Attack(game::ObjTag::bulletPlayer);
  Collider2D& skill = Attack(game::ObjTag::hitBoxSkillVuzur);
  const float damage = mecha()->dame;
  std::vector<game::Enemy*> creeps;
  // Gathered before the first kill, because dead creeps leave the battle's list and later indices
  // would no longer match kinds.
  for (std::size_t i = 0; i < kinds.size(); ++i) creeps.push_back(Creep(i));
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    game::Enemy* creep = creeps[i];
    SCOPED_TRACE(testing::Message() << "kind " << kinds[i]);
    ASSERT_NE(creep, nullptr);
    EXPECT_EQ(creep->enemyType, kinds[i]);
    // A tile level of 2 is index 1 in the row, as levels there count from zero.
    EXPECT_FLOAT_EQ(creep->health, RowOf(kinds[i]).Health[1]);
    const float full = creep->health;
    creep->OnTriggerEnter2D(shot);
    EXPECT_FLOAT_EQ(full - creep->health, damage) << "Vuzur's shot counts once";
    EXPECT_FALSE(shot.gameObject().activeSelf()) << "and stops at the creep";
    // The hit switched the shot off; it is needed again for the killing blow.
    shot.gameObject().SetActive(true);
    creep->OnTriggerEnter2D(skill);
    // One from the shot and six from the skill: with a damage of 10 the creep has now lost 70.
    EXPECT_FLOAT_EQ(full - creep->health, 7 * damage) << "his skill box six times";
    mecha()->dame = 1e6f;
    creep->OnTriggerEnter2D(shot);
    shot.gameObject().SetActive(true);
    // Put back at once, since the next creep's losses are measured against the normal damage.
    mecha()->dame = damage;
    EXPECT_TRUE(creep->isDead);
  }
  world.StepSeconds(1.5f);
  // Checked through the hierarchy, so a creep hidden by way of its parent counts as gone too.
  for (game::Enemy* creep : creeps) EXPECT_FALSE(creep->gameObject().activeInHierarchy()) << creep->enemyType;
  EXPECT_TRUE(battle()->listEnemyScript.empty());
}

TEST_F(TurretKinds, TheAimingTurretFiresThreeAimedShotsAtEightWhateverItsRange) {
  // Changed before the battle starts so the turret is set up with it. If the turret went by this
  // range, it would not fire at a mecha standing farther off.
  const_cast<game::EnemyData&>(RowOf(kAiming)).Range = 1;
  Base({{kAiming, 1, 0, 9, 2}});
  StartBattle();
  game::Enemy* turret = Creep(0);
  ASSERT_NE(turret, nullptr);
  const float full = MechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return !Shown(game::ObjTag::bulletEnemyLv2).empty(); }, 2));
  GameObject* shot = Shown(game::ObjTag::bulletEnemyLv2)[0];
  const Vector2 velocity = shot->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_NEAR(velocity.Length(), RowOf(kAiming).BulletSpeed, 1e-3);
  const Vector2 toMecha = (mecha()->pointHitDames[0]->transform().position() - shot->transform().position()).Normalized();
  // The direction is worked out from where the shot is now, perhaps a step after it left, hence
  // the tolerance.
  EXPECT_NEAR(velocity.Normalized().x, toMecha.x, 0.05f) << "aimed at the mecha's first hit point";
  EXPECT_NEAR(velocity.Normalized().y, toMecha.y, 0.05f);
  // The warning, three shots and the first part of the reload.
  world.StepSeconds(2.2f);
  EXPECT_FLOAT_EQ(full - MechaHealth(), Lost(3, turret->dame)) << "three shots, whatever the burst size says";
}

TEST_F(TurretKinds, AHomingMissileCarriesHalfTheTurretsHealthFollowsTheMechaAndHitsIt) {
  Base({{kMissile, 1, 0, 9, 2}, {3, 0, 0, 16, 5}});
  StartBattle();
  game::Enemy* turret = Creep(0);
  ASSERT_NE(turret, nullptr);
  // Halved so that current and maximum health differ: with a maximum of 100 the turret has 50 and
  // the missile gets 25, where half the maximum would give 50.
  turret->health = turret->maxHealth / 2;
  ASSERT_TRUE(world.StepUntil([&] { return FlyingMissile() != nullptr; }, 2));
  game::Homemissle* missile = FlyingMissile();
  EXPECT_FLOAT_EQ(missile->health, turret->maxHealth / 4);
  EXPECT_FLOAT_EQ(missile->damage, turret->dame);
  // The turret dies; its missile flies on after the mecha, which has gone up behind it.
  mecha()->dame = 1e6f;
  turret->HitDame(1);
  // Low again, so anything the mecha still fires hardly wears the missile down.
  mecha()->dame = 1;
  mecha()->transform().SetPosition({16, 5.5f});
  const float full = MechaHealth();
  // right() is the way the missile points; an x above 0.5 means within 60 degrees of straight
  // right, where the mecha now stands.
  ASSERT_TRUE(world.StepUntil([&] { return missile->transform().right().x > 0.5f; }, 3)) << "it turns round";
  ASSERT_TRUE(world.StepUntil([&] { return MechaHealth() < full; }, 5));
  EXPECT_FLOAT_EQ(full - MechaHealth(), Lost(1, missile->damage));
  EXPECT_FALSE(missile->gameObject().activeSelf());
  EXPECT_TRUE(mecha()->isFrezee) << "knocked back";
  EXPECT_FALSE(Shown(game::ObjTag::FxHomeMissle).empty());
}

TEST_F(TurretKinds, MissilesTakeThePlainDamageOfAnyAttackAndEveryShotGoesWhenTheBattleEnds) {
  Base({{kMissile, 5, 0, 12, 2}, {kAiming, 1, 0, 9, 2}});
  StartBattle();
  ASSERT_TRUE(world.StepUntil([&] { return FlyingMissile() && !Shown(game::ObjTag::bulletEnemyLv2).empty(); }, 2));
  game::Homemissle* missile = FlyingMissile();
  const float health = missile->health;
  // The missile has to survive both hits below, or the second loss could not be measured in full.
  ASSERT_GT(health, 2 * mecha()->dame);
  missile->OnTriggerEnter2D(Attack(game::ObjTag::hitBoxSkillVuzur));
  EXPECT_FLOAT_EQ(health - missile->health, mecha()->dame) << "no multiplier for a skill";
  Collider2D& shot = Attack(game::ObjTag::bulletPlayer);
  missile->OnTriggerEnter2D(shot);
  EXPECT_FLOAT_EQ(health - missile->health, 2 * mecha()->dame);
  EXPECT_FALSE(shot.gameObject().activeSelf()) << "the shot stops at the missile";

  // Raising the event ends the battle, and no step follows, so the projectiles have to vanish
  // within the call itself.
  game::GameManagers::OnPlayerDeath.Raise();
  EXPECT_TRUE(Shown(game::ObjTag::homeMissle).empty());
  EXPECT_TRUE(Shown(game::ObjTag::bulletEnemyLv2).empty());
}

}  // namespace
