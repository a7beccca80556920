/*
 * Plays boss 0's two-form fight in a stepped test world, plus a table test of the level rule for
 * several bosses. The fixture starts a boss test or a campaign arrival. Each test then sets timers
 * or calls hits directly, steps the world until a flag shows the expected state, and compares
 * health, position or animation. Both forms belong to one TransformBossController, which holds the
 * shared health bar, and the flying form takes over once the ground form is killed. Mode, boss and
 * stored level are therefore written before the battle is built, and the flying form's timers
 * before the ground form dies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/steel_storm/BrokenPlatformController.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_BoxBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_DuviController.hpp"
#include "game/bosses/steel_storm/TransformBoss_PlatformController.hpp"
#include "game/bosses/steel_storm/TransformBoss_SpearPool.hpp"
#include "game/bosses/steel_storm/TransformBoss_ViveveController.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/bosses/BossWorld.hpp"

using game::TransformBoss_DuviController;
using game::TransformBoss_ViveveController;
using game::TransformBossController;

namespace {

// Rivov Evozi's fight.
class RivovEvozi : public boss_fixture::BossWorld {
 protected:
  // A boss test of boss 0 at the player's stored level.
  void StartBossTest(int storedLevel) {
    game::Master::typeMap = game::GameManagers::kModeBossTest;
    game::Master::typeBoss = 0;
    db().userData.isUnlockBoss[0] = storedLevel;
    Build();
    // No creep follows the spawn in a boss test: the mecha on the field and the boss are the start.
    ASSERT_TRUE(world.StepUntil([&] { return mecha() && boss() && duvi()->isActiveAndEnabled(); }, 5));
    // The wait above tests boss() before duvi(), because duvi() dereferences the controller. Three
    // more frames then let the started form settle before a test reads it.
    world.Step(3);
  }

  // Campaign world 0's last level, walked up to its end point.
  void EnterFromCampaign() {
    game::Master::intLevelEditCampaign = 8;
    StartBattle();
    auto* end = world.engine().FindObjectOfType<game::CheckPointEnd>();
    ASSERT_NE(end, nullptr);
    // The arrival is triggered by a direct call with the mecha's own collider, so no walking time
    // has to be simulated. The second after it gives the ground form time to start.
    end->BossComming(0, *mecha()->GetComponent<BoxCollider2D>());
    world.StepSeconds(1);
  }

  // Null until a battle has created the controller. The two accessors below dereference it, so
  // they may be used only after it exists.
  TransformBossController* boss() { return TransformBossController::THIS.Get(); }
  TransformBoss_DuviController* duvi() { return boss()->bossDuvi.Get(); }
  TransformBoss_ViveveController* viveve() { return boss()->bossViveve.Get(); }
  const game::TransformBoss& data() { return *game::BossRules::DataOf<game::TransformBoss>(0); }

  // Deals 50 more than the health left, so the blow is lethal at whatever level and health the
  // form has. It returns once the flying form is enabled, which means later steps count from the
  // takeover and not from the blow.
  void KillGroundForm() {
    duvi()->Hurt(duvi()->hpCur + 50);
    ASSERT_TRUE(world.StepUntil([&] { return viveve()->isActiveAndEnabled(); }, 5));
  }

  // Counts the pool's records that are out on the field. It also gives 0 when no pool is
  // registered, so it can be polled before the first volley, but a caller waiting for 0 must first
  // know that the pool exists.
  int ShownSpears() {
    auto* pool = game::TransformBoss_SpearPool::Registered("TransformBoss_Spear");
    int shown = 0;
    if (pool)
      for (const auto& record : pool->pool) shown += record->inPool ? 0 : 1;
    return shown;
  }
};

// Needs no fight: the login scene is enough to bring up the database that the level rule reads.
TEST(BossLevel, EachBattleModeFightsAtItsOwnLevel) {
  struct Case {
    // ownStored goes to the player's list and defenderStored to the opponent's; -1 stands for a
    // locked boss. Where the two differ, the expected level shows which list was read: mode 4 with
    // 3 and 7 must give 3, mode 0 with 2 and 6 must give 6.
    int mode, ownStored, defenderStored, boss, level;
  };
  const std::vector<Case> cases{
      {4, -1, 7, 0, 0},  // a locked own boss fights at the first level
      {4, 3, 7, 2, 3},   // the own stored level
      {2, 9, 9, 0, 1},   // the campaign's fixed level, whatever is unlocked
      {2, 9, 9, 3, 4},   //
      {2, 9, 9, 5, 0},   // bosses of no world
      {0, 2, 6, 0, 6},   // the defender's stored level
  };
  TestWorld world;
  InstallSystems(world.engine());
  SceneRegistry::RegisterAll(world.engine());
  world.LoadScene("Login");
  world.Step();
  game::DatabaseManager& db = *game::Master::DataBase.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " boss " << c.boss);
    game::Master::typeMap = c.mode;
    // All seven entries get the same value, so a row tests which list is chosen and not which
    // index within it.
    db.userData.isUnlockBoss.assign(7, c.ownStored);
    db.userOtherData.isUnlockBoss.assign(7, c.defenderStored);
    EXPECT_EQ(game::BossRules::LevelOf(c.boss), c.level);
  }
}

TEST_F(RivovEvozi, ABossTestSwitchesTheBossOnAtTheOwnLevelAndStartsTheGroundForm) {
  StartBossTest(2);
  ASSERT_NE(boss(), nullptr);
  EXPECT_TRUE(battle()->objBoss[0]->activeInHierarchy());
  EXPECT_EQ(boss()->level(), 2);
  // The bar spans both forms, so its maximum is the sum of their health at the level, while the
  // ground form starts with its own share alone.
  EXPECT_FLOAT_EQ(boss()->maxHealth(), data().hpBossDuvi[2] + data().hpBossViveve[2]);
  EXPECT_FLOAT_EQ(duvi()->hpCur, data().hpBossDuvi[2]);
  EXPECT_TRUE(duvi()->isActiveAndEnabled());
  EXPECT_FALSE(viveve()->enabled());
  EXPECT_EQ(boss()->txtBossName->text, "Rivov Evozi");
  EXPECT_TRUE(boss()->panelHealth->activeSelf());
}

TEST_F(RivovEvozi, TheFirstTutorialFightHasAHundredPerForm) {
  // Set before the fight starts. The stored level of 5 is there to be overruled: each form gets
  // 100 whatever the level table holds, and the bar 100 + 100 = 200.
  db().userData.IndexProgressTutorial = 1;
  StartBossTest(5);
  EXPECT_FLOAT_EQ(boss()->maxHealth(), 200);
  EXPECT_FLOAT_EQ(duvi()->hpCur, 100);
  KillGroundForm();
  EXPECT_FLOAT_EQ(viveve()->hpCur, 100);
}

TEST_F(RivovEvozi, TheHitRuleHurtsEachFormBehindItsGuard) {
  StartBossTest(0);
  const float dame = mecha()->dame;
  ASSERT_GT(dame, 0);
  struct Case {
    std::string tag;
    float multiplier;  // 0: no hit
  };
  // Vuzur on the field: his skill box, his shot, and a tag that is neither.
  for (const Case& c :
       {Case{game::ObjTag::hitBoxSkillVuzur, 6}, Case{game::ObjTag::bulletPlayer, 1}, Case{"BulletVod", 0}}) {
    SCOPED_TRACE(c.tag);
    // Read afresh for each tag, so damage from the case before does not count. Form and bar must
    // drop by the same amount: a skill hit takes 6 x dame from both, the unknown tag 0 from both.
    const float before = duvi()->hpCur;
    const float bar = boss()->health();
    duvi()->OnTriggerEnter2D(Attack(c.tag));
    EXPECT_FLOAT_EQ(before - duvi()->hpCur, dame * c.multiplier);
    EXPECT_FLOAT_EQ(bar - boss()->health(), dame * c.multiplier);
  }
  // The flying form takes nothing while the ground form fights, nor either while the switch holds.
  const float before = duvi()->hpCur;
  viveve()->OnTriggerEnter2D(Attack(game::ObjTag::hitBoxSkillVuzur));
  duvi()->isPlayerDead = true;
  duvi()->OnTriggerEnter2D(Attack(game::ObjTag::hitBoxSkillVuzur));
  EXPECT_FLOAT_EQ(duvi()->hpCur, before);
  // Cleared again so that the kill below runs under the conditions of an ordinary fight.
  duvi()->isPlayerDead = false;

  // The flying form weighs Vuzur's skill 5.
  KillGroundForm();
  const float flying = viveve()->hpCur;
  viveve()->OnTriggerEnter2D(Attack(game::ObjTag::hitBoxSkillVuzur));
  EXPECT_FLOAT_EQ(flying - viveve()->hpCur, dame * 5);
}

TEST_F(RivovEvozi, AKillingBlowLowersTheBarOnlyByWhatIsLeftAndTheFlyingFormTakesOver) {
  StartBossTest(0);
  const float duviHealth = data().hpBossDuvi[0], viveveHealth = data().hpBossViveve[0];
  // The surplus of 500 must not spill into the flying form's share. With forms of 300 and 400, for
  // instance, a blow of 800 would take the bar from 700 to 400 and its fill to 400 / 700.
  duvi()->Hurt(duviHealth + 500);
  EXPECT_FLOAT_EQ(boss()->health(), viveveHealth);
  EXPECT_FLOAT_EQ(boss()->imgSliderHealthBoss->fillAmount, viveveHealth / (duviHealth + viveveHealth));
  EXPECT_TRUE(duvi()->isDie);
  ASSERT_TRUE(world.StepUntil([&] { return viveve()->isActiveAndEnabled(); }, 5));
  EXPECT_FALSE(duvi()->enabled());
  EXPECT_FLOAT_EQ(viveve()->hpCur, viveveHealth);
  EXPECT_FLOAT_EQ(viveve()->damageSkill_2, data().FeatherStorm[0]);
  // It rises to the hover point and shows the platforms.
  world.StepSeconds(1.2f);
  // The height is read from the ground form's transform although that component is now disabled:
  // the flying form moves the same body.
  EXPECT_NEAR(duvi()->transform().position().y, viveve()->vector3Appear.y, 0.01f);
  EXPECT_TRUE(boss()->transformBoss_PlatformController->gameObject().activeSelf());
}

TEST_F(RivovEvozi, TheTwoFormBossDiesOnceReportsOnceAndWinsAtItsDeathEffect) {
  EnterFromCampaign();
  ASSERT_NE(boss(), nullptr);
  EXPECT_EQ(boss()->level(), 1);
  ASSERT_TRUE(duvi()->isActiveAndEnabled()) << "the arrival starts the ground form";
  // Taken after the arrival, so experience earned earlier in the battle stays out of the sums
  // below.
  const float expBefore = battle()->totalExpRecieve;
  KillGroundForm();
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve, expBefore) << "the ground form reports nothing";

  int wins = 0;
  auto* effect = viveve()->skeletonDeadFx.Get();
  // Subscribed before the lethal blow, so no event of the death effect is missed.
  Subscription count = effect->state().onEvent.Subscribe([&](TrackEntry&, const AnimationEvent& e) {
    if (e.name == "AStang") ++wins;
  });
  viveve()->Hurt(viveve()->hpCur + 1);
  viveve()->Hurt(1000);  // a dead boss takes nothing more
  viveve()->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  // A second report from the extra hits above would double this to 120.
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve - expBefore, 60) << "level 1: 1 x 30 + 30";
  EXPECT_FLOAT_EQ(boss()->health(), 0);
  EXPECT_FALSE(battle()->isWin) << "the lethal hit alone does not win";
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 3));
  // Keeps the world running after the win, so a repeated event would still be counted before the
  // check for exactly one.
  world.StepSeconds(3);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(duvi()->gameObject().activeSelf()) << "the body is hidden after its death animation";
}

TEST_F(RivovEvozi, TheGroundFormWalksUpFightsAndLandsItsSpecialEveryTenSeconds) {
  StartBossTest(0);
  const float start = duvi()->transform().position().x;
  // The checks on direction below rest on this: with the boss to the right of the mecha, walking
  // toward it means a falling x and facing left.
  ASSERT_GT(start, mecha()->transform().position().x);
  world.StepSeconds(2);
  EXPECT_LT(duvi()->transform().position().x, start) << "it walks toward the mecha";
  EXPECT_FALSE(duvi()->isFacingRight);
  EXPECT_FALSE(duvi()->skeletonAnimation->flipX()) << "drawn facing left, as its skeleton is";
  Transform* contactBox = duvi()->gameObject().transform().Find("BoxBoss");
  ASSERT_NE(contactBox, nullptr);
  EXPECT_NEAR(contactBox->position().x, duvi()->transform().position().x, 0.2f) << "its contact box comes along";

  // In reach: melee bouts, then the special after ten seconds with its rolled blow.
  ASSERT_TRUE(world.StepUntil([&] { return duvi()->isUseNormalSkill; }, 20));
  world.StepSeconds(10);
  ASSERT_TRUE(world.StepUntil([&] { return duvi()->isUseComboSkill; }, 5));
  // A ratio other than 1 marks that the special's blow has been rolled. Its damage lies between
  // the plain blow and half as much again: a base of 40 would give 40 to 60.
  ASSERT_TRUE(world.StepUntil([&] { return duvi()->ratioDamage != 1; }, 3));
  EXPECT_GE(duvi()->damageCur, duvi()->damage);
  EXPECT_LE(duvi()->damageCur, duvi()->damage * 1.5f);
  ASSERT_TRUE(world.StepUntil([&] { return !duvi()->isAttackSkill; }, 5));
  EXPECT_FALSE(duvi()->isUseComboSkill);
}

TEST_F(RivovEvozi, ItsContactHurtsTheMechaByTheCurrentBlow) {
  StartBossTest(0);
  const float before = battle()->healtInTestGame[0];
  auto* box = duvi()->gameObject().transform().Find("BoxBoss");
  ASSERT_NE(box, nullptr);
  // The trigger is called by hand, so the result does not depend on the boss reaching the mecha.
  // No special has been rolled this early, so the current blow is still the table's damage for
  // level 0.
  box->gameObject().GetComponent<game::TransformBoss_BoxBossController>()->OnTriggerEnter2D(
      *mecha()->GetComponent<BoxCollider2D>());
  EXPECT_FLOAT_EQ(before - battle()->healtInTestGame[0], data().damage[0]);
}

TEST_F(RivovEvozi, TheFlyingFormThrowsVolleysAndAlternatesItsSkills) {
  StartBossTest(0);
  KillGroundForm();
  world.StepSeconds(1.1f);  // up to the hover point
  ASSERT_TRUE(world.StepUntil([&] { return viveve()->isAttackNormal; }, 4));
  world.StepSeconds(0.1f);
  EXPECT_GE(ShownSpears(), 1);
  auto* pool = game::TransformBoss_SpearPool::Registered("TransformBoss_Spear");
  // Checked before the wait for zero spears, since a missing pool would also count as zero.
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject().name(), "TransformBoss_Spear_Pool");
  EXPECT_EQ(pool->pool.size(), 8u);
  ASSERT_TRUE(world.StepUntil([&] { return ShownSpears() == 0; }, 3)) << "spears that met the ground go back";

  // The first skill hides the platforms; the second is the other one.
  ASSERT_TRUE(world.StepUntil([&] { return viveve()->isAttackSkill; }, 20));
  EXPECT_FALSE(boss()->transformBoss_PlatformController->gameObject().activeSelf());
  // By the time a skill is running this names that skill, so it can be compared with the next one.
  const std::string first = viveve()->animSkillOld;
  // Both flags have to drop: isAction can stay up for a rest after the skill itself has ended, and
  // the platforms are expected back only when the form is through with both.
  ASSERT_TRUE(world.StepUntil([&] { return !viveve()->isAttackSkill && !viveve()->isAction; }, 20));
  EXPECT_TRUE(boss()->transformBoss_PlatformController->gameObject().activeSelf());
  ASSERT_TRUE(world.StepUntil([&] { return viveve()->isAttackSkill; }, 25));
  EXPECT_NE(viveve()->animSkillOld, first);
}

TEST_F(RivovEvozi, DeadlyStrikeSweepsDashesIntoTheMechaRestsOrGivesUp) {
  for (const bool mechaInTheWay : {true, false}) {
    SCOPED_TRACE(mechaInTheWay ? "the mecha in its way" : "nothing in its way");
    // Each pass builds a new battle, so nothing from the first strike carries over and the
    // accessors must be called again for the new boss.
    StartBossTest(0);
    viveve()->timeSkill = 1.5f;  // the first skill soon after it rises
    viveve()->timeNomalAttack = 1e9f;
    // The skills alternate, so naming the second one as the last used makes the strike the next
    // choice. This and the timers must be in place before the ground form dies, because the flying
    // form starts acting from then on.
    viveve()->animSkillOld = duvi()->animSkill_2;  // the strike comes next
    // A sweep of half a second ends before it turns into a dash.
    if (!mechaInTheWay) viveve()->timeSkill_1 = 0.5f;
    KillGroundForm();
    ASSERT_TRUE(world.StepUntil([&] { return viveve()->isAttackSkill_1; }, 6)) << "it sinks and sweeps";
    EXPECT_NEAR(duvi()->transform().position().y, viveve()->vector3Appear.y - viveve()->yNew_Skill_1, 0.05f);
    EXPECT_FALSE(boss()->transformBoss_PlatformController->gameObject().activeSelf()) << "platforms hidden";
    if (mechaInTheWay) {
      // The dash needs the mecha on the side the boss faces, so the offset follows its facing: 2.5
      // to the right, or -2.5 to the left.
      const float ahead = viveve()->duviController->isFacingRight ? 2.5f : -2.5f;
      mecha()->transform().SetPosition({duvi()->transform().position().x + ahead, mecha()->transform().position().y});
      ASSERT_TRUE(world.StepUntil([&] { return viveve()->isActionAttackSkill_1; }, 2)) << "the dash";
      // The dash flag rises with the wind-up; the change of speed tells when the actual rush
      // begins.
      ASSERT_TRUE(world.StepUntil([&] { return viveve()->speed == viveve()->speedSkill_1; }, 3))
          << "after its wind-up it dashes";
      ASSERT_TRUE(world.StepUntil([&] { return !viveve()->isAttackSkill_1; }, 5)) << "until a wall or a bound";
      EXPECT_TRUE(viveve()->isAction) << "then it rests";
      ASSERT_TRUE(world.StepUntil(
          [&] { return duvi()->skeletonAnimation->state().GetCurrent(0)->animationName() == duvi()->animTired; },
          1));
    } else {
      ASSERT_TRUE(world.StepUntil([&] { return !viveve()->isAttackSkill_1; }, 2)) << "its sweep time runs out";
      EXPECT_FALSE(viveve()->isActionAttackSkill_1) << "no dash";
    }
    ASSERT_TRUE(world.StepUntil([&] { return !viveve()->isAction && !viveve()->isAttackSkill; }, 8))
        << "back to its patrol";
    EXPECT_NEAR(duvi()->transform().position().y, viveve()->vector3Appear.y, 0.05f);
    EXPECT_TRUE(boss()->transformBoss_PlatformController->gameObject().activeSelf()) << "platforms back";
  }
}

TEST_F(RivovEvozi, PlatformsLandApartAndHideOnce) {
  StartBossTest(0);
  auto& platforms = *boss()->transformBoss_PlatformController.Get();
  // Tries every roll from 0 to 9 with the first platform near the left bound, in the middle and
  // near the right bound.
  for (int r = 0; r < 10; ++r)
    for (const float x0 : {platforms.minX + 1, (platforms.minX + platforms.maxX) / 2, platforms.maxX - 1}) {
      SCOPED_TRACE(testing::Message() << "r " << r << " x0 " << x0);
      const float x1 = platforms.OtherX(x0, r);
      EXPECT_GE(std::abs(x1 - x0), platforms.sizePlatform - 1e-4f);
      EXPECT_GE(x1, platforms.minX);
      EXPECT_LE(x1, platforms.maxX);
      const bool bothFree =
          x0 + platforms.sizePlatform <= platforms.maxX && x0 - platforms.sizePlatform > platforms.minX;
      // With room on both sides the roll decides: 0 to 5 go right, 6 to 9 left. For bounds 0 and
      // 10 and a size of 3, x0 = 5 leaves both 8 and 2 open, while x0 = 1 leaves only the right,
      // whatever the roll.
      if (bothFree) {
        EXPECT_EQ(x1 > x0, r < 6);
      }
    }
  platforms.gameObject().SetActive(true);
  platforms.DisablePlatform();
  EXPECT_TRUE(platforms.isDisable());
  EXPECT_FALSE(platforms.gameObject().activeSelf());
  // A second call on hidden platforms must change nothing.
  platforms.DisablePlatform();
  EXPECT_TRUE(platforms.isDisable());
}

TEST_F(RivovEvozi, APlatformHiddenWhileItBreaksComesBackWholeAndCarriesTheMecha) {
  StartBossTest(0);
  KillGroundForm();
  auto& platforms = *boss()->transformBoss_PlatformController.Get();
  ASSERT_TRUE(world.StepUntil([&] { return platforms.gameObject().activeSelf(); }, 3));
  GameObject& platform = *platforms.listTransformBoss_BrokenPlatformController[0].Get();
  auto* box = platform.GetComponent<BoxCollider2D>();
  // Drops the mecha from one unit above the platform and gives it 0.4 seconds to land. OnIt then
  // accepts a height within half a unit of the platform's.
  auto StandOn = [&] {
    mecha()->transform().SetPosition(platform.transform().position() + Vector2{0, 1});
    world.StepSeconds(0.4f);
  };
  auto OnIt = [&] { return std::abs(mecha()->transform().position().y - platform.transform().position().y) < 0.5f; };

  StandOn();
  ASSERT_TRUE(OnIt()) << "landed";
  // The collider going off is the sign of the break, and the hiding below has to come after it to
  // catch the platform in its broken state.
  ASSERT_TRUE(world.StepUntil([&] { return !box->enabled(); }, 2)) << "it breaks under the mecha";
  platforms.DisablePlatform();  // what a skill of the flying form does
  world.Step();
  platforms.gameObject().SetActive(true);  // and its end
  world.Step();
  // Showing the group again must restore both the collider and the idle animation; without the
  // collider the mecha would fall through a platform that looks whole.
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(platform.GetComponent<SkeletonAnimation>()->state().GetCurrent(0)->animationName(),
            platform.GetComponent<game::BrokenPlatformController>()->animIdle);
  StandOn();
  EXPECT_TRUE(OnIt()) << "the mecha stands on it again";
  ASSERT_TRUE(world.StepUntil([&] { return !box->enabled(); }, 2)) << "and it breaks again";
}

TEST_F(RivovEvozi, ABossSoundIsDroppedWhileEverySourcePlays) {
  StartBossTest(0);
  game::SoundBossManager* sounds = game::SoundBossManager::_instance.Get();
  ASSERT_NE(sounds, nullptr);
  const AudioClip clip = AudioClip::Named("boss_roar");
  for (const auto& source : sounds->listAudioSources) {
    source->clip = clip;
    // Looping keeps each source busy for the whole test, so none falls free by reaching the end of
    // its clip.
    source->loop = true;
    source->Play();
  }
  const AudioClip other = AudioClip::Named("boss_dead");
  sounds->PlaySound(other, false);
  for (const auto& source : sounds->listAudioSources) EXPECT_EQ(source->clip, clip);
  // Now exactly one source is free, and it is not the first, so the sound must be given to the
  // idle source found in the list.
  sounds->listAudioSources[2]->Stop();
  sounds->PlaySound(other, false);
  EXPECT_EQ(sounds->listAudioSources[2]->clip, other);
}

}  // namespace
