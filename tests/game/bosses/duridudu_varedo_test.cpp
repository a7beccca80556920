/*
 * Checks one boss's fight from its level data through its strikes, skills, rage and death. The
 * fixture resets the player's records, builds a boss test and gives the mecha enough health to
 * survive it. Tests hold back the three timed skills, set the distance to the mecha and then
 * release one skill by setting its delay to zero. The boss keeps the health, damage and rage
 * state, while its room owns the health bar, the snowball and the ice line, and the shards come
 * from a pool. Damage is read as a difference in health around each move.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoBoxController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"
#include "game/bosses/chilling_walrus/IceLineController.hpp"
#include "game/bosses/chilling_walrus/IceShardController.hpp"
#include "game/bosses/chilling_walrus/IceShard_Pool.hpp"
#include "game/bosses/chilling_walrus/SnowballController.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/bosses/BossWorld.hpp"

using game::DuriduduVaredoController;
using game::DuriduduVaredoRoomController;

namespace {

// A skill delay, in seconds, longer than any of these fights.
constexpr float kNever = 1e9f;

// Duridudu Varedo's fight in the real battle scene, with the shipped boss table and one Vuzur.
class DuriduduVaredo : public boss_fixture::BossWorld {
 protected:
  void SetUp() override {
    // The records below are written after the base setup, so these values are the ones the battle
    // is built from. In the boss lists, -1 stands for a locked boss.
    LevelWorld::SetUp();
    db().userData.isUnlockBoss.assign(7, -1);
    // Every world cleared: the boss dialogues of a first clear, which stop time, stay out of these fights.
    db().userData.numberCampaignUnlocked = 36;
    db().userOtherData.isUnlockBoss.assign(7, -1);
  }

  // A boss test of boss 1 at the player's stored level.
  void StartBossTest(int storedLevel) {
    // The boss is fixed here and the argument is the stored level; -1 gives a locked boss, which
    // fights at level 0.
    game::Master::typeMap = game::GameManagers::kModeBossTest;
    game::Master::typeBoss = 1;
    db().userData.isUnlockBoss[1] = storedLevel;
    Build();
    ASSERT_TRUE(world.StepUntil([&] { return mecha() && walrus() && walrus()->isActiveAndEnabled(); }, 5));
    // A few steps let the fresh battle settle before its health entry is overwritten.
    world.Step(3);
    battle()->healtInTestGame[0] = 1e6f;  // outlives every blow
  }

  DuriduduVaredoRoomController* room() { return DuriduduVaredoRoomController::THIS.Get(); }
  DuriduduVaredoController* walrus() { return DuriduduVaredoRoomController::Walrus(); }
  const game::DuriduduVaredo& data() { return *game::BossRules::DataOf<game::DuriduduVaredo>(1); }
  // Holds the mecha's health in a boss test only, so the campaign test below does not use it.
  float health() { return battle()->healtInTestGame[0]; }

  // Holds back every skill, so that only the rays decide.
  void NoSkills() {
    // Only the delays are set. The cooldowns keep their own values, so a skill released by a test
    // can come again once its cooldown has passed.
    walrus()->timeDelay_Skill_Snowball = walrus()->timeDelay_Skill_FreezingSlam =
        walrus()->timeDelay_Skill_FallingIceShard = kNever;
  }
  // The mecha standing `dx` from the walrus on the floor.
  void PlaceMecha(float dx) {
    // Negative values put the mecha to the left, which is in front of the boss at the start of a
    // fight. The height is the floor's, so the mecha does not have to fall first.
    const Vector2 at = walrus()->transform().position();
    mecha()->transform().SetPosition({at.x + dx, 4.05f});
  }

  BoxCollider2D& MechaBox() { return *mecha()->GetComponent<BoxCollider2D>(); }

  int ShardsOut() {
    int out = 0;
    // Before the pool is registered there are no shards, and the count is 0.
    if (auto* pool = game::IceShard_Pool::Registered("IceShard"))
      for (const auto& record : pool->pool) out += record->inPool ? 0 : 1;
    return out;
  }
};

TEST_F(DuriduduVaredo, ABossTestFightsAtTheOwnLevelWithItsLevelData) {
  StartBossTest(3);
  ASSERT_NE(room(), nullptr);
  EXPECT_TRUE(battle()->objBoss[1]->activeInHierarchy());
  EXPECT_EQ(walrus()->level, 3);
  EXPECT_FLOAT_EQ(walrus()->hpRoot, data().listHPs[3]);
  EXPECT_FLOAT_EQ(walrus()->hpCur, data().listHPs[3]);
  EXPECT_FLOAT_EQ(walrus()->damage_Skill_Snowball, data().listDamage_Skill_Snowball[3]);
  EXPECT_FLOAT_EQ(walrus()->damage_Skill_FreezingSlam, data().listDamage_Skill_FreezingSlam[3]);
  EXPECT_FLOAT_EQ(walrus()->damage_IceShard, data().listDamage_Skill_FellingIceShard[3]);
  EXPECT_EQ(room()->txtBossName->text, "DURIDUDU VAREDO");
  EXPECT_TRUE(room()->panelHealth->activeSelf());
  EXPECT_FALSE(room()->snowBall->gameObject().activeSelf());
  EXPECT_FALSE(room()->iceLine->gameObject().activeSelf());
  EXPECT_FALSE(walrus()->skeletonDead->gameObject().activeSelf());
  auto* pool = game::IceShard_Pool::Registered("IceShard");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject().name(), "IceShard_Pool");
  // The pool starts with eight shards, the number the falling-shard test must see it outgrow.
  EXPECT_EQ(pool->pool.size(), 8u);
}

TEST_F(DuriduduVaredo, ALockedBossTestFightsAtTheFirstLevelAndTheTutorialAtTwoHundred) {
  // With this tutorial step set, the health is 200 whatever the boss table says for level 0, and
  // the rage threshold follows it to 100.
  db().userData.IndexProgressTutorial = 8;
  StartBossTest(-1);
  EXPECT_EQ(walrus()->level, 0);
  EXPECT_FLOAT_EQ(walrus()->hpRoot, 200);
  EXPECT_FLOAT_EQ(walrus()->hpHalf, 100);
}

TEST_F(DuriduduVaredo, TheRageThresholdIsHalfTheHealthRoundedToEven) {
  StartBossTest(0);
  // The halves 2.5 and 3.5 tell the rounding apart: to even they give 2 and 4, while rounding up
  // would give 3 and 4 and cutting off 2 and 3.
  for (const auto& [hp, half] : std::vector<std::pair<float, float>>{{1000, 500}, {5, 2}, {7, 4}, {3200, 1600}}) {
    SCOPED_TRACE(hp);
    db().bossInformations[1].dataBase = game::DuriduduVaredo{"", {hp}, {1}, {1}, {1}, {1}};
    // The table is read when the boss is enabled, so switching it off and on makes it take the
    // health written one line earlier.
    walrus()->SetEnabled(false);
    walrus()->SetEnabled(true);
    EXPECT_FLOAT_EQ(walrus()->hpHalf, half);
  }
}

TEST_F(DuriduduVaredo, TheRageComesAtExactlyHalfHealthAndNotAPointAbove) {
  for (const float above : {1.0f, 0.0f}) {
    SCOPED_TRACE(testing::Message() << above << " above half");
    StartBossTest(0);
    NoSkills();
    world.StepSeconds(0.5f);
    // Leaves exactly half plus the margin. With 1000 health, a margin of 1 means a blow of 499 and
    // 501 left, which must not start the rage; a margin of 0 leaves 500, which must.
    walrus()->Hurt(walrus()->hpCur - walrus()->hpHalf - above);
    ASSERT_FLOAT_EQ(walrus()->hpCur, walrus()->hpHalf + above);
    world.StepSeconds(0.5f);
    EXPECT_EQ(walrus()->isFirt_Rage, above == 0);
  }
}

TEST_F(DuriduduVaredo, TheHitRuleHurtsBehindItsGuardAndTheRageQuartersLaterHits) {
  StartBossTest(0);
  NoSkills();
  const float dame = mecha()->dame;
  ASSERT_GT(dame, 0);
  // The factor is applied to the mecha's damage. With a damage of 10, the skill box takes 60, the
  // shot 10 and the unlisted tag nothing.
  struct Case {
    std::string tag;
    float multiplier;  // 0: no hit
  };
  for (const Case& c :
       {Case{game::ObjTag::hitBoxSkillVuzur, 6}, Case{game::ObjTag::bulletPlayer, 1}, Case{"BulletVod", 0}}) {
    SCOPED_TRACE(c.tag);
    const float before = walrus()->hpCur;
    walrus()->OnTriggerEnter2D(Attack(c.tag));
    EXPECT_FLOAT_EQ(before - walrus()->hpCur, dame * c.multiplier);
  }
  EXPECT_FLOAT_EQ(room()->imgSliderHealthBoss->fillAmount, walrus()->hpCur / walrus()->hpRoot);

  // Below half with no move running: the rage starts at once and holds the decisions.
  walrus()->Hurt(walrus()->hpCur - walrus()->hpHalf + 1);
  // Checked without a step in between, so the blow itself must start the rage.
  EXPECT_TRUE(walrus()->isFirt_Rage);
  EXPECT_TRUE(walrus()->isUse_Anim_Rage);
  EXPECT_FLOAT_EQ(walrus()->hurtRatio, 0.5f);
  EXPECT_FLOAT_EQ(walrus()->damageRatio, 2);
  // The rage has two stages: its animation runs first, and isRage goes up only when that is over.
  ASSERT_TRUE(world.StepUntil([&] { return walrus()->isRage; }, 3));
  EXPECT_FALSE(walrus()->isUse_Anim_Rage);

  // A hit of d now removes a quarter of d and kills only when half of d reaches the health.
  walrus()->hpCur = 100;
  // HitDame() takes a factor and not an amount, so dividing by the mecha's damage makes d exactly
  // 40. A quarter of it is 10, and 100 becomes 90.
  walrus()->HitDame(40 / dame);
  EXPECT_FLOAT_EQ(walrus()->hpCur, 90);
  // Half of 179 is 89.5, just under the 90 left, so the boss lives and loses a quarter, 44.75.
  walrus()->HitDame(179 / dame);
  EXPECT_FALSE(walrus()->isDie);
  // Now 45.25 is left and d is 90.5. Its half reaches the health and kills, although a quarter of
  // it, about 22.6, would not empty it.
  walrus()->HitDame(2 * walrus()->hpCur / dame);
  EXPECT_TRUE(walrus()->isDie);
}

TEST_F(DuriduduVaredo, ACampaignKillAtLevelTwoReportsOnceAndWinsAtTheDeathEffect) {
  game::Master::IndexCampaignWorld = 1;
  game::Master::intLevelEditCampaign = 17;
  // The stored level of 7 must have no effect here: in a campaign the level comes from the world
  // and the stage, which give 2.
  db().userData.isUnlockBoss[1] = 7;
  StartBattle();
  auto* end = world.engine().FindObjectOfType<game::CheckPointEnd>();
  ASSERT_NE(end, nullptr);
  end->BossComming(1, MechaBox());
  ASSERT_TRUE(world.StepUntil([&] { return walrus() && walrus()->isActiveAndEnabled(); }, 3));
  EXPECT_EQ(walrus()->level, 2);
  EXPECT_FLOAT_EQ(walrus()->hpRoot, data().listHPs[2]);

  const float expBefore = battle()->totalExpRecieve;
  // One point too much, followed by two more hits on the dead boss: health must stop at 0 and the
  // reward must be paid once.
  walrus()->Hurt(walrus()->hpCur + 1);
  walrus()->Hurt(1000);
  walrus()->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  EXPECT_FLOAT_EQ(battle()->totalExpRecieve - expBefore, 90) << "level index 2: 3 x 30";
  EXPECT_FLOAT_EQ(walrus()->hpCur, 0);
  EXPECT_FLOAT_EQ(room()->imgSliderHealthBoss->fillAmount, 0);
  EXPECT_FALSE(battle()->isWin) << "the lethal hit alone does not win";
  // The win follows the lethal blow after a delay, and the body is hidden only later, so each gets
  // its own wait.
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 3));
  world.StepSeconds(2);
  EXPECT_FALSE(walrus()->gameObject().activeSelf()) << "hidden after its death animation";
}

TEST_F(DuriduduVaredo, ItWalksAfterTheMechaAndStrikesItAheadWithTheRageDoublingTheBlow) {
  StartBossTest(0);
  NoSkills();
  PlaceMecha(-12);
  const float start = walrus()->transform().position().x;
  world.StepSeconds(1.5f);
  EXPECT_LT(walrus()->transform().position().x, start) << "it walks toward the mecha";
  EXPECT_FALSE(walrus()->isFacingRight);

  // Close enough for the ray ahead to find the mecha, so the boss stops walking and strikes.
  PlaceMecha(-2.6f);
  const float before = health();
  ASSERT_TRUE(world.StepUntil([&] { return walrus()->isUse_NormalSkill; }, 2));
  // Health is read only after the strike has ended, since its two parts land at different moments.
  ASSERT_TRUE(world.StepUntil([&] { return !walrus()->isUse_NormalSkill; }, 3));
  const float blow = data().listDamage_Skill_Normal[0];
  EXPECT_FLOAT_EQ(before - health(), 2 * blow) << "each part of the strike is one blow";

  // The rage is set by hand, which skips its animation. The flags do not change the damage, so the
  // ratio has to be set as well.
  walrus()->isRage = walrus()->isFirt_Rage = true;
  walrus()->damageRatio = walrus()->damageRatio_Rage;
  const float enraged = health();
  ASSERT_TRUE(world.StepUntil([&] { return walrus()->isUse_NormalSkill; }, 2));
  ASSERT_TRUE(world.StepUntil([&] { return !walrus()->isUse_NormalSkill; }, 3));
  // Two parts at double damage: a blow of 50 would cost 200 instead of 100.
  EXPECT_FLOAT_EQ(enraged - health(), 4 * blow);
}

TEST_F(DuriduduVaredo, BehindItSwipesWithinTheTailRayAndOtherwiseTurnsToWalk) {
  StartBossTest(0);
  NoSkills();
  // The boss faces left at first, so 3.5 to the right is behind it and within the tail ray.
  PlaceMecha(3.5f);
  ASSERT_TRUE(world.StepUntil([&] { return walrus()->isUse_Anim_FindPlayerBehind; }, 1));
  EXPECT_FALSE(walrus()->isFacingRight) << "the swipe comes without turning";
  ASSERT_TRUE(world.StepUntil([&] { return !walrus()->isUse_Anim_FindPlayerBehind; }, 3));
  EXPECT_TRUE(walrus()->isFacingRight) << "then it faces the mecha";

  // The boss turned right after its swipe. Flipping it back puts the mecha behind it once more,
  // this time at 9, beyond the ray.
  walrus()->Flip();
  PlaceMecha(9);
  world.StepSeconds(1);
  EXPECT_TRUE(walrus()->isFacingRight);
  EXPECT_FALSE(walrus()->isUse_Anim_FindPlayerBehind);
}

TEST_F(DuriduduVaredo, TheSnowballRollsThroughTheMechaTurnsAtOneWallAndBreaksAtTheOther) {
  StartBossTest(0);
  NoSkills();
  PlaceMecha(-6);
  // Of the three skills only this one is due, so the throw cannot be mixed up with another.
  walrus()->timeDelay_Skill_Snowball = 0;
  ASSERT_TRUE(world.StepUntil([&] { return walrus()->isPlay_Anim_Snowball; }, 1));
  EXPECT_FALSE(walrus()->isUse_Skill_FreezingSlam);
  auto* ball = room()->snowBall.Get();
  ASSERT_TRUE(world.StepUntil([&] { return ball->gameObject().activeSelf(); }, 2));
  EXPECT_FALSE(ball->isFacingRight);
  // The ball appears 3 units in front of the boss, here to the left. The tolerance covers movement
  // in the frame that first shows it.
  EXPECT_NEAR(ball->transform().position().x, walrus()->transform().position().x - 3, 0.2f);
  EXPECT_FLOAT_EQ(walrus()->damage, data().listDamage_Skill_Snowball[0]);

  const float before = health();
  ASSERT_TRUE(world.StepUntil([&] { return before - health() > 0; }, 3)) << "it rolls into the mecha";
  // The wait stops at the first loss of health, so the amount is that of a single contact.
  EXPECT_FLOAT_EQ(before - health(), data().listDamage_Skill_Snowball[0]);
  ASSERT_TRUE(world.StepUntil([&] { return ball->isFacingRight; }, 5)) << "back from the left wall";
  EXPECT_TRUE(walrus()->isUse_Skill_Snowball) << "no other ball while it rolls";
  ASSERT_TRUE(world.StepUntil([&] { return ball->isBreak; }, 10));
  // The skill is free again as soon as the ball breaks, before the broken ball disappears.
  EXPECT_FALSE(walrus()->isUse_Skill_Snowball);
  ASSERT_TRUE(world.StepUntil([&] { return !ball->gameObject().activeSelf(); }, 2));
}

TEST_F(DuriduduVaredo, TheSlamRaisesAnIceLineThatHurtsWithTheCurrentDamageAndMelts) {
  StartBossTest(0);
  NoSkills();
  // Far enough for the boss's strikes not to reach, so the health lost below comes from the ice
  // line.
  PlaceMecha(-12);
  walrus()->timeDelay_Skill_FreezingSlam = 0;
  ASSERT_TRUE(world.StepUntil([&] { return walrus()->isUse_Skill_FreezingSlam; }, 1));
  EXPECT_FLOAT_EQ(walrus()->damage, data().listDamage_Skill_FreezingSlam[0]);
  auto* line = room()->iceLine.Get();
  ASSERT_TRUE(world.StepUntil([&] { return line->gameObject().activeSelf(); }, 4));
  EXPECT_NEAR(line->transform().position().x, walrus()->transform().position().x, 0.01f);
  const float before = health();
  // The contact is made by hand, as the mecha stands 12 away. The line deals the boss's current
  // damage, which the slam has set.
  line->OnTriggerEnter2D(MechaBox());
  EXPECT_FLOAT_EQ(before - health(), data().listDamage_Skill_FreezingSlam[0]);
  ASSERT_TRUE(world.StepUntil([&] { return !walrus()->isUse_Skill_FreezingSlam; }, 4));
  // The delay is refilled from the cooldown when the slam ends, and not when it starts.
  EXPECT_FLOAT_EQ(walrus()->timeDelay_Skill_FreezingSlam, walrus()->timeCooldown_Skill_FreezingSlam);
  world.StepSeconds(4);
  EXPECT_TRUE(line->gameObject().activeSelf()) << "it stays five seconds";
  world.StepSeconds(2.5f);
  EXPECT_FALSE(line->gameObject().activeSelf());
}

TEST_F(DuriduduVaredo, EnragedItDropsWavesOfShardsThatHurtAndBreakOnTheGround) {
  StartBossTest(0);
  NoSkills();
  PlaceMecha(-12);
  // The shards fall only from an enraged boss. The damage ratio stays at 1, so the shard below is
  // expected to deal the plain table value.
  walrus()->isRage = walrus()->isFirt_Rage = true;
  walrus()->timeDelay_Skill_FallingIceShard = 0;
  ASSERT_TRUE(world.StepUntil([&] { return walrus()->isUse_Skill_FallingIceShard; }, 1));
  // Shards of one wave may appear over several frames, so the wait ends once five are out
  // together.
  ASSERT_TRUE(world.StepUntil([&] { return ShardsOut() >= 5; }, 3));
  auto* pool = game::IceShard_Pool::Registered("IceShard");
  game::IceShard_Object* shard = nullptr;
  for (const auto& record : pool->pool)
    if (!record->inPool) shard = record.get();
  ASSERT_NE(shard, nullptr);
  const float before = health();
  shard->iceShardController->OnTriggerEnter2D(MechaBox());
  EXPECT_FLOAT_EQ(before - health(), data().listDamage_Skill_FellingIceShard[0]);

  ASSERT_TRUE(world.StepUntil([&] { return !walrus()->isUse_Skill_FallingIceShard; }, 10));
  EXPECT_GT(pool->pool.size(), 8u) << "four waves outnumber the pool, which grows";
  // A shard counts as out until it is back in the pool, so zero means that each one, including
  // those added as the pool grew, was returned.
  ASSERT_TRUE(world.StepUntil([&] { return ShardsOut() == 0; }, 5)) << "every shard breaks on the floor";
}

}  // namespace
