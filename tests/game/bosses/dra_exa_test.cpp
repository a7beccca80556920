/*
 * Plays the fight of two bosses that share one health pool, stepping a battle world until flags on
 * the twins or the pair change. The fixture enters the fight either as a boss test or from a
 * campaign level and hands over once both twins have appeared and stand idle. Tests then silence
 * the ranged attacks, place the mecha and set one delay to zero, so that a single chosen move
 * runs. Damage goes to the pair and not to a twin, so health, thresholds, swaps and death are read
 * from the pair, while moves and current damage are read from each twin. Some contacts come from
 * the physics step and others are made by calling the trigger handlers directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/dra_exa/BossDraController.hpp"
#include "game/bosses/dra_exa/BossDraExaController.hpp"
#include "game/bosses/dra_exa/BossDraExa_BoxController.hpp"
#include "game/bosses/dra_exa/BossExaController.hpp"
#include "game/bosses/dra_exa/BossExa_LaserController.hpp"
#include "game/bosses/dra_exa/MeteoriteController.hpp"
#include "game/bosses/dra_exa/Meteorite_Pool.hpp"
#include "game/bosses/dra_exa/TwinImpacts.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/bosses/BossWorld.hpp"

using game::BossController;
using game::BossDraController;
using game::BossDraExaController;
using game::BossExaController;

namespace {

constexpr int kTwins = 6;

// The twins' fight.
class DraExa : public boss_fixture::BossWorld {
 protected:
  // A boss test of the twins at the player's stored level, up to the end of their appearance.
  void StartBossTest(int storedLevel) {
    // The argument is the player's stored level, unlike the base fixture's method of the same
    // name, which takes the boss. Mode, boss and level are written before Build(), so the battle
    // starts with them in place.
    game::Master::typeMap = game::GameManagers::kModeBossTest;
    game::Master::typeBoss = kTwins;
    db().userData.isUnlockBoss[kTwins] = storedLevel;
    Build();
    // The first wait also guards the second: Standing() reads both twins through pair(), which is
    // null until the pair exists.
    ASSERT_TRUE(world.StepUntil([&] { return mecha() && pair() && dra()->isAppear; }, 5));
    ASSERT_TRUE(world.StepUntil([&] { return Standing(); }, 3));
  }

  // The twins met at the end of a campaign level (as the raid's end point sends the mecha in).
  void EnterFromCampaign() {
    game::Master::intLevelEditCampaign = 8;
    StartBattle();
    auto* end = world.engine().FindObjectOfType<game::CheckPointEnd>();
    ASSERT_NE(end, nullptr);
    // The end point's handler is called with the mecha's own box, so the mecha need not cross the
    // level to meet the twins.
    end->BossComming(kTwins, *mecha()->GetComponent<BoxCollider2D>());
    ASSERT_TRUE(world.StepUntil([&] { return pair() && dra()->isAppear; }, 3));
    ASSERT_TRUE(world.StepUntil([&] { return Standing(); }, 3));
  }

  // Both have appeared and idle at their posts.
  bool Standing() {
    // The idle animation alone is not enough: the appearance flags must be down too, since hits
    // are ignored while they are up.
    return dra()->animCur == dra()->animIdle && exa()->animCur == exa()->animIdle && !dra()->isAppear &&
           !exa()->isAppear;
  }
  // Looked up again on each call, so it follows a rebuilt battle. dra() and exa() go through it
  // unchecked and may be called only once it is not null.
  BossDraExaController* pair() { return BossDraExaController::THIS.Get(); }
  BossDraController* dra() { return pair()->bossDra.Get(); }
  BossExaController* exa() { return pair()->bossExa.Get(); }
  const game::BossDraExaLevel& row(int level) {
    // Levels count from zero, so row(0) is the level shown to the player as 1.
    return game::BossRules::DataOf<game::BossDraExa>(kTwins)->list_Level[static_cast<std::size_t>(level)];
  }
  float MechaHealth() {
    // A boss test keeps the mecha's health in the battle, while a campaign fight keeps it on the
    // team's first character. Reading the wrong one would show no damage at all.
    return game::Master::typeMap == game::GameManagers::kModeBossTest
               ? battle()->healtInTestGame[0]
               : db().characterManager.listCharacterTeam[0].CurrentHealth;
  }
  Collider2D& MechaCollider() { return *mecha()->GetComponent<BoxCollider2D>(); }
  void PlaceMecha(float x) {
    // Only x changes. The two steps let the engine take in the new place before the test goes on.
    mecha()->transform().SetPosition({x, mecha()->transform().position().y});
    world.Step(2);
  }
  // Neither twin starts a ranged attack on its own.
  void HoldRangedAttacks() {
    // Both values are needed: a starting attack reloads its delay from its cooldown. With the
    // cooldown this long, a test that sets the delay to 0 gets exactly one attack.
    for (BossController* twin : {static_cast<BossController*>(dra()), static_cast<BossController*>(exa())})
      twin->timeDelaySkill_RangeAttack = twin->timeCoolDown_Skill_RangeAttack = 1e9f;
  }
};

TEST_F(DraExa, ABossTestShowsThePairAtTheOwnLevelOnItsTwoPosts) {
  StartBossTest(2);
  EXPECT_TRUE(battle()->objBoss[kTwins]->activeInHierarchy());
  EXPECT_EQ(pair()->level, 2);
  EXPECT_FLOAT_EQ(pair()->hpRoot, row(2).hp);
  EXPECT_FLOAT_EQ(pair()->hpCur, row(2).hp);
  // The first swap threshold is three quarters of the full health: a pool of 1000 would swap at
  // 750.
  EXPECT_FLOAT_EQ(pair()->hpSwapShift, 0.75f * row(2).hp);
  EXPECT_EQ(pair()->txtBossName->text, "DRA EXA");
  EXPECT_TRUE(pair()->panelHealth->activeSelf());
  EXPECT_EQ(dra()->bossDraExaLevel, row(2));
  EXPECT_NEAR(dra()->transform().position().x, pair()->pos_Left_1->transform().position().x, 0.01f);
  EXPECT_NEAR(exa()->transform().position().x, pair()->pos_Right_1->transform().position().x, 0.01f);
  EXPECT_TRUE(dra()->isFacingRight) << "each faces the mecha between them";
  EXPECT_FALSE(exa()->isFacingRight);
  EXPECT_FLOAT_EQ(exa()->laserController->width(), 0);
}

TEST_F(DraExa, ALockedOwnBossFightsAtTheFirstLevelAndHitsDuringTheAppearanceAreIgnored) {
  game::Master::typeMap = game::GameManagers::kModeBossTest;
  game::Master::typeBoss = kTwins;
  Build();
  // Stops while the appearance is still running, unlike StartBossTest(), because the hits below
  // must land during it.
  ASSERT_TRUE(world.StepUntil([&] { return pair() && dra()->isAppear; }, 5));
  EXPECT_EQ(pair()->level, 0);
  dra()->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  exa()->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  // Both twins were hit, and one shared pool shows that neither hit counted.
  EXPECT_FLOAT_EQ(pair()->hpCur, row(0).hp);
}

TEST_F(DraExa, EachTwinWeighsTheHitRuleByItsOwnTable) {
  StartBossTest(0);
  const float dame = mecha()->dame;
  ASSERT_GT(dame, 0);
  // The expected loss is the mecha's damage times the factor for the twin that was struck. With a
  // damage of 10, the skill box takes 50 through Dra and 60 through Exa.
  struct Case {
    std::string tag;
    float onDra, onExa;  // 0: no hit
  };
  // Vuzur on the field: his skill box, his shot, and a tag that is neither.
  for (const Case& c : {Case{game::ObjTag::hitBoxSkillVuzur, 5, 6}, Case{game::ObjTag::bulletPlayer, 1, 1},
                        Case{game::ObjTag::bulletVod, 0, 0}}) {
    SCOPED_TRACE(c.tag);
    float before = pair()->hpCur;
    dra()->OnTriggerEnter2D(Attack(c.tag));
    EXPECT_FLOAT_EQ(before - pair()->hpCur, dame * c.onDra);
    // Read again because the hit on Dra has already lowered the same pool. The four hits that
    // count add up to 13 times the mecha's damage and must stay short of the first threshold,
    // where the pool would be clamped.
    before = pair()->hpCur;
    exa()->OnTriggerEnter2D(Attack(c.tag));
    EXPECT_FLOAT_EQ(before - pair()->hpCur, dame * c.onExa);
  }
  // The scene switch holds both.
  pair()->isPlayerDead = true;
  const float before = pair()->hpCur;
  dra()->OnTriggerEnter2D(Attack(game::ObjTag::hitBoxSkillVuzur));
  EXPECT_FLOAT_EQ(pair()->hpCur, before);
}

TEST_F(DraExa, TheSharedHealthStopsAtEachThresholdAndCountsIt) {
  StartBossTest(0);
  HoldRangedAttacks();
  const float full = pair()->hpRoot;
  struct Case {
    float count;       // the threshold to come: 1 at three quarters, 2 at half
    float from, blow;  // shares of the full health
    float left, bar, nextThreshold;
    bool swap;
  };
  // In the second case 0.8 - 0.5 leaves 0.3, which is under the 0.75 threshold. Health is put back
  // to 0.75, the bar still shows 0.3, the next threshold becomes 0.5 and a swap begins. The last
  // case does the same one step lower: 0.45 is raised to 0.5 and the next threshold is 0.25.
  const std::vector<Case> cases{
      {1, 1.0f, 0.1f, 0.9f, 0.9f, 0.75f, false},
      {1, 0.8f, 0.5f, 0.75f, 0.3f, 0.5f, true},  // the rest of the blow is lost; the bar waits
      {2, 0.75f, 0.01f, 0.74f, 0.74f, 0.5f, false},
      {2, 0.6f, 0.15f, 0.5f, 0.45f, 0.25f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " blow " << c.blow);
    pair()->hpCur = c.from * full;
    pair()->countSwap = c.count;
    // The threshold follows from the count: 1 gives 0.75 of the full health and 2 gives 0.5. The
    // two must be set together.
    pair()->hpSwapShift = (1 - 0.25f * c.count) * full;
    // Cleared for each case, since the swap left by the case before would hide whether this blow
    // starts one.
    pair()->isSwap = false;
    pair()->Damage(c.blow * full, nullptr);
    EXPECT_NEAR(pair()->hpCur / full, c.left, 1e-4f);
    EXPECT_NEAR(pair()->imgSliderHealthBoss->fillAmount, c.bar, 1e-4f);
    EXPECT_NEAR(pair()->hpSwapShift / full, c.nextThreshold, 1e-4f);
    EXPECT_EQ(pair()->isSwap, c.swap);
  }
  // A blow equal to what is left kills; no swap comes at zero.
  pair()->isSwap = false;
  // The pool stands at half and the next threshold is a quarter, so this blow passes that
  // threshold as well. Death is settled first: health goes to 0 and is not held at a quarter.
  pair()->Damage(pair()->hpCur, nullptr);
  EXPECT_TRUE(pair()->isDead);
  EXPECT_FLOAT_EQ(pair()->hpCur, 0);
  EXPECT_FALSE(pair()->isSwap);
  EXPECT_FLOAT_EQ(pair()->imgSliderHealthBoss->fillAmount, 0);
}

TEST_F(DraExa, AtAThresholdTheTwinsFinishTheirMoveWaitForEachOtherAndSwapSides) {
  StartBossTest(0);
  HoldRangedAttacks();
  // Dra is in the middle of a melee when the swap comes; Exa waits for it.
  PlaceMecha(8.8f);
  // The mecha must be in Dra's reach for the melee to begin. It is then moved away, so that the
  // melee can end.
  ASSERT_TRUE(world.StepUntil([&] { return dra()->isUseAnimMelee; }, 2));
  PlaceMecha(20);
  // 0.26 of the full health leaves 0.74, just under the first threshold of 0.75, so one blow
  // starts the swap.
  pair()->Damage(0.26f * pair()->hpRoot, nullptr);
  ASSERT_TRUE(pair()->isSwap);
  world.StepSeconds(1);
  EXPECT_TRUE(exa()->isUseAnimSwapShift);
  EXPECT_FALSE(exa()->isUseAnimJump) << "Exa idles until Dra is ready";
  EXPECT_TRUE(dra()->isUseAnimMelee);
  // Both jump flags must be up in the same frame, which shows that the twins leave together and
  // not one after the other.
  ASSERT_TRUE(world.StepUntil([&] { return dra()->isUseAnimJump && exa()->isUseAnimJump; }, 10));
  // For the jump, the twin's current damage is replaced by the swap's own, so a contact in flight
  // deals that amount.
  EXPECT_FLOAT_EQ(dra()->damage, row(0).swapshiftImpactDamage);
  ASSERT_TRUE(
      world.StepUntil([&] { return !pair()->isSwap && !dra()->isUseAnimJump && !exa()->isUseAnimJump; }, 5));
  world.Step(2);
  // The side flags and the real positions are checked apart, since a twin could land at the new
  // post with its old flag or the other way round.
  EXPECT_FALSE(dra()->isLeftPosition);
  EXPECT_TRUE(exa()->isLeftPosition);
  EXPECT_NEAR(dra()->transform().position().x, pair()->pos_Right_1->transform().position().x, 0.05f);
  EXPECT_NEAR(exa()->transform().position().x, pair()->pos_Left_1->transform().position().x, 0.05f);
  EXPECT_FALSE(dra()->isFacingRight) << "each faces the mecha again";
  EXPECT_TRUE(exa()->isFacingRight);
}

TEST_F(DraExa, TheMeleeBoxTicksAMechaThatEntersDuringAMeleeAndHitsOnceOtherwise) {
  StartBossTest(0);
  HoldRangedAttacks();
  auto* box =
      dra()->transform().Find("MeleeBox")->gameObject().GetComponent<game::BossDraExa_BoxController>();
  ASSERT_NE(box, nullptr);
  // Outside a melee a contact deals the twin's current damage once.
  dra()->damage = 17;
  float before = MechaHealth();
  // The box's handler is called directly, so the moment of contact is exact and does not depend on
  // where the twins stand.
  box->OnTriggerEnter2D(MechaCollider());
  // Longer than the one-second tick, so a repeated hit would show up here as 34 instead of 17.
  world.StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(before - MechaHealth(), 17);
  // Ends this contact before the next part, which needs a fresh entry made during a melee.
  box->OnTriggerExit2D(MechaCollider());

  // In the facing ray, out of the box: the melee starts; entering now ticks once a second.
  PlaceMecha(8.8f);
  ASSERT_TRUE(world.StepUntil([&] { return dra()->isUseAnimMelee; }, 2));
  EXPECT_FLOAT_EQ(dra()->damage, row(0).meleeAttackDPS);
  before = MechaHealth();
  box->OnTriggerEnter2D(MechaCollider());
  world.StepSeconds(2.05f);
  // The ticks fall at entry, after one second and after two, so 2.05 seconds hold three of them.
  // The extra 0.05 keeps the third clear of the edge.
  EXPECT_FLOAT_EQ(before - MechaHealth(), 3 * row(0).meleeAttackDPS);
  box->OnTriggerExit2D(MechaCollider());
  before = MechaHealth();
  world.StepSeconds(2);
  EXPECT_FLOAT_EQ(MechaHealth(), before) << "leaving the box stops the ticks";
}

TEST_F(DraExa, DrasVolleyThrowsThreeMeteoritesThatHurtTheMechaAndBurst) {
  StartBossTest(0);
  HoldRangedAttacks();
  const float before = MechaHealth();
  // A cooldown of 5 replaces the long one set above, so the reload of the delay can be told apart.
  // It also leaves time to watch one volley without a second.
  dra()->timeCoolDown_Skill_RangeAttack = 5;
  dra()->timeDelaySkill_RangeAttack = 0;
  ASSERT_TRUE(world.StepUntil([&] { return dra()->isUseAnimRangeAttack; }, 1));
  EXPECT_FLOAT_EQ(dra()->timeDelaySkill_RangeAttack, 5);
  ASSERT_TRUE(world.StepUntil([&] { return !dra()->isUseAnimRangeAttack; }, 4));
  // The animation ends before the last meteorites have landed, so they get two more seconds to fly
  // and burst.
  world.StepSeconds(2);
  auto* pool = game::Meteorite_Pool::Registered("Meteorite");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject().name(), "Meteorite_Pool");
  // Three records for three throws means that none was reused within the volley.
  EXPECT_EQ(pool->pool.size(), 3u);
  for (const auto& record : pool->pool) EXPECT_TRUE(record->inPool) << "every meteorite burst";
  EXPECT_FLOAT_EQ(before - MechaHealth(), 3 * row(0).draRangeAttackDamage) << "all three reach the mecha";

  // A burst on the ground shows at the landing posts' height, whatever ground it touched.
  game::Meteorite_Object* meteorite = pool->Pop(game::Bullet_Infor{{15, 9}, row(0).draRangeAttackDamage});
  // The ledge stands at height 9, away from the landing posts, so an impact placed where the
  // meteorite really burst would fail the check below.
  GameObject& ledge = world.engine().CreateGameObject("Ledge");
  ledge.SetLayer(Layers::kGround);
  ledge.transform().SetPosition({15, 9});
  auto& ledgeBox = ledge.AddComponent<BoxCollider2D>();
  meteorite->meteoriteController->OnTriggerEnter2D(ledgeBox);
  EXPECT_TRUE(meteorite->inPool);
  auto* impacts = game::Meteorite_Impact_Pool::Registered("Meteorite_Impact");
  ASSERT_NE(impacts, nullptr);
  bool shownAtPost = false;
  // Impacts of the volley may still be out, so every active record is tested for x 15 and the
  // post's height, and one match is enough.
  for (const auto& record : impacts->pool)
    if (!record->inPool)
      shownAtPost |=
          std::fabs(record->transform->position().y - pair()->pos_Left_0->transform().position().y) < 1e-4f &&
          std::fabs(record->transform->position().x - 15) < 1e-4f;
  EXPECT_TRUE(shownAtPost);

  // A meteorite that reaches Exa takes Dra's current damage off the pair, without a number.
  meteorite = pool->Pop(game::Bullet_Infor{{30, 4}, row(0).draRangeAttackDamage});
  // Taken after the volley and the ledge burst, so only the contact with Exa can change it.
  const float pairBefore = pair()->hpCur;
  dra()->damage = row(0).draRangeAttackDamage;
  exa()->OnTriggerEnter2D(*meteorite->instance->GetComponent<Collider2D>());
  EXPECT_FLOAT_EQ(pairBefore - pair()->hpCur, row(0).draRangeAttackDamage);
}

TEST_F(DraExa, ExasLaserGrowsUntilItTouchesTheMechaAndTrimsToIt) {
  StartBossTest(0);
  HoldRangedAttacks();
  auto* laser = exa()->laserController.Get();
  const float before = MechaHealth();
  // Releases one shot. The long cooldown set by HoldRangedAttacks() keeps a second from following.
  exa()->timeDelaySkill_RangeAttack = 0;
  ASSERT_TRUE(world.StepUntil([&] { return laser->width() > 0; }, 2));
  EXPECT_FLOAT_EQ(laser->width(), 1) << "shown at width 1 until the first step";
  // Width 1 is just the starting picture. The first growth step replaces it with 0.12, so the beam
  // gets narrower before it grows.
  ASSERT_TRUE(world.StepUntil([&] { return laser->width() != 1; }, 1));
  EXPECT_NEAR(laser->width(), 0.12f, 1e-4f);
  ASSERT_TRUE(world.StepUntil([&] { return laser->isPlayer; }, 8));
  // One more step lets the contact take effect: the damage and the trimmed width are both read
  // after it.
  world.Step();
  EXPECT_FLOAT_EQ(before - MechaHealth(), row(0).exaRangeAttackDamage);
  // The width is the distance from the muzzle to the target times 1.47. A target 10 units away
  // gives a width of 14.7.
  EXPECT_NEAR(laser->width(), std::fabs(exa()->posFire->transform().position().x - exa()->target.x) * 1.47f,
              1e-3f);
  ASSERT_TRUE(world.StepUntil([&] { return !exa()->isUseAnimRangeAttack; }, 3));
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(laser->width(), 0) << "it fades out";
  // Measured from the same starting health as above, so it covers the whole shot, including the
  // time the beam stayed on the mecha and faded.
  EXPECT_FLOAT_EQ(before - MechaHealth(), row(0).exaRangeAttackDamage) << "one hit per shot";
}

TEST_F(DraExa, ExasLaserThatReachesDraHurtsThePair) {
  StartBossTest(0);
  HoldRangedAttacks();
  PlaceMecha(2);  // behind Dra, out of her box and her reach
  const float before = pair()->hpCur;
  exa()->timeDelaySkill_RangeAttack = 0;
  ASSERT_TRUE(world.StepUntil([&] { return exa()->isUseAnimRangeAttack; }, 1));
  // This flag goes up for whatever the beam hits, while isPlayer tells the mecha apart. Waiting
  // for isPlayer here would time out.
  ASSERT_TRUE(world.StepUntil([&] { return exa()->laserController->isCollision; }, 10));
  world.Step();
  EXPECT_FALSE(exa()->laserController->isPlayer);
  EXPECT_FLOAT_EQ(before - pair()->hpCur, row(0).exaRangeAttackDamage);
  auto* impacts = game::BossExa_Laser_Impact_Pool::Registered("BossExa_Laser_Impact");
  ASSERT_NE(impacts, nullptr);
  int shown = 0;
  // Records still in the pool are spare ones, so the sum counts only the impacts on show: one for
  // one shot.
  for (const auto& record : impacts->pool) shown += record->inPool ? 0 : 1;
  EXPECT_EQ(shown, 1);
}

TEST_F(DraExa, TheBallisticAimReadsThePhysicsGravity) {
  StartBossTest(0);
  // Gravity is shared by the whole physics engine, so it is put back at the end. The checks
  // between are EXPECTs, which let the test run on to that line even when they fail.
  const Vector2 kept = Physics2D::gravity();
  Physics2D::SetGravity({0, -10});
  Vector2 v = BossController::GetProjectilVelocity({10, 0}, {0, 0});
  // With gravity 10, a level target 10 away is reached at 45 degrees by a speed of 10, since 10 *
  // 10 / 10 = 10. Each part is then 10 / 1.414 = 7.071.
  EXPECT_NEAR(v.x, 7.071f, 1e-3f);
  EXPECT_NEAR(v.y, 7.071f, 1e-3f);
  // The arc passes through the target.
  const Vector2 from{3, 4}, to{-12, 1};
  v = BossController::GetProjectilVelocity(to, from);
  // Flight time comes from the level motion alone: both the distance of -15 and the speed are
  // negative, so t is positive. The factor 5 in the next line is half of gravity.
  const float t = (to.x - from.x) / v.x;
  EXPECT_NEAR(from.y + v.y * t - 5 * t * t, to.y, 1e-3f);
  // Out of reach of speed 30: a fixed steep throw toward it.
  v = BossController::GetProjectilVelocity({-500, 0}, {0, 0});
  // At speed 30 and gravity 10 a level throw reaches at most 900 / 10 = 90, far short of 500, so
  // no arc fits and the sign of x alone follows the target.
  EXPECT_FLOAT_EQ(v.x, -30);
  EXPECT_FLOAT_EQ(v.y, 21);
  Physics2D::SetGravity(kept);
}

TEST_F(DraExa, TheBossAreaShowsThePairWhoseOneDeathReportsOnceAndWins) {
  EnterFromCampaign();
  EXPECT_EQ(pair()->level, 0) << "the twins close no world: level 1";
  EXPECT_FLOAT_EQ(pair()->hpRoot, row(0).hp);
  // The reward is compared as a difference, so anything the battle had already counted does not
  // matter.
  const float expBefore = battle()->totalExpRecieve;
  int deathEvents = 0;
  Subscription count[2];
  int i = 0;
  for (BossController* twin : {static_cast<BossController*>(dra()), static_cast<BossController*>(exa())})
    count[i++] = twin->skeletonDead->state().onEvent.Subscribe([&](TrackEntry&, const AnimationEvent& e) {
      // One counter serves both twins, so the 2 expected at the end means one death event from
      // each.
      if (e.name == "AStang") ++deathEvents;
    });
  pair()->Damage(pair()->hpCur, nullptr);
  dra()->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));  // the dead pair takes nothing more
  // A second blow on the dead pair must not report again: two reports would give 60 and not 30.
  pair()->Damage(1000, nullptr);
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve - expBefore, 30) << "reported once for the pair";
  EXPECT_FALSE(battle()->isWin) << "the lethal hit alone does not win";
  EXPECT_TRUE(dra()->skeletonDead->gameObject().activeSelf());
  EXPECT_TRUE(exa()->skeletonDead->gameObject().activeSelf());
  // The win comes some time after the lethal hit, while the death animations play. The bodies are
  // checked later still, because they are hidden only after that.
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 3));
  world.StepSeconds(2);
  EXPECT_EQ(deathEvents, 2);
  EXPECT_FALSE(dra()->gameObject().activeSelf()) << "both bodies are hidden after their death";
  EXPECT_FALSE(exa()->gameObject().activeSelf());
}

}  // namespace
