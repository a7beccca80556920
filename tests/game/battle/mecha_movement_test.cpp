/*
 * Drives the mecha through taps and held axes, steps the world frame by frame and compares
 * position, velocity and state flags with the numbers of the movement rules. Most tests begin with
 * StartBattle(), since they need a spawned mecha; the skill test loads the scene itself so that it
 * can put in its own kind first. Two tests set the time scale to zero to tell timers in real time
 * from timers in game time.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleTemplates.hpp"
#include "tests/game/battle/BattleWorld.hpp"

using battle_fixture::BattleWorld;

namespace {

class MechaMovement : public BattleWorld {};

TEST_F(MechaMovement, JumpReachesItsHeightAtItsApexTime) {
  StartBattle();
  // Both values follow from a height of 3 and an apex time of 0.45 s: gravity is -2 x 3 / 0.45^2 =
  // -29.63, and the take-off speed is 29.63 x 0.45 = 13.33.
  EXPECT_NEAR(mecha()->gravity, -29.63f, 0.01f);
  EXPECT_NEAR(mecha()->jumpVelocity, 13.33f, 0.01f);
  const float ground = position().y;
  Tap("Jump");
  float top = position().y, topTime = 0;
  for (int frame = 1; frame < 60; ++frame) {
    world.Step();
    if (position().y > top) {
      top = position().y;
      topTime = frame * TestWorld::kFrame;
    }
  }
  EXPECT_NEAR(top - ground, 3.0f, 0.15f) << "a jump rises jumpHeight";
  EXPECT_NEAR(topTime, 0.45f, 2 * TestWorld::kFrame) << "at timeToJumpApex";
  EXPECT_TRUE(onGround()) << "and lands within a second";
  EXPECT_FALSE(mecha()->isJumping);
}

TEST_F(MechaMovement, SecondJumpAskedOnTheWayUpStartsAtTheApex) {
  StartBattle();
  const float ground = position().y;
  Tap("Jump");
  world.Step(6);
  Tap("Jump");  // on the way up
  EXPECT_TRUE(mecha()->waitDoubleJump);
  EXPECT_FALSE(mecha()->isDoubleJump);
  float firstTop = 0, restartFrom = -1, top = 0, lastY = position().y;
  for (int frame = 0; frame < 90 && !onGround(); ++frame) {
    world.Step();
    const float y = position().y;
    if (!mecha()->isDoubleJump) firstTop = std::max(firstTop, y - ground);
    if (mecha()->isDoubleJump && restartFrom < 0) {
      // When the flag is first seen, the step has already moved the mecha, so the start height is
      // the one kept from the frame before.
      restartFrom = lastY - ground;
      // The second jump takes off at 0.8 x 13.33 = 10.67, and one frame of gravity is already in
      // the speed read here.
      EXPECT_NEAR(mecha()->velocity.y, 0.8f * mecha()->jumpVelocity + mecha()->gravity * TestWorld::kFrame,
                  0.01f);
    }
    if (frame == 40) Tap("Jump");  // a third press does nothing until landing
    top = std::max(top, y - ground);
    lastY = y;
  }
  EXPECT_NEAR(firstTop, 2.9f, 0.15f);
  EXPECT_NEAR(restartFrom, firstTop, 0.02f) << "the second jump starts at the top of the first";
  // 10.67^2 / (2 * 29.63) = 1.92 more.
  EXPECT_NEAR(top, firstTop + 1.92f, 0.2f);
  world.Step(60);
  EXPECT_TRUE(onGround());
  EXPECT_FALSE(mecha()->isDoubleJump);
}

TEST_F(MechaMovement, SteeringIsFiveUnitsASecondAndWalkingOffALedgeKeepsOneAirJump) {
  StartBattle();
  world.Hold("Horizontal", 1);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(mecha()->velocity.x, 5.0f, 0.05f) << "whatever the kind's MoveSpeed";
  EXPECT_TRUE(mecha()->isMoveRight);
  ASSERT_TRUE(world.StepUntil([&] { return position().x > 6.6f; }, 3));
  world.Hold("Horizontal", 0);
  world.Step(3);
  ASSERT_FALSE(onGround());
  // No jump was pressed: leaving the ledge uses up the first jump, so the next press is the air
  // jump and starts at once instead of waiting for an apex.
  EXPECT_TRUE(mecha()->isJumping) << "the fall is under way";
  Tap("Jump");
  world.Step();
  EXPECT_TRUE(mecha()->isDoubleJump);
  EXPECT_GT(mecha()->velocity.y, 0) << "the air jump lifts the mecha";
  const float lift = mecha()->velocity.y;
  world.Step(3);
  Tap("Jump");
  world.Step();
  // Gravity alone only lowers the speed after the lift, so a value at or above it would mean that
  // this press had started another jump.
  EXPECT_LT(mecha()->velocity.y, lift) << "no second air jump";
  ASSERT_TRUE(world.StepUntil([&] { return onGround(); }, 4));
  world.Step();
  EXPECT_FALSE(mecha()->isJumping);
  EXPECT_FALSE(mecha()->isDoubleJump);
}

TEST_F(MechaMovement, TurningRoundKicksAtMoveSpeed) {
  StartBattle();
  world.Hold("Horizontal", -1);
  world.Step();
  EXPECT_FALSE(mecha()->isMoveRight);
  EXPECT_LT(mecha()->transform().localScale().x, 0) << "faces left";
  // Smoothing from rest toward -5 would not pass -5, so a faster value shows that the turn set the
  // speed first.
  EXPECT_LT(mecha()->velocity.x, -5.0f) << "the turn gives MoveSpeed (7) before smoothing toward 5";
}

TEST_F(MechaMovement, DashCoversItsDistanceThenWaitsForItsCooldown) {
  StartBattle();
  const float startX = position().x;
  Tap("Dash");
  EXPECT_FALSE(mecha()->isCanDash);
  EXPECT_FALSE(mecha()->isReloadDash);
  EXPECT_FALSE(battle()->btnDash->interactable);
  world.StepSeconds(0.4f);
  EXPECT_TRUE(mecha()->isCanDash) << "a dash lasts 0.4 s";
  world.StepSeconds(0.6f);
  // A burst of 60 smoothed away within 0.1 s covers 60 x 0.1 = 6 units.
  EXPECT_NEAR(position().x - startX, 6.0f, 0.5f);
  const float afterDash = position().x;
  Tap("Dash");
  world.StepSeconds(0.5f);
  EXPECT_NEAR(position().x, afterDash, 0.05f) << "no dash during the 6 s cooldown";
  // This makes 0.4 + 0.6 + 0.5 + 4.3 = 5.8 s since the dash, just short of the 6 s; the next 0.3 s
  // goes past it.
  world.StepSeconds(4.3f);
  EXPECT_FALSE(mecha()->isReloadDash);
  world.StepSeconds(0.3f);
  EXPECT_TRUE(mecha()->isReloadDash);
  EXPECT_TRUE(battle()->btnDash->interactable);
  EXPECT_NEAR(battle()->imgDash->fillAmount, 1.0f, 0.01f);
  Tap("Dash");
  EXPECT_FALSE(mecha()->isReloadDash) << "dashes again after 6 s";
}

TEST_F(MechaMovement, DashEndsInRealTimeWhileTheGameStandsStill) {
  StartBattle();
  Tap("Dash");
  Time::SetTimeScale(0);
  world.StepSeconds(0.5f);
  EXPECT_TRUE(mecha()->isCanDash);
  EXPECT_FALSE(mecha()->isReloadDash) << "the cooldown is game time";
}

TEST_F(MechaMovement, KnockBackPushesAndFreezesOnce) {
  StartBattle();
  mecha()->HitKnockBack(true, 8, 0.5f);
  EXPECT_FLOAT_EQ(mecha()->velocity.x, -8);
  EXPECT_TRUE(mecha()->isFrezee);
  const float x = position().x;
  world.Step();
  EXPECT_LT(position().x, x) << "pushed toward negative x";
  // This hit lands during the first freeze, so it neither pushes nor replaces the running 0.5 s
  // with its own 3 s.
  mecha()->HitKnockBack(false, 8, 3);
  EXPECT_FLOAT_EQ(mecha()->velocity.x, 0) << "a frozen mecha is only stopped";
  Tap("Jump");
  world.Step(3);
  EXPECT_TRUE(onGround()) << "no jump while frozen";
  world.StepSeconds(0.45f);
  EXPECT_FALSE(mecha()->isFrezee) << "free after the first push's 0.5 s";
  EXPECT_FALSE(mecha()->isAttack);

  mecha()->HitKnockBack(false, 4, 0);
  // The two waits lie on either side of the 0.1 s default: still frozen after 0.05 s, free after
  // 0.12 s.
  world.StepSeconds(0.05f);
  EXPECT_TRUE(mecha()->isFrezee);
  world.StepSeconds(0.07f);
  EXPECT_FALSE(mecha()->isFrezee) << "no freeze time means 0.1 s";
}

TEST_F(MechaMovement, SpiderWebHoldsTheMechaAndADashThereOnlyUsesTheDash) {
  StartBattle();
  mecha()->IdleAnimSpider();
  ASSERT_TRUE(mecha()->isSpider);
  const Vector2 held = position();
  world.Hold("Horizontal", 1);
  Tap("Jump");
  Tap("Dash");
  world.StepSeconds(0.3f);
  EXPECT_NEAR(position().x, held.x, 0.01f);
  EXPECT_NEAR(position().y, held.y, 0.01f);
  EXPECT_FALSE(mecha()->isReloadDash);
  // The axis is still held from before, so leaving the web is enough to set the mecha walking.
  mecha()->OutSpider();
  world.StepSeconds(0.3f);
  EXPECT_GT(position().x, held.x + 0.5f) << "walks again once out";
}

}  // namespace

namespace {

// A kind whose skill is only the shared rule: a 2 s cooldown and a 0.5 s lock.
class SkillKind : public game::PlayerController {
 public:
  int started = 0;

 protected:
  // Counts accepted starts only: a call that StartSpecialSkill refuses returns false and leaves
  // the count as it was.
  void SpecialSkill() override { started += StartSpecialSkill(2, 0.5f) ? 1 : 0; }
};

TEST_F(MechaMovement, TheSkillRuleLocksPaysOnceAndWaitsForItsCooldown) {
  game::BattleTemplates::RegisterMecha(
      world.engine(), "SkillKind", 0,
      [](GameObject& root) -> game::PlayerController& { return root.AddComponent<SkillKind>(); });
  world.LoadScene("Campain");
  // The name has to be replaced between the scene load and the spawn; the cast below checks that
  // the spawned mecha really is this kind.
  battle()->mechaTemplates[0] = "SkillKind";
  ASSERT_TRUE(world.StepUntil([&] { return mecha() != nullptr; }, 3));
  world.Step(3);
  auto* kind = dynamic_cast<SkillKind*>(mecha());
  ASSERT_NE(kind, nullptr);

  world.Press("Special");
  world.Step();
  EXPECT_EQ(kind->started, 1);
  EXPECT_FALSE(kind->isCanUsingSkill) << "locked";
  EXPECT_FLOAT_EQ(battle()->sTaInGame[0], 31) << "paid once, held or not";
  // With the 0.3 s at scale zero, 0.6 s of real time pass, more than the 0.5 s lock, while the
  // cooldown has counted only 0.3 s.
  world.StepSeconds(0.3f);
  Time::SetTimeScale(0);
  world.StepSeconds(0.3f);
  EXPECT_TRUE(kind->isCanUsingSkill) << "the lock ends in real time";
  Time::SetTimeScale(1);
  // The cooldown now stands at 1.3 s of its 2 s; the 1.1 s after the next check bring it to 2.4 s.
  world.StepSeconds(1.0f);
  EXPECT_EQ(kind->started, 1) << "the cooldown is 2 s of game time";
  world.StepSeconds(1.1f);
  EXPECT_EQ(kind->started, 2) << "held through the cooldown, it starts again at once";
  EXPECT_FLOAT_EQ(battle()->sTaInGame[0], 11);
  // The second cooldown has run out as well by now, so only the energy holds the skill back: 31 -
  // 20 = 11 is less than the cost of 20.
  world.StepSeconds(2.2f);
  EXPECT_EQ(kind->started, 2) << "11 left, the skill costs 20";
  EXPECT_TRUE(Tweens::IsTweening("staBlink")) << "the energy bar blinks";
  world.Release("Special");
}

}  // namespace
