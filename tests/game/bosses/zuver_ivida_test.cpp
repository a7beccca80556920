/*
 * Plays a boss fight on a stepped battle world and checks the room's setup, the queen's stats, her
 * floor strikes, acid, eggs and crush, and her death. Most tests call StartBossTest, which writes
 * the static mode and boss settings before building the scene. They then push unwanted skill
 * delays out of reach and wait on the queen's own flags instead of fixed times. Room, pools and
 * queen are reached through the room's static instance. Damage is measured as mecha health before
 * and after, so the earlier reading has to be taken before the blow can land.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/swarm_queen/AcidPondController.hpp"
#include "game/bosses/swarm_queen/AcidPools.hpp"
#include "game/bosses/swarm_queen/SpiderBabyController.hpp"
#include "game/bosses/swarm_queen/SpiderEggController.hpp"
#include "game/bosses/swarm_queen/SpiderEgg_IdleController.hpp"
#include "game/bosses/swarm_queen/SpiderPools.hpp"
#include "game/bosses/swarm_queen/ZuverividaController.hpp"
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"
#include "game/bosses/swarm_queen/Zuverivida_Collider.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/bosses/BossWorld.hpp"

using game::ZuverividaController;
using game::ZuverividaRoomController;

namespace {

// Far longer than any wait here. Neighbouring floats at 1e9 are 64 apart, so taking a frame's time
// off this value leaves it unchanged.
constexpr float kNever = 1e9f;

// Zuver Ivida's fight in the real battle scene, with the shipped boss table and one Vuzur.
class ZuverIvida : public boss_fixture::BossWorld {
 protected:
  // Gravity is a global setting, so it is put back here to keep one test's change out of the next.
  void TearDown() override {
    Physics2D::SetGravity({0, -9.81f});
    LevelWorld::TearDown();
  }

  // The settings are written first because the build starts from them. A failed ASSERT leaves only
  // this helper and the calling test carries on, so a caller that needs the queen has to check for
  // her itself.
  void StartBossTest(int storedLevel) {
    game::Master::typeMap = game::GameManagers::kModeBossTest;
    game::Master::typeBoss = 3;
    db().userData.isUnlockBoss[3] = storedLevel;
    Build();
    ASSERT_TRUE(world.StepUntil([&] { return mecha() && room() && queen(); }, 5));
    world.Step(3);
  }

  ZuverividaRoomController* room() { return ZuverividaRoomController::instance.Get(); }
  // Gives null while there is no room, which lets StartBossTest poll it from the first step on.
  ZuverividaController* queen() { return room() ? room()->zuverividaController.Get() : nullptr; }
  const game::Zuverivida& data() { return *game::BossRules::DataOf<game::Zuverivida>(3); }
  float mechaHealth() { return battle()->healtInTestGame[0]; }
  // Floats just below a million are 0.0625 apart, so a difference of two health readings can miss
  // the exact damage by about that much.
  static constexpr float kHealthGrain = 0.1f;  // the mecha's million health points are floats
  float x() { return queen()->transform().position().x; }
  float mechaX() { return mecha()->transform().position().x; }

  // Only the named skill comes up.
  void OnlyStrikes() {
    // The delay blocks the first use and the cooldown blocks later ones. A test that sets one
    // delay back to 0 therefore gets that skill exactly once, because the delay is refilled from
    // the cooldown after use.
    queen()->timeDelay_Skill_AcidSpray = queen()->timeCoolDown_Skill_AcidSpray = kNever;
    queen()->timeDelay_Skill_SpiderEggs = queen()->timeCoolDown_Skill_SpiderEggs = kNever;
  }

  template <typename Pool>
  int Shown(Pool* pool) {
    // Counts records that are out of the pool; a null pool counts as none.
    int shown = 0;
    if (pool)
      for (const auto& record : pool->pool) shown += record->inPool ? 0 : 1;
    return shown;
  }
  template <typename Pool, typename F>
  void ForShown(Pool* pool, F&& f) {
    if (pool)
      for (const auto& record : pool->pool)
        if (!record->inPool) f(*record);
  }
};

TEST_F(ZuverIvida, ABossTestShowsTheRoomAtTheOwnLevelWithItsPools) {
  // A stored level of -1 fights at level 0, while 6 is used as it stands. The second pass builds
  // the scene again within the same test.
  for (const auto& [stored, level] : {std::pair{-1, 0}, std::pair{6, 6}}) {
    SCOPED_TRACE(stored);
    StartBossTest(stored);
    // Stops the test here if the helper gave up, before the queen is dereferenced below.
    ASSERT_NE(queen(), nullptr);
    EXPECT_TRUE(battle()->objBoss[3]->activeInHierarchy());
    EXPECT_EQ(room()->level, level);
    EXPECT_FLOAT_EQ(queen()->hpCur, data().listHPs[static_cast<std::size_t>(level)]);
    EXPECT_FLOAT_EQ(queen()->damage_Skill_Normal, data().listDamage_Skill_Normal[static_cast<std::size_t>(level)]);
    EXPECT_EQ(room()->txtBossName->text, "ZUVER IVIDA");
    EXPECT_TRUE(room()->panelHealth->activeSelf());
    EXPECT_EQ(room()->listPos_Eggs.size(), 5u) << "the first laying's spots come from the room's start";
  }
  // Read after the loop, so these sizes belong to the second build. Five eggs and five babies
  // match the five laying spots.
  EXPECT_EQ(room()->m_SpiderEgg_Pool->pool.size(), 5u);
  EXPECT_EQ(room()->m_spiderBaby_Pool->pool.size(), 5u);
  EXPECT_EQ(room()->m_AcidSpray_Pool->pool.size(), 8u);
  EXPECT_EQ(room()->m_AcidPond_Pool->pool.size(), 8u);
  EXPECT_EQ(room()->m_AcidPond_Pool->gameObject().name(), "Zuverivida_AcidPond_Pool");
}

TEST_F(ZuverIvida, EggSpotsLieOnTheFloorSideAwayFromTheCeilingSpot) {
  StartBossTest(0);
  const float leftX = room()->pos_Down_Left->transform().position().x;
  const float rightX = room()->pos_Down_Right->transform().position().x;
  const float midX = (leftX + rightX) / 2;
  // Each call chooses a new ceiling spot and new egg spots together, so repeating it gives both
  // sides a chance to come up.
  for (int i = 0; i < 30; ++i) {
    room()->GetListPosEgg();
    const auto& spots = room()->listPos_Eggs;
    ASSERT_EQ(spots.size(), 5u);
    const bool spotOnLeft = room()->pos_Up_Custume.x < midX;
    EXPECT_EQ(room()->isRight, !spotOnLeft);
    for (std::size_t k = 1; k < spots.size(); ++k) {
      const float step = spots[k].x - spots[k - 1].x;
      // With the ceiling spot on the left, the eggs run rightwards 2 to 4 units apart; otherwise
      // they run leftwards 3 to 5 apart. The extra 0.001 absorbs float rounding.
      if (room()->isRight) {
        EXPECT_NEAR(step, 3, 1.001f);
      } else {
        EXPECT_NEAR(step, -4, 1.001f);
      }
    }
    for (const Vector2 spot : spots) {
      EXPECT_GT(spot.x, leftX);
      EXPECT_LT(spot.x, rightX);
      EXPECT_FLOAT_EQ(spot.y, room()->pos_Down_Right->transform().position().y);
    }
  }
}

TEST_F(ZuverIvida, TheHitRuleHurtsHerAndAnEqualHitLeavesHerAtZero) {
  StartBossTest(0);
  const float dame = mecha()->dame;
  ASSERT_GT(dame, 0);
  struct Case {
    std::string tag;
    float multiplier;
  };
  // The multiplier applies to the mecha's damage: the skill's hit box takes 6 times it, the plain
  // bullet once, and the last tag nothing.
  for (const Case& c :
       {Case{game::ObjTag::hitBoxSkillVuzur, 6}, Case{game::ObjTag::bulletPlayer, 1}, Case{"BulletVod", 0}}) {
    SCOPED_TRACE(c.tag);
    const float before = queen()->hpCur;
    // Called directly, so the result does not depend on a physics step bringing two colliders
    // together.
    queen()->OnTriggerEnter2D(Attack(c.tag));
    EXPECT_FLOAT_EQ(before - queen()->hpCur, dame * c.multiplier);
    EXPECT_FLOAT_EQ(room()->imgSliderHealthBoss->fillAmount, queen()->hpCur / queen()->hpRoot);
  }
  // Hurt takes a multiplier, so Hurt(1) removes exactly the health set here. The first call ends
  // at 0 with her still alive, and the second, starting from 0, kills her.
  queen()->hpCur = dame;
  queen()->Hurt(1);
  EXPECT_FALSE(queen()->isDie);
  EXPECT_FLOAT_EQ(queen()->hpCur, 0);
  queen()->Hurt(1);
  EXPECT_TRUE(queen()->isDie);
}

TEST_F(ZuverIvida, ItsCampaignDeathReportsOnceAndWinsAtItsDeathEffect) {
  game::Master::IndexCampaignWorld = 3;
  game::Master::intLevelEditCampaign = 8;
  StartBattle();
  auto* end = world.engine().FindObjectOfType<game::CheckPointEnd>();
  ASSERT_NE(end, nullptr);
  // Hands the mecha's collider to the checkpoint to bring the boss in, and the second stepped
  // after it gives the room time to open.
  end->BossComming(3, *mecha()->GetComponent<BoxCollider2D>());
  world.StepSeconds(1);
  ASSERT_NE(queen(), nullptr);
  EXPECT_EQ(room()->level, 4) << "world 3's boss fights at the fixed level";

  const float expBefore = battle()->totalExpRecieve;
  // The first hit is already lethal. The two that follow try both ways of being hit again, so a
  // repeated report would push the experience past 150.
  queen()->Hurt(1e9f);
  queen()->Hurt(1e9f);
  queen()->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve - expBefore, 150) << "(4 + 1) x 30, once";
  EXPECT_FLOAT_EQ(room()->imgSliderHealthBoss->fillAmount, 0);
  EXPECT_FALSE(battle()->isWin) << "the lethal hit alone does not win";
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 3));
  world.StepSeconds(2);
  EXPECT_FALSE(queen()->gameObject().activeSelf()) << "hidden after her death animation";
}

TEST_F(ZuverIvida, OnTheFloorSheWalksIntoReachAndStrikesOncePerBlow) {
  StartBossTest(0);
  OnlyStrikes();
  ASSERT_GT(x() - mechaX(), 6);
  // The strike flag can already be up while she is still running in, so her speed must be zero as
  // well before the distance is measured.
  ASSERT_TRUE(world.StepUntil([&] { return queen()->isUse_Skill_Normal && queen()->rg2d->velocity().x == 0; }, 15));
  EXPECT_LE(std::abs(x() - mechaX()), 3.2f);
  EXPECT_FALSE(queen()->isFacingRight) << "she faces the mecha on her left";
  EXPECT_FLOAT_EQ(queen()->damage, data().listDamage_Skill_Normal[0]);

  auto* box = queen()->GetComponent<game::Zuverivida_Collider>();
  const float before = mechaHealth();
  // Two contacts with no step between them fall within the same blow, so only the first may cost
  // health.
  box->OnTriggerStay2D(*mecha()->GetComponent<BoxCollider2D>());
  box->OnTriggerStay2D(*mecha()->GetComponent<BoxCollider2D>());
  EXPECT_NEAR(before - mechaHealth(), data().listDamage_Skill_Normal[0], kHealthGrain) << "one hit per blow";

  // Too close: she backs off to 4 units before the next blow.
  ASSERT_TRUE(world.StepUntil([&] { return !queen()->isUse_Skill_Normal; }, 5));
  // Two units is inside the distance she keeps. Only x changes, so she stays on the floor.
  queen()->transform().SetPosition({mechaX() + 2, queen()->transform().position().y});
  ASSERT_TRUE(world.StepUntil([&] { return queen()->isUse_Skill_Normal; }, 1));
  // The new blow's flag rises while she is still too close, and the distance then grows to 4. The
  // 4.2 limit below bounds how far she overshoots.
  ASSERT_TRUE(world.StepUntil([&] { return std::abs(x() - mechaX()) >= 4; }, 5));
  EXPECT_LT(std::abs(x() - mechaX()), 4.2f);
}

TEST_F(ZuverIvida, TheLaunchArcMeetsItsTargetUnderTheGravitySetting) {
  for (const Vector2 gravity : {Vector2{0, -9.81f}, Vector2{0, -20}}) {
    // The launch function takes only target and origin, so gravity reaches it through this global
    // setting, which must be set before the call.
    Physics2D::SetGravity(gravity);
    const Vector2 origin{28, 6}, target{8, 5.3f};
    const Vector2 v = ZuverividaController::GetProjectilVelocity(target, origin);
    // Where the arc crosses the target's x.
    const float t = (target.x - origin.x) / v.x;
    EXPECT_NEAR(origin.y + v.y * t + gravity.y * t * t / 2, target.y, 1e-3f);
    EXPECT_LE(v.Length(), 30.01f);
  }
  // Ends the loop's -20 setting before the far case. A target 500 units away gets a sideways speed
  // held at 30 and a rise of 21, about 36.6 in total, so the 30.01 bound above belongs to the
  // nearer targets and is not a general limit.
  Physics2D::SetGravity({0, -9.81f});
  const Vector2 far = ZuverividaController::GetProjectilVelocity({-500, 0}, {0, 0});
  EXPECT_FLOAT_EQ(far.x, -30);
  EXPECT_FLOAT_EQ(far.y, 21);
}

TEST_F(ZuverIvida, AnAcidBlobLandsNearTheMechaAndItsPondTicksAboutOnceASecond) {
  StartBossTest(0);
  OnlyStrikes();
  // Makes the spray ready. Its cooldown is still kNever, so there is one spray, and the ticks
  // counted later come from a single pond.
  queen()->timeDelay_Skill_AcidSpray = 0;
  ASSERT_GE(std::abs(x() - mechaX()), 4);
  ASSERT_TRUE(world.StepUntil([&] { return queen()->isUse_Skill_AcidSpray; }, 12)) << "after the running strike";
  auto* ponds = room()->m_AcidPond_Pool.Get();
  const float before = mechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return Shown(ponds) > 0; }, 5));
  float pondX = 0, pondY = 0;
  ForShown(ponds, [&](game::AcidPond_Object& pond) {
    pondX = pond.transform->position().x;
    pondY = pond.transform->position().y;
  });
  EXPECT_NEAR(pondX, mechaX(), 1);
  EXPECT_FLOAT_EQ(pondY, room()->acidPondPosition.y);
  EXPECT_FALSE(queen()->isUse_Skill_AcidSpray);
  EXPECT_FLOAT_EQ(queen()->timeDelay_Skill_AcidSpray, queen()->timeCoolDown_Skill_AcidSpray);

  // The mecha stands in it for three seconds.
  world.StepSeconds(0.1f);
  const float tick = data().listDamage_Skill_AcidSprays[0];
  const float first = before - mechaHealth();
  EXPECT_NEAR(first, tick, kHealthGrain) << "at once on standing in it";
  world.StepSeconds(2.9f);
  // Over three seconds, hits at about 0, 1 and 2 seconds make three, and one near 3 seconds may
  // make a fourth. The 0.01 margins cover rounding in the health difference.
  const float ticks = (before - mechaHealth()) / tick;
  EXPECT_GE(ticks, 3 - 0.01f);
  EXPECT_LE(ticks, 4 + 0.01f);
  ASSERT_TRUE(world.StepUntil([&] { return Shown(ponds) == 0; }, 4)) << "it fades after its life";
}

TEST_F(ZuverIvida, ABabyThatMeetsTheMechaExplodesOnItAndCountsOnce) {
  StartBossTest(2);
  OnlyStrikes();
  // No eggs were laid, so the count is set by hand. Starting at 2 shows that the explosion takes
  // off exactly one.
  room()->numBabySpiderStillAlive = 2;
  const float before = mechaHealth();
  auto* babies = room()->m_spiderBaby_Pool.Get();
  game::SpiderBaby_Object* baby = babies->Pop(game::EggInfor{&mecha()->transform(), 1});
  EXPECT_FLOAT_EQ(baby->spiderBabyController->damage, data().listDamage_BabySpider[2]);
  EXPECT_FLOAT_EQ(baby->spiderBabyController->hpCur, data().listHp_EggSpider[2]) << "its own health, not the egg's";
  ASSERT_TRUE(world.StepUntil([&] { return Shown(babies) == 0; }, 3));
  EXPECT_NEAR(before - mechaHealth(), data().listDamage_BabySpider[2], kHealthGrain);
  EXPECT_EQ(room()->numBabySpiderStillAlive, 1);
}

// The whole egg skill: the crawl round the room, five eggs, the brood gone, the hunt and the crush.
TEST_F(ZuverIvida, TheEggSkillEndsInACrushOntoTheMecha) {
  StartBossTest(0);
  OnlyStrikes();
  queen()->timeDelay_Skill_SpiderEggs = 0;
  // Copied now, because the laying chooses the next round's places and the room's own value may
  // have moved on by the time it is compared.
  const Vector2 spot = room()->pos_Up_Custume;
  ASSERT_TRUE(world.StepUntil([&] { return queen()->isUse_Anim_Skill_SpiderEggs; }, 30)) << "she reaches her spot";
  EXPECT_NEAR(Vector2::Distance(queen()->transform().position(), spot), 0, 0.3f);
  EXPECT_FLOAT_EQ(queen()->transform().localRotation(), 180) << "upside down on the ceiling";
  // A copy of the list in use, kept so that the check after the laying can tell that a new list
  // was chosen.
  const std::vector<Vector2> spots = room()->listPos_Eggs;

  auto* eggs = room()->m_SpiderEgg_Pool.Get();
  auto* babies = room()->m_spiderBaby_Pool.Get();
  ASSERT_TRUE(world.StepUntil([&] { return !queen()->isUse_Anim_Skill_SpiderEggs; }, 6));
  EXPECT_EQ(room()->numBabySpiderStillAlive, 5);
  EXPECT_NE(room()->listPos_Eggs, spots) << "the next laying's spots are chosen";
  EXPECT_FLOAT_EQ(queen()->timeDelay_Skill_SpiderEggs, queen()->timeCoolDown_Skill_SpiderEggs);
  ASSERT_TRUE(world.StepUntil([&] { return Shown(eggs) == 5; }, 1));

  // One egg is shot to pieces on the floor: it counts, and no baby comes of it.
  game::SpiderEgg_IdleController* shot = nullptr;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        ForShown(eggs, [&](game::SpiderEgg_Object& egg) {
          auto* idle = egg.spiderEggController->spiderEgg_IdleController.Get();
          // Keeps the first egg found in its idle state; later steps do not replace it.
          if (!shot && idle->gameObject().activeSelf()) shot = idle;
        });
        return shot != nullptr;
      },
      4));
  EXPECT_FLOAT_EQ(shot->spiderEggController->transform().position().y, 5.4f);
  EXPECT_FLOAT_EQ(shot->hpCur, data().listHp_EggSpider[0]);
  // One point more than its health, so the result does not hang on how a hit of exactly that size
  // is treated.
  shot->Damage(shot->hpCur + 1);
  ASSERT_TRUE(world.StepUntil([&] { return room()->numBabySpiderStillAlive == 4; }, 2));
  EXPECT_TRUE(queen()->isUse_Skill_SpiderEggs) << "she patrols the ceiling while the brood lives";

  // The other four hatch; each baby is shot down as it comes out.
  int hatched = 0;
  // The condition also does the shooting: each step it kills the babies that are out, then asks
  // whether the hunt has begun. A killed baby can stay shown for a while, and the isDead check
  // keeps it from being counted again.
  ASSERT_TRUE(world.StepUntil(
      [&] {
        ForShown(babies, [&](game::SpiderBaby_Object& baby) {
          if (!baby.spiderBabyController->isDead) {
            ++hatched;
            baby.spiderBabyController->Damage(1e9f);
          }
        });
        return queen()->isFindPlayer_OnTop;
      },
      10));
  EXPECT_EQ(hatched, 4);
  EXPECT_FLOAT_EQ(queen()->oldPositionTarget.x, mechaX());

  // She hunts to above the mecha and drops onto it.
  const float before = mechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return queen()->isUse_Skill_SpiderCrush; }, 15));
  EXPECT_NEAR(x(), mechaX(), 0.6f);
  // The floor height is 5.4, so below 6 she has nearly landed. The five steps after it let her
  // settle before the exact comparisons.
  ASSERT_TRUE(world.StepUntil([&] { return queen()->transform().position().y < 6; }, 5));
  world.Step(5);
  EXPECT_FLOAT_EQ(queen()->transform().position().y, 5.4f);
  EXPECT_FLOAT_EQ(queen()->transform().localRotation(), 0);
  // The reading was taken as the hunt began, so this also shows that nothing but the crush hurt
  // the mecha on the way.
  EXPECT_NEAR(before - mechaHealth(), data().listDamage_Skill_SpiderCrush[0], kHealthGrain);
  EXPECT_FALSE(queen()->isUse_Skill_SpiderEggs);
  world.StepSeconds(4.5f);
  EXPECT_TRUE(queen()->isUse_Skill_SpiderCrush) << "stunned for five seconds";
  ASSERT_TRUE(world.StepUntil([&] { return !queen()->isUse_Skill_SpiderCrush; }, 3));
  ASSERT_TRUE(world.StepUntil([&] { return queen()->isUse_Skill_Normal; }, 1)) << "back to the floor cycle";
}

}  // namespace
