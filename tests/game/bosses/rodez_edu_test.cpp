/*
 * Exercises one boss's fight by driving the battle scene step by step and reading the boss's
 * public fields. Two plain tests check static decision functions; the fixture tests build a world
 * first. StartBossTest() picks the mode, boss and stored level, then waits for the boss to wake,
 * and EndEntrance() has to follow before hits count or skills are tried. Tests then start a skill
 * directly, often after HoldSkills() so nothing else interferes, and call trigger handlers by hand
 * instead of arranging real overlaps. Expected amounts come from row(), the level's entry in the
 * boss table, so retuning that table does not break them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/bosses/ocean_man/BossRodezEduManager.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Bullet_Controller.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Pools.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Shield.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Typhoon.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Wave.hpp"
#include "game/bosses/ocean_man/OceanManArena.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/bosses/BossWorld.hpp"

using game::BossRodezEduController;
using Choice = game::BossRodezEduController::Choice;

namespace {

// One number serves as the boss type, the slot in isUnlockBoss and the key for the level table, so
// the three have to agree.
constexpr int kBoss = 5;

// Rodez Edu's fight in the real battle scene, with the shipped boss table and one Vuzur.
class RodezEdu : public boss_fixture::BossWorld {
 protected:
  // A boss test of Rodez Edu at the player's stored level, up to the end of its entrance.
  void StartBossTest(int storedLevel) {
    // Mode, boss number and stored level are set before Build(), so they are in place when the
    // world is made; setting them later would leave the boss built from whatever the statics held
    // before.
    game::Master::typeMap = game::GameManagers::kModeBossTest;
    game::Master::typeBoss = kBoss;
    db().userData.isUnlockBoss[kBoss] = storedLevel;
    Build();
    // boss() is null until the manager exists, so the condition tests mecha and boss before it
    // asks whether the boss is active.
    ASSERT_TRUE(world.StepUntil([&] { return mecha() && boss() && boss()->isActiveAndEnabled(); }, 5));
    ASSERT_TRUE(boss()->isAppear) << "the entrance runs from the activation";
  }
  void EndEntrance() {
    ASSERT_TRUE(world.StepUntil([&] { return !boss()->isAppear; }, 3));
  }
  // Keeps the boss from starting anything by itself.
  void HoldSkills() {
    // Timers at 1e9 cannot run down within a test, so none of the three skills becomes ready.
    boss()->timeDelaySkill_HydroShield = boss()->timeDelaySkill_OceanWave = boss()->timeDelaySkill_OceanTyphoon =
        1e9f;
    // With no skill ready the idle choice falls to Jump, so the timers alone would not keep the
    // boss still; the flag makes it look as if a jump were already going on.
    boss()->isJump = true;
  }

  // Gives null before the manager has registered, which lets the waiting conditions poll it from
  // the first step.
  BossRodezEduController* boss() {
    game::BossRodezEduManager* manager = game::BossRodezEduManager::THIS.Get();
    return manager ? manager->bossRodezEduController.Get() : nullptr;
  }
  // Dereferences without a check, so it is only for use after StartBossTest() or another wait has
  // seen the boss.
  game::BossRodezEduManager& manager() { return *game::BossRodezEduManager::THIS.Get(); }
  // The level is a direct index from 0. A negative level would become a huge unsigned index, so a
  // test of a locked boss, stored as -1, asks for row(0).
  const game::BossRodezEduLevel& row(int level) {
    return game::BossRules::DataOf<game::BossRodezEdu>(kBoss)->list_Level[static_cast<std::size_t>(level)];
  }
  // Slot 0 belongs to the single Vuzur in play; tests take a reading before a hit and compare
  // differences, not absolute health.
  float health() { return battle()->healtInTestGame[0]; }
  Collider2D& mechaCollider() { return *mecha()->GetComponent<BoxCollider2D>(); }

  // Counts the records that are out of the pool at this moment, not the shots fired so far. A pool
  // not registered yet counts as 0, so this can be polled before the first shot.
  int ShotsOut() {
    int out = 0;
    if (auto* pool = game::BossRodezEdu_Bullet_Pool::Registered(game::OceanManArena::kBulletTemplate))
      for (const auto& record : pool->pool) out += record->inPool ? 0 : 1;
    return out;
  }
  // Works as ShotsOut() does, on the impact pool: an impact counts only until its record goes
  // back.
  int ImpactsOut() {
    int out = 0;
    if (auto* pool = game::BossRodezEdu_Bullet_Impact_Pool::Registered(game::OceanManArena::kImpactTemplate))
      for (const auto& record : pool->pool) out += record->inPool ? 0 : 1;
    return out;
  }
};

TEST(RodezEduRules, TheIdleChoiceFollowsTheReadySkillsAndTheDraw) {
  // The flags say whether shield (s), typhoon (t) and wave (w) are ready; r is the random draw.
  struct Case {
    bool s, t, w;
    int r;
    Choice choice;
  };
  // Rows sit on both sides of each threshold. With three ready, 33 still gives the wave, 34 to 66
  // the typhoon, 67 the shield. With two ready the split is at 50, except shield and wave: there
  // the shield wins even at draw 0.
  const std::vector<Case> cases{
      {true, true, true, 33, Choice::Wave},       {true, true, true, 34, Choice::Typhoon},
      {true, true, true, 66, Choice::Typhoon},    {true, true, true, 67, Choice::Shield},
      {true, true, false, 50, Choice::Typhoon},   {true, true, false, 51, Choice::Shield},
      {true, false, true, 0, Choice::Shield},     {true, false, false, 99, Choice::Shield},
      {false, true, true, 50, Choice::Wave},      {false, true, true, 51, Choice::Typhoon},
      {false, true, false, 0, Choice::Typhoon},   {false, false, true, 99, Choice::Wave},
      {false, false, false, 0, Choice::Jump},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s << c.t << c.w << " r " << c.r);
    EXPECT_EQ(BossRodezEduController::Choose(c.s, c.t, c.w, c.r), c.choice);
  }
  // Shield with wave needs no draw because the shield wins outright, and a single ready skill
  // leaves nothing to draw between. Typhoon with wave is a real split at 50, so it does.
  EXPECT_FALSE(BossRodezEduController::NeedsDraw(true, false, true));
  EXPECT_FALSE(BossRodezEduController::NeedsDraw(false, true, false));
  EXPECT_TRUE(BossRodezEduController::NeedsDraw(false, true, true));
}

TEST(RodezEduRules, TheSurfEndsThreePastTheMechaWithinTheAnchorsOrAtAMechaBeyondThem) {
  // tx is the mecha's x, bx the boss's x, and end the x where the surf should stop.
  struct Case {
    float tx, bx, end;
  };
  const float left = 4, right = 29;
  // From 10 toward 20 the surf ends at 20 + 3 = 23; toward 27 it would reach 30 and is cut to the
  // anchor at 29; a mecha at 31 is past the anchor, so the end is 31 itself. The second line
  // mirrors this to the left: 10 gives 7, 6 gives 3 raised to 4, 2 stays 2. Equal positions count
  // as leftward, 20 giving 17.
  for (const Case& c : std::vector<Case>{{20, 10, 23}, {27, 10, 29}, {31, 10, 31}, {29, 10, 29},
                                         {10, 20, 7}, {6, 20, 4}, {2, 20, 2}, {20, 20, 17}}) {
    SCOPED_TRACE(testing::Message() << "tx " << c.tx << " bx " << c.bx);
    EXPECT_FLOAT_EQ(BossRodezEduController::SurfEnd(c.tx, c.bx, left, right), c.end);
  }
}

TEST_F(RodezEdu, ABossTestFightsAtTheOwnLevelAndTakesNoHitDuringItsEntrance) {
  StartBossTest(-1);
  EXPECT_EQ(boss()->levelBoss, 0) << "a locked boss fights at the first level";
  EXPECT_FLOAT_EQ(boss()->hpCur, row(0).HP);
  EXPECT_EQ(boss()->txtBossName->text, "RODEZ EDU");
  EXPECT_TRUE(boss()->panelHealth->activeSelf());
  // The handler is called directly with a collider carrying the tag, so the result depends on the
  // hit rule alone and not on where things stand. The same tag does hurt the boss once the
  // entrance is over.
  boss()->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  EXPECT_FLOAT_EQ(boss()->hpCur, row(0).HP);
  EndEntrance();
  // The entrance finishes at the right anchor; the small tolerance allows for movement in steps.
  EXPECT_NEAR(boss()->transform().position().x, manager().RightPos->transform().position().x, 0.01f);
  EXPECT_EQ(manager().m_Bullet_Pool->gameObject().name(), "BossRodezEdu_Bullet_Pool");
  // Six records are ready in each pool although nothing has been fired yet.
  EXPECT_EQ(manager().m_Bullet_Pool->pool.size(), 6u);
  EXPECT_EQ(manager().m_Bullet_Impact_Pool->pool.size(), 6u);
}

TEST_F(RodezEdu, TheHitRuleHurtsItBehindItsGuardAndAnExactBlowKills) {
  StartBossTest(3);
  EndEntrance();
  HoldSkills();
  EXPECT_EQ(boss()->levelBoss, 3);
  // The mecha's own damage is the unit of the hit rule. It must be above zero, or the multiplier
  // checks below would pass with 0 = 0.
  const float dame = mecha()->dame;
  ASSERT_GT(dame, 0);
  struct Case {
    std::string tag;
    float multiplier;
  };
  for (const Case& c :
       {Case{game::ObjTag::hitBoxSkillVuzur, 6}, Case{game::ObjTag::bulletPlayer, 1}, Case{"BulletVod", 0}}) {
    SCOPED_TRACE(c.tag);
    // Read anew for each tag, because the boss keeps the damage of the earlier cases.
    const float before = boss()->hpCur;
    boss()->OnTriggerEnter2D(Attack(c.tag));
    EXPECT_FLOAT_EQ(before - boss()->hpCur, dame * c.multiplier);
  }
  EXPECT_FLOAT_EQ(boss()->imgSliderHealthBoss->fillAmount, boss()->hpCur / row(3).HP);
  // Shield up, typhoon spinning: no hit counts.
  for (bool* guard : {&boss()->isUseAnim_HydroShield, &boss()->isRunning_Anim_OceanTyphoon}) {
    // Each flag is raised by hand and lowered before the next, so either one alone has to stop the
    // hit. The attack used is the one that otherwise deals six times the damage.
    const float before = boss()->hpCur;
    *guard = true;
    boss()->OnTriggerEnter2D(Attack(game::ObjTag::hitBoxSkillVuzur));
    *guard = false;
    EXPECT_FLOAT_EQ(boss()->hpCur, before);
  }
  // Health is set to exactly one plain hit, so a multiplier of 1 brings it to 0: reaching zero
  // must kill, not only going below it.
  boss()->hpCur = dame;
  boss()->HitDame(1);
  EXPECT_TRUE(boss()->isDead);
  EXPECT_FLOAT_EQ(boss()->hpCur, 0);
  boss()->Hurt(100);
  EXPECT_FLOAT_EQ(boss()->hpCur, 0) << "a dead boss takes nothing more";
}

TEST_F(RodezEdu, ItsBossAreaFightsAtTheFixedLevelAndItsDeathReportsAHundredAndWinsOnce) {
  // A stored level of 6 is planted here so that the later check for level 0 proves the campaign
  // does not use it.
  db().userData.isUnlockBoss[kBoss] = 6;
  StartBattle();
  auto* end = world.engine().FindObjectOfType<game::CheckPointEnd>();
  ASSERT_NE(end, nullptr);
  // Calls the end point's handler with the mecha's collider, which saves walking the mecha through
  // the stage.
  end->BossComming(kBoss, mechaCollider());
  // Waits out the entrance as well, since the boss takes no hits until it is over.
  ASSERT_TRUE(world.StepUntil([&] { return boss() && boss()->isActiveAndEnabled() && !boss()->isAppear; }, 5));
  EXPECT_EQ(boss()->levelBoss, 0) << "a boss of no world fights at the first level in the campaign";
  const float expBefore = battle()->totalExpRecieve;
  int wins = 0;
  // The handler writes to wins by reference, so wins is declared first and outlives the
  // subscription, which is held to the end of the test.
  Subscription count = boss()->skeletonDead->state().onEvent.Subscribe([&](TrackEntry&, const AnimationEvent& e) {
    if (e.name == "AStang") ++wins;
  });
  // The first hit kills with one point to spare. The two after it strike a dead boss, and the
  // experience must still rise by 100 only, not once per hit.
  boss()->Hurt(boss()->hpCur + 1);
  boss()->Hurt(1000);
  boss()->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve - expBefore, 100) << "the same at every level";
  EXPECT_FALSE(battle()->isWin) << "the lethal hit alone does not win";
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 3));
  // Running on after the win gives a second win event time to show up, and goes past the moment
  // when the body is hidden.
  world.StepSeconds(2);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(boss()->gameObject().activeSelf()) << "hidden 1.867 s after the death";
}

TEST_F(RodezEdu, TheShieldTakesTheHitsLobsAndHoldsEveryOtherSkillUntilItBreaks) {
  StartBossTest(0);
  EndEntrance();
  // Started directly instead of waiting for the idle choice, so no draw or timer decides what this
  // test sees.
  boss()->UseAnim_Hydroshield();
  game::BossRodezEdu_Shield* shield = boss()->bossRodezEdu_Shield.Get();
  ASSERT_TRUE(world.StepUntil([&] { return shield->gameObject().activeSelf(); }, 2)) << "\"Buff\" shows it";
  EXPECT_FLOAT_EQ(shield->hpCur, row(0).HydroShield_HP);
  ASSERT_TRUE(world.StepUntil([&] { return ShotsOut() > 0; }, 2)) << "it lobs behind the shield";

  // Ready timers change nothing while it is up; its own stays where it was set.
  boss()->timeDelaySkill_OceanWave = boss()->timeDelaySkill_OceanTyphoon = 0;
  // Six seconds pass with the wave and typhoon timers at zero, so only the raised shield can be
  // holding them back.
  world.StepSeconds(6);
  EXPECT_FALSE(boss()->isUseAnim_OceanTyphoon);
  EXPECT_FALSE(boss()->isUseAnim_OceanWave);
  EXPECT_FLOAT_EQ(boss()->timeDelaySkill_HydroShield, boss()->timeCoolDownSkill_HydroShield);
  // Fatal on failure, because the checks below need a shield that is still standing.
  ASSERT_TRUE(boss()->isUseAnim_HydroShield);

  // An attack on the shield deals the plain damage; the breaking blow's surplus is lost.
  const float bossHealth = boss()->hpCur;
  // The same tag costs the boss itself six times the mecha's damage; the shield ignores that
  // multiplier.
  shield->OnTriggerEnter2D(Attack(game::ObjTag::hitBoxSkillVuzur));
  EXPECT_FLOAT_EQ(row(0).HydroShield_HP - shield->hpCur, mecha()->dame);
  shield->Damage(shield->hpCur + 500);
  EXPECT_FALSE(shield->gameObject().activeSelf());
  EXPECT_FALSE(boss()->isUseAnim_HydroShield);
  EXPECT_FLOAT_EQ(boss()->hpCur, bossHealth);
  // A hit on the broken shield must leave its health at 0 and not push it below.
  shield->Damage(10);
  EXPECT_FLOAT_EQ(shield->hpCur, 0);
}

TEST_F(RodezEdu, TheTyphoonPullsTheMechaInAndTicksItsDamageWhileItStays) {
  StartBossTest(0);
  EndEntrance();
  HoldSkills();
  boss()->UseAnim_Ocean_Typhoon();
  // boss()->damage is shared between attacks: starting a skill writes that skill's figure into it,
  // here the typhoon's and in the wave test the wave's.
  EXPECT_FLOAT_EQ(boss()->damage, row(0).OceanTyphoon_DPS);
  ASSERT_TRUE(world.StepUntil([&] { return boss()->isRunning_Anim_OceanTyphoon; }, 5));
  game::BossRodezEdu_Typhoon* area = boss()->bossRodezEdu_Typhoon.Get();
  EXPECT_TRUE(area->gameObject().activeSelf());
  // It jumped to the mecha; ten units off, the mecha is outside the area and pulled in.
  const Vector2 at = mecha()->transform().position();
  mecha()->transform().SetPosition({boss()->transform().position().x + 10, at.y});
  world.Step(3);
  EXPECT_TRUE(mecha()->isTyphoneShow);
  // The sign follows the boss's side of its target. A boss at 10 with its target at 20 is on the
  // left, so the velocity is -speed and draws the mecha left, toward it.
  const bool bossRight = boss()->transform().position().x > boss()->target.x;
  EXPECT_FLOAT_EQ(mecha()->velocityOfTyphoon, bossRight ? area->speed : -area->speed) << "toward the boss";
  const float hp = boss()->hpCur;
  boss()->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  EXPECT_FLOAT_EQ(boss()->hpCur, hp) << "no hit counts while it spins";

  // Read just before the mecha enters, so the three checks below count damage ticks from zero.
  const float before = health();
  area->OnTriggerEnter2D(mechaCollider());
  EXPECT_FLOAT_EQ(before - health(), row(0).OceanTyphoon_DPS) << "at once on entering";
  // Slightly over a second, so the tick due at one second has surely happened and the one at two
  // seconds has not: the total is two ticks.
  world.StepSeconds(1.05f);
  EXPECT_FLOAT_EQ(before - health(), 2 * row(0).OceanTyphoon_DPS) << "and every second inside";
  area->OnTriggerExit2D(mechaCollider());
  // Another such wait after leaving adds nothing, so the exit has to stop the ticking.
  world.StepSeconds(1.05f);
  EXPECT_FLOAT_EQ(before - health(), 2 * row(0).OceanTyphoon_DPS);

  // Two flags cover different spans: isRunning_Anim_OceanTyphoon the spin alone,
  // isUseAnim_OceanTyphoon the whole skill including the stun after it.
  ASSERT_TRUE(world.StepUntil([&] { return !boss()->isRunning_Anim_OceanTyphoon; }, 8));
  EXPECT_TRUE(boss()->isUseAnim_OceanTyphoon) << "the stun follows";
  EXPECT_FALSE(area->gameObject().activeSelf());
  // The mecha's flag is given two steps to clear after the spin has ended.
  world.Step(2);
  EXPECT_FALSE(mecha()->isTyphoneShow) << "the pull ends with the spin";
  ASSERT_TRUE(world.StepUntil([&] { return !boss()->isUseAnim_OceanTyphoon; }, 4));
}

TEST_F(RodezEdu, TheWaveSurgesFourTimesHurtsOnContactAndFiresFromTheAir) {
  StartBossTest(0);
  EndEntrance();
  HoldSkills();
  boss()->UseAnim_Ocean_Wave();
  EXPECT_FLOAT_EQ(boss()->damage, row(0).OceanWaveDamage);
  GameObject* box = boss()->waveBox.Get();
  // The wave box is active only while the boss surfs, so its appearance marks the first surge.
  ASSERT_TRUE(world.StepUntil([&] { return box->activeSelf(); }, 5)) << "the first surf";
  const float before = health();
  // Contact is made by hand, and health is read immediately before and after, so nothing else can
  // add to the difference.
  box->GetComponent<game::BossRodezEdu_Wave>()->OnTriggerEnter2D(mechaCollider());
  EXPECT_FLOAT_EQ(before - health(), row(0).OceanWaveDamage);
  ASSERT_TRUE(world.StepUntil([&] { return ShotsOut() > 0; }, 8)) << "shots from the air";
  // The limit is wide because four surges with their pauses have to fit in it.
  ASSERT_TRUE(world.StepUntil([&] { return !boss()->isUseAnim_OceanWave; }, 40));
  // The counter keeps its final value once the skill has ended, so it can be read here.
  EXPECT_EQ(boss()->numWave_Cur, 4);
}

TEST_F(RodezEdu, AJumpEndsInAVolleyOfThreeAimedShots) {
  StartBossTest(0);
  EndEntrance();
  // HoldSkills() would not do here, as it also blocks the jump. With only the timers out of reach,
  // the idle choice has nothing left but Jump.
  boss()->timeDelaySkill_HydroShield = boss()->timeDelaySkill_OceanWave = boss()->timeDelaySkill_OceanTyphoon =
      1e9f;
  int shots = 0;
  // Shots are counted by their sound, because ShotsOut() sees only those still in flight and would
  // miss one that has already gone back.
  Subscription count = AudioSource::played.Subscribe([&](const AudioSource&, const AudioClip& clip) {
    if (clip == boss()->ac_Shoot) ++shots;
  });
  ASSERT_TRUE(world.StepUntil([&] { return boss()->isUseAnim_Jump; }, 3));
  ASSERT_TRUE(world.StepUntil([&] { return boss()->isUseAnim_NormalAttack; }, 5));
  // Taken as the volley starts, when the boss has landed; the jump must have ended between the two
  // anchors.
  const float x = boss()->transform().position().x;
  EXPECT_GE(x, manager().leftPos->transform().position().x - 0.01f);
  EXPECT_LE(x, manager().RightPos->transform().position().x + 0.01f);
  ASSERT_TRUE(world.StepUntil([&] { return !boss()->isUseAnim_NormalAttack; }, 4));
  EXPECT_EQ(shots, 3);
  EXPECT_FALSE(boss()->isJump);
}

TEST_F(RodezEdu, AShotHurtsTheMechaWithAnImpactAndGoesBackAtTheGroundWithout) {
  StartBossTest(0);
  EndEntrance();
  HoldSkills();
  auto* pool = manager().m_Bullet_Pool;
  // The 33 given to Pop() is a damage of the test's own, unlike a table value, so finding it in
  // the controller proves it was passed along.
  auto* shot = pool->Pop({{-40, 40}, 33});
  auto* controller = shot->bossRodezEdu_Bullet_Controller.Get();
  EXPECT_FLOAT_EQ(controller->damage, 33);
  const float before = health();
  controller->OnTriggerEnter2D(mechaCollider());
  EXPECT_FLOAT_EQ(before - health(), 33);
  EXPECT_TRUE(shot->inPool);
  EXPECT_EQ(ImpactsOut(), 1);
  // Long enough for the impact to finish. It also clears the count, so the ground case below
  // starts from no impacts.
  world.StepSeconds(0.6f);
  EXPECT_EQ(ImpactsOut(), 0) << "the impact plays once and goes back";

  // Popped anew, and its controller is read from the new record, since the pool decides which
  // record it hands out.
  shot = pool->Pop({{-40, 40}, 33});
  GameObject& ground = world.engine().CreateGameObject("Ground");
  // The object gets the ground layer and no tag, whereas the attack with the tag \"Other\" stands
  // for something that is neither mecha nor ground.
  ground.SetLayer(Layers::kGround);
  auto& floor = ground.AddComponent<BoxCollider2D>();
  shot->bossRodezEdu_Bullet_Controller->OnTriggerEnter2D(Attack("Other"));
  EXPECT_FALSE(shot->inPool) << "anything else is ignored";
  shot->bossRodezEdu_Bullet_Controller->OnTriggerEnter2D(floor);
  EXPECT_TRUE(shot->inPool);
  EXPECT_EQ(ImpactsOut(), 0);
}

TEST_F(RodezEdu, TheLobFollowsTheFacingAndThePhysicsGravity) {
  StartBossTest(0);
  // Target and start are at the same height and 7 apart, with the target on the left, so a launch
  // to the right can only come from the facing flag.
  const Vector2 from{10, 5}, to{3, 5};
  const Vector2 right = BossRodezEduController::LaunchVelocity(to, from, 45, true);
  const Vector2 left = BossRodezEduController::LaunchVelocity(to, from, 45, false);
  // d = 7, level: v = sqrt(49 g / (-7)) = sqrt(7 |g|).
  const float g = std::fabs(Physics2D::gravity().y);
  EXPECT_NEAR(right.x, std::sqrt(7 * g), 1e-3f) << "launched to the right although the target lies left";
  EXPECT_NEAR(left.x, -right.x, 1e-4f);
  EXPECT_NEAR(right.y, right.x, 1e-3f);
  // Gravity is a static setting that outlives the test, so it is saved here and put back below.
  // The check in between is an EXPECT, which does not leave the test early and skip that.
  const Vector2 gravity = Physics2D::gravity();
  // The speed grows with the square root of gravity, so four times the pull must double it.
  Physics2D::SetGravity({0, -4 * g});
  EXPECT_NEAR(BossRodezEduController::LaunchVelocity(to, from, 45, true).x, 2 * std::sqrt(7 * g), 1e-3f);
  Physics2D::SetGravity(gravity);
  // No arc at this angle reaches a point this high: the lob drops instead of flying off as NaN.
  const Vector2 none = BossRodezEduController::LaunchVelocity({3, 40}, from, 45, true);
  // The target is 7 across and 35 up. Even a straight line at 45 degrees rises only 7 over that
  // distance, so the formula has no real root and the result must be zero.
  EXPECT_FLOAT_EQ(none.x, 0);
  EXPECT_FLOAT_EQ(none.y, 0);
}

}  // namespace
