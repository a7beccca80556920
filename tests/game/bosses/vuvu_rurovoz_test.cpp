/*
 * Plays one boss's fight in the battle scene and checks its choices, attacks, damage and death.
 * StartBossTest() or the campaign's end point brings the boss in; OnlyReady() and NothingReady()
 * then rewrite its timers so that a test sees one skill or none. From there the tests step the
 * world, watch the boss's flags and measure the mecha's loss of health against row(), the level's
 * table entry. Bombs, fires and pillars are found through their pools, where a record with inPool
 * false is one that is out in the arena.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/fire_bringer/BossFireBirnger_Bomb_Controller.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozController.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozManager.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Bomb_Pool.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Destruction_Pool.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Fire_Pool.hpp"
#include "game/bosses/fire_bringer/BoxSkillBoss_Controller.hpp"
#include "game/bosses/fire_bringer/FireBringerArena.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/bosses/BossWorld.hpp"

using game::BossVuvuRurovozController;
using Choice = BossVuvuRurovozController::Choice;

namespace {

// A time no test can run through, used for timers and cooldowns alike.
constexpr float kNever = 1e9f;

// Vuvu Rurovoz's fight in the real battle scene, with the shipped boss table and one Vuzur.
class VuvuRurovoz : public boss_fixture::BossWorld {
 protected:
  void StartBossTest(int storedLevel) {
    // These are set before Build() so that the scene starts in boss test mode with this boss and
    // level.
    game::Master::typeMap = game::GameManagers::kModeBossTest;
    game::Master::typeBoss = 2;
    db().userData.isUnlockBoss[2] = storedLevel;
    Build();
    ASSERT_TRUE(world.StepUntil([&] { return mecha() && boss() && boss()->isActiveAndEnabled(); }, 5));
    world.Step(3);
  }

  // Null until the manager has registered, so waiting conditions can call it from the first step.
  BossVuvuRurovozController* boss() {
    game::BossVuvuRurovozManager* manager = game::BossVuvuRurovozManager::THIS.Get();
    return manager ? manager->bossVuvuRurovoz.Get() : nullptr;
  }
  // A direct index from 0; the locked boss, stored as -1, is compared with row(0).
  const game::BossVuvuRurovozLevel& row(int level) {
    return game::BossRules::DataOf<game::BossVuvuRurovoz>(2)->list_Level[static_cast<std::size_t>(level)];
  }
  float mechaHealth() { return battle()->healtInTestGame[0]; }

  // Only the named skill is ready, and none comes back.
  void OnlyReady(float& timer) {
    BossVuvuRurovozController& b = *boss();
    // The argument is a reference to one of these same fields, so the order matters: all are
    // pushed out of reach first and the named one is zeroed last. The long cooldowns keep a used
    // skill from coming back.
    b.timeDelaySkill_Flame_Bomb = b.timeDelaySkill_Flame_Buster = b.timeDelaySkill_Falme_Destruction = kNever;
    b.timeCoolDownSkill_Flame_Bomb = b.timeCoolDownSkill_Flame_Buster =
        b.timeCoolDownSkill_Flame_Destruction = kNever;
    timer = 0;
  }
  void NothingReady() {
    // A local takes the place of the named timer, so the zero written at the end touches nothing
    // on the boss.
    float unused = 0;
    OnlyReady(unused);
  }
  // The mecha stands still at x on the floor.
  void PlaceMecha(float x) {
    mecha()->transform().SetPosition({x, 4.05f});
    // One step lets the world take in the new position before the test goes on.
    world.Step();
  }

  // Counts the records out of the pool right now. A pool not registered yet gives 0, so this can
  // be polled before the first use.
  template <typename Pool>
  static int Shown(const char* templateName) {
    int shown = 0;
    if (auto* pool = Pool::Registered(templateName))
      for (const auto& record : pool->pool) shown += record->inPool ? 0 : 1;
    return shown;
  }
};

TEST(VuvuRurovozChoice, TheSkillTableDecidesByReadinessDistanceAndDraw) {
  // The flags say whether destruction (d), bomb (b) and buster (u) are ready, far whether the
  // mecha is at a distance, and r is the random draw.
  struct Case {
    bool d, b, u, far;
    int r;
    Choice choice;
  };
  // With all ready and far, draws to 33 give the buster, 34 to 66 the bomb and 67 up the
  // destruction. Two choices split at 50. Near, the bomb drops out: destruction with bomb then
  // gives destruction even at draw 0. Destruction with buster alone also gives destruction at 0.
  const std::vector<Case> cases{
      {true, false, true, true, 0, Choice::Destruction},
      {true, true, false, true, 50, Choice::Bomb},
      {true, true, false, true, 51, Choice::Destruction},
      {true, true, false, false, 0, Choice::Destruction},
      {true, true, true, true, 66, Choice::Bomb},  // all ready and far: 66 bombs, 67 pillars, 33 flames
      {true, true, true, true, 67, Choice::Destruction},
      {true, true, true, true, 34, Choice::Bomb},
      {true, true, true, true, 33, Choice::BusterOrRun},
      {true, true, true, false, 51, Choice::Destruction},
      {true, true, true, false, 50, Choice::BusterOrRun},
      {false, true, true, true, 50, Choice::Bomb},
      {false, true, true, true, 51, Choice::Buster},
      {false, true, true, false, 0, Choice::Buster},
      {false, true, false, true, 99, Choice::Bomb},
      {false, true, false, false, 0, Choice::MeleeOrRun},  // a near mecha is not bombed
      {false, false, true, true, 0, Choice::BusterOrRun},
      {false, false, false, true, 0, Choice::MeleeOrRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << c.b << c.u << c.far << " r " << c.r);
    EXPECT_EQ(BossVuvuRurovozController::Choose(c.d, c.b, c.u, c.far, c.r), c.choice);
  }
}

TEST_F(VuvuRurovoz, ABossTestOfTheLockedBossFightsAtTheFirstLevel) {
  StartBossTest(-1);
  ASSERT_NE(boss(), nullptr);
  EXPECT_TRUE(battle()->objBoss[2]->activeInHierarchy());
  EXPECT_EQ(boss()->level, 0);
  EXPECT_FLOAT_EQ(boss()->hpRoot, row(0).hp);
  EXPECT_FLOAT_EQ(boss()->hpCur, row(0).hp);
  EXPECT_EQ(boss()->txtBossName->text, "Vuvu Rurovoz");
  EXPECT_TRUE(boss()->panelHealth->activeSelf());
  auto* bombs = game::BossVuvuRurovoz_Bomb_Pool::Registered(game::FireBringerArena::kBombTemplate);
  ASSERT_NE(bombs, nullptr);
  EXPECT_EQ(bombs->gameObject().name(), "BossVuvuRurovoz_Bomb_Pool");
  // Two bombs and three fire patches are made ahead, before any skill has been used.
  EXPECT_EQ(bombs->pool.size(), 2u);
  EXPECT_EQ(game::BossVuvuRurovoz_Fire_Pool::Registered(game::FireBringerArena::kFireTemplate)->pool.size(),
            3u);
}

TEST_F(VuvuRurovoz, ItRunsAtAFarMechaAndStrikesThreeBlowsInReach) {
  StartBossTest(4);
  NothingReady();
  const float start = boss()->transform().position().x;
  world.StepSeconds(1);
  // At about 4 units a second, a demand for more than 2 leaves room for the start of the run.
  // Smaller x means it moved left, which the facing check below confirms.
  EXPECT_LT(boss()->transform().position().x, start - 2) << "about 4 units a second";
  EXPECT_EQ(boss()->animCur, boss()->animRun);
  EXPECT_FALSE(boss()->isFacingRight);

  // Two units to the left is within striking reach, so the run should turn into the attack.
  PlaceMecha(boss()->transform().position().x - 2);
  ASSERT_TRUE(world.StepUntil([&] { return boss()->isUseAnim_NormalAttack; }, 2));
  // Read once the attack has begun but before its blows land, so the difference covers the three
  // of them.
  const float before = mechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return !boss()->isUseAnim_NormalAttack; }, 4));
  EXPECT_NEAR(before - mechaHealth(), 3 * row(4).meleeAttackDamage, 0.1f) << "each blow strikes once";
}

TEST_F(VuvuRurovoz, TheHitRuleHurtsItUntilItDiesThenNothing) {
  StartBossTest(0);
  NothingReady();
  // The unit of the hit rule. If it were zero, the multiplier checks would pass without proving
  // anything.
  const float dame = mecha()->dame;
  ASSERT_GT(dame, 0);
  struct Case {
    std::string tag;
    float multiplier;
  };
  for (const Case& c :
       {Case{game::ObjTag::hitBoxSkillVuzur, 6}, Case{game::ObjTag::bulletPlayer, 1}, Case{"BulletVod", 0}}) {
    SCOPED_TRACE(c.tag);
    // Read again for each tag because damage from the earlier cases stays. The last tag has
    // multiplier 0 and must change nothing.
    const float before = boss()->hpCur;
    boss()->OnTriggerEnter2D(Attack(c.tag));
    EXPECT_FLOAT_EQ(before - boss()->hpCur, dame * c.multiplier);
  }
  EXPECT_FLOAT_EQ(boss()->imgSliderHealthBoss->fillAmount, boss()->hpCur / boss()->hpRoot);
  boss()->Hurt(boss()->hpCur);  // an equal hit kills
  EXPECT_TRUE(boss()->isDead);
  EXPECT_FLOAT_EQ(boss()->hpCur, 0);
  boss()->OnTriggerEnter2D(Attack(game::ObjTag::hitBoxSkillVuzur));
  EXPECT_FLOAT_EQ(boss()->hpCur, 0);
}

TEST_F(VuvuRurovoz, TheCampaignBossFightsAtLevelThreeAndItsDeathWinsOnce) {
  // World and campaign level are set before the battle starts; together they lead to boss level 3,
  // which is checked below.
  game::Master::IndexCampaignWorld = 2;
  game::Master::intLevelEditCampaign = 26;
  StartBattle();
  auto* end = world.engine().FindObjectOfType<game::CheckPointEnd>();
  ASSERT_NE(end, nullptr);
  // Passes the mecha's collider to the end point by hand, so the mecha need not cross the stage.
  end->BossComming(2, *mecha()->GetComponent<BoxCollider2D>());
  world.StepSeconds(1);
  ASSERT_NE(boss(), nullptr);
  ASSERT_TRUE(boss()->isActiveAndEnabled());
  EXPECT_EQ(boss()->level, 3);
  EXPECT_FLOAT_EQ(boss()->hpRoot, row(3).hp);

  int wins = 0;
  Subscription count =
      boss()->skeletonDead->state().onEvent.Subscribe([&](TrackEntry&, const AnimationEvent& e) {
        if (e.name == "AStang") ++wins;
      });
  const float expBefore = battle()->totalExpRecieve;
  // The first hit kills; the second strikes a dead boss and must not pay the reward again, so the
  // gain is 120 and not 240.
  boss()->Hurt(boss()->hpCur + 1);
  boss()->Hurt(1000);
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve - expBefore, 120) << "level 3: 3 x 30 + 30";
  EXPECT_FALSE(battle()->isWin) << "the lethal hit alone does not win";
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 4));
  // Leaves time for a second win event to appear, and for the body to be hidden.
  world.StepSeconds(3);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(boss()->gameObject().activeSelf()) << "the body is hidden 1.7 s after the lethal hit";
}

TEST_F(VuvuRurovoz, ABombArcsToTheMechaExplodesOnTheFloorAndLeavesABurningPatch) {
  StartBossTest(1);
  OnlyReady(boss()->timeDelaySkill_Flame_Bomb);
  // Noted before the throw, because the mecha is moved away as soon as the throw begins; the bomb
  // must still land near this x.
  const float aimX = mecha()->transform().position().x;
  ASSERT_TRUE(world.StepUntil([&] { return boss()->isUseAnimFlameBomb; }, 1));
  // Behind the boss, out of the bomb's way, so that its landing is seen alone.
  PlaceMecha(37);
  auto* bombs = game::BossVuvuRurovoz_Bomb_Pool::Registered(game::FireBringerArena::kBombTemplate);
  ASSERT_TRUE(world.StepUntil(
      [&] { return Shown<game::BossVuvuRurovoz_Bomb_Pool>(game::FireBringerArena::kBombTemplate) == 1; }, 2));
  game::BossFireBirnger_Bomb_Controller* bomb = nullptr;
  // Just one bomb is out, as the wait above made sure, so the record not in the pool is the one
  // thrown.
  for (const auto& record : bombs->pool)
    if (!record->inPool) bomb = record->bossFireBirnger_Bomb_Controller();
  ASSERT_NE(bomb, nullptr);
  EXPECT_FLOAT_EQ(bomb->damage(), row(1).flameBombImpactDamageDPS);
  // isBomb turns true at the explosion, which ends the flight.
  ASSERT_TRUE(world.StepUntil([&] { return bomb->isBomb; }, 5));
  const float floorY = game::BossVuvuRurovozManager::THIS->posDefault->transform().position().y;
  // The height must equal the floor's exactly, not merely be near it, whereas the landing x below
  // has a tolerance of 2.
  EXPECT_FLOAT_EQ(bomb->transform().position().y, floorY);
  EXPECT_NEAR(bomb->transform().position().x, aimX, 2) << "the lob lands where the mecha stood";
  ASSERT_TRUE(world.StepUntil(
      [&] { return Shown<game::BossVuvuRurovoz_Fire_Pool>(game::FireBringerArena::kFireTemplate) == 1; }, 2));
  // A short wait after the patch appears; by then the spent bomb must be back in its pool.
  world.StepSeconds(0.1f);
  EXPECT_EQ(Shown<game::BossVuvuRurovoz_Bomb_Pool>(game::FireBringerArena::kBombTemplate), 0);

  // A mecha in the fire takes the bomb's damage at once, then each second, until it goes out.
  auto* fires = game::BossVuvuRurovoz_Fire_Pool::Registered(game::FireBringerArena::kFireTemplate);
  game::BossVuvuRurovoz_Fire_Object* fire = nullptr;
  for (const auto& record : fires->pool)
    if (!record->inPool) fire = record.get();
  ASSERT_NE(fire, nullptr);
  EXPECT_FLOAT_EQ(fire->damage, row(1).flameBombImpactDamageDPS);
  const float before = mechaHealth();
  // Set just above the patch so that the real overlap starts the burning; no handler is called by
  // hand here.
  mecha()->transform().SetPosition(fire->transform->position() + Vector2{0, 0.05f});
  // Ticks fall at 0, 1 and 2 seconds, so 2.05 seconds hold three of them. The extra 0.05 keeps the
  // last tick clear of the edge.
  world.StepSeconds(2.05f);
  EXPECT_NEAR(before - mechaHealth(), 3 * fire->damage, 0.1f);
  ASSERT_TRUE(world.StepUntil([&] { return fire->inPool; }, 3));
}

TEST_F(VuvuRurovoz, AThrownBombWaitsOutItsCooldown) {
  StartBossTest(1);
  // Must come before the two lines below, since it also sets the bomb's cooldown out of reach;
  // they then bring back the bomb alone.
  NothingReady();
  const float cooldown = 6;
  boss()->timeCoolDownSkill_Flame_Bomb = cooldown;
  boss()->timeDelaySkill_Flame_Bomb = 0;
  // Wherever the mecha stands it counts as far, so the bomb is its choice whenever it is ready.
  boss()->distance_Raycast_SkillFlameBomb = 0;
  std::vector<float> throws;  // when each throw began
  bool throwing = false;
  float now = 0;
  auto Watch = [&](float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      world.Step();
      now += 1.0f / 60;
      // Notes only the step where the flag turns true. The flag stays up for the whole throw, so
      // without the memory in throwing one throw would be counted many times.
      if (boss()->isUseAnimFlameBomb && !throwing) throws.push_back(now);
      throwing = boss()->isUseAnimFlameBomb;
    }
  };
  // Five seconds is less than the cooldown of six, so a second throw here would be too early.
  Watch(cooldown - 1);
  EXPECT_EQ(throws.size(), 1u) << "one bomb, then its cooldown";
  // Used again each time the cooldown is over, and every use restarts it.
  Watch(3 * cooldown);
  // By now 23 seconds have passed. Even with gaps close to the longest allowed, 6 + 3 = 9 seconds,
  // throws starting near 0, 9 and 18 make three.
  ASSERT_GE(throws.size(), 3u) << "the bomb comes back after each cooldown";
  for (std::size_t i = 1; i < throws.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "throw " << i + 1);
    // The gap runs from start to start, so it holds the cooldown plus the time the boss needs to
    // get round to the next throw.
    EXPECT_GE(throws[i] - throws[i - 1], cooldown);
    EXPECT_LT(throws[i] - throws[i - 1], cooldown + 3) << "ready, it throws again soon";
  }
}

TEST_F(VuvuRurovoz, TheDestructionRaisesThreePillarsAtTheMechaTheLastOneLarger) {
  StartBossTest(2);
  OnlyReady(boss()->timeDelaySkill_Falme_Destruction);
  // The mecha's x as the skill becomes ready; the mecha does not move, so the three pillars share
  // it.
  const float x = mecha()->transform().position().x;
  ASSERT_TRUE(world.StepUntil([&] { return boss()->countDestruction == 3; }, 3));
  auto* pillars =
      game::BossVuvuRurovoz_Destruction_Pool::Registered(game::FireBringerArena::kDestructionTemplate);
  ASSERT_NE(pillars, nullptr);
  std::vector<Vector2> scales;
  for (const auto& record : pillars->pool) {
    // Skips idle records, so scales holds only standing pillars, in pool order with the larger one
    // last.
    if (record->inPool) continue;
    EXPECT_NEAR(record->transform->position().x, x, 0.01f);
    EXPECT_FLOAT_EQ(record->damage, row(2).FlameDestructionDamage);
    scales.push_back(record->transform->localScale());
  }
  ASSERT_EQ(scales.size(), 3u) << "all three stand at once";
  EXPECT_FLOAT_EQ(scales[0].x, 2);
  EXPECT_FLOAT_EQ(scales[1].x, 2);
  EXPECT_FLOAT_EQ(scales[2].x, 3);
  ASSERT_TRUE(world.StepUntil([&] { return !boss()->isUseAnimFlameDestruction; }, 3));
  EXPECT_GT(boss()->timeDelaySkill_Falme_Destruction, 0) << "back on its cooldown";
}

TEST_F(VuvuRurovoz, TheFlameBoxBurnsATenthOfTheBusterEveryFifthOfASecond) {
  StartBossTest(3);
  NothingReady();
  // A box of its own, out of the boss's switching.
  auto* box = &world.engine().CreateGameObject("Flame").AddComponent<game::BoxSkillBoss_Controller>();
  // The box works out its damage from this boss's level, so it needs the link before the mecha
  // enters.
  box->bossVuvuRurovozController = boss();
  const float before = mechaHealth();
  box->OnTriggerEnter2D(*mecha()->GetComponent<BoxCollider2D>());
  // Stops just short of a second: ticks at 0, 0.2, 0.4, 0.6 and 0.8 make five, each a tenth of the
  // buster's figure. A full second could let in a sixth.
  world.StepSeconds(0.99f);
  EXPECT_NEAR(before - mechaHealth(), 5 * row(3).flameBusterDPS / 10, 0.05f) << "half of it each second";
  box->OnTriggerExit2D(*mecha()->GetComponent<BoxCollider2D>());
  // Read after the exit, so any later change would mean that the box is still burning.
  const float left = mechaHealth();
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(mechaHealth(), left);
}

TEST_F(VuvuRurovoz, TheBusterFlamesInBurstsAndABudgetOfNothingEndsItAtOnce) {
  StartBossTest(0);
  OnlyReady(boss()->timeDelaySkill_Flame_Buster);
  // A using time of 0 leaves nothing to spend, so the skill has to end without getting stuck in
  // its flag.
  boss()->time_Using_Skill_FlameBuster = 0;
  PlaceMecha(boss()->transform().position().x - 5);
  world.Step(2);
  EXPECT_FALSE(boss()->isUseAnimFlameBuster);
  // The timer was set to 0 above, so a positive value shows it was restarted even though no flame
  // came out.
  EXPECT_GT(boss()->timeDelaySkill_Flame_Buster, 0) << "the skill was used";

  // The second half gives a real budget and readies the skill again by zeroing its timer. The two
  // bursts then take 2 x 3.5 = 7 seconds, within the limit of the final wait.
  boss()->time_Using_Skill_FlameBuster = 3;
  boss()->timeLoop_Using_Skill_FlameBuster = 1;
  boss()->timeDelaySkill_Flame_Buster = 0;
  ASSERT_TRUE(world.StepUntil([&] { return boss()->isUseAnimFlameBuster; }, 1));
  EXPECT_EQ(boss()->animCur, boss()->animFlameBuster_ready);
  // The wind-up lasts one second, so at 1.1 the first flame has just started.
  world.StepSeconds(1.1f);
  EXPECT_TRUE(boss()->boxSkillBoss->activeSelf()) << "the flame is out after the wind-up";
  // Two bursts: each wind-up, flame, end and pause, 1 + 1 + 0.5 + 1 seconds.
  ASSERT_TRUE(world.StepUntil([&] { return !boss()->isUseAnimFlameBuster; }, 8));
  EXPECT_FALSE(boss()->boxSkillBoss->activeSelf());
}

}  // namespace
