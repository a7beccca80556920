/*
 * Tests the shielded borgs: a guard that blocks and pushes, a basher, and a gunner whose ball can
 * be hit itself. The mecha is placed at a set distance on one side, the world is stepped, and the
 * borg's answer is read from its facing, its current action animation and the mecha's health.
 * Because the side matters so much, tests settle which way the borg faces before they judge what
 * it does. The last test hands contacts to a ball directly, to tell apart the two ways in which it
 * can end.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/physics/Layers.hpp"
#include "game/creeps/ShieldBorg3.hpp"
#include "game/creeps/ShieldBorgBullet.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/creeps/CreepKindsWorld.hpp"

namespace {

using game::ShieldBorg1;
using game::ShieldBorg2;
using game::ShieldBorgBullet;

constexpr int kBorg1 = 27, kBorg2 = 28, kBorg3 = 29;

class ShieldBorgs : public creep_kinds::CreepKindsWorld {
 protected:
  // Track 1 carries turns, bashes and shots. With nothing playing there it gives an empty string,
  // which the tests take as no action.
  std::string Action(ShieldBorg1& borg) {
    TrackEntryPtr entry = borg.GetComponent<SkeletonAnimation>()->state().GetCurrent(1);
    return entry ? entry->animationName() : "";
  }
  std::vector<ShieldBorgBullet*> Balls() {
    std::vector<ShieldBorgBullet*> balls;
    world.engine().FindObjectsOfType(balls);
    return balls;
  }
};

TEST_F(ShieldBorgs, TheGuardFacesTheStartAndTurnsTowardTheMechaAtMostEvery4s) {
  Start({{kBorg1, 1, 0, 10, 2}});
  ShieldBorg1* borg = Creep<ShieldBorg1>(0);
  ASSERT_NE(borg, nullptr);
  // Later distances rely on this: a borg facing left has its shield at a smaller x than its own.
  EXPECT_FALSE(borg->isRight) << "the start lies to its -x side";
  EXPECT_LT(borg->shield->transform().position().x, X(*borg));

  PlaceMecha(14);
  world.Step();
  EXPECT_TRUE(borg->isRight);
  EXPECT_GT(borg->shield->transform().position().x, X(*borg)) << "the shield goes with the facing";
  // The turn to the right has just started the lock. At 3.8 seconds the guard must still ignore
  // the mecha on its left, and at 4.2 it must have turned.
  PlaceMecha(7);
  world.StepSeconds(3.8f);
  EXPECT_TRUE(borg->isRight) << "still locked from the last turn";
  world.StepSeconds(0.4f);
  EXPECT_FALSE(borg->isRight);
}

TEST_F(ShieldBorgs, TheShieldHurtsAndPushesAwayWhatTouchesItAndStopsTheMechasShots) {
  Start({{kBorg1, 2, 0, 7, 2}});
  ShieldBorg1* borg = Creep<ShieldBorg1>(0);
  ASSERT_NE(borg, nullptr);
  // Shots from the facing side stop at the shield.
  const float full = borg->health;
  // The mecha has not been moved yet, so it stands on the facing side and a whole second of shots
  // meets the shield.
  world.Press("Attack");
  world.StepSeconds(1);
  world.Release("Attack");
  EXPECT_FLOAT_EQ(borg->health, full);

  // Walking into it: hurt by the borg's damage and pushed back toward -x.
  const float before = MechaHealth();
  // Close enough to overlap the shield, which sits in front of the borg's own body.
  PlaceMecha(X(*borg) - 1.2f);
  world.Step(2);
  EXPECT_NEAR(before - MechaHealth(), borg->dame, 1);
  EXPECT_LT(mecha()->velocity.x, 0);
  EXPECT_TRUE(mecha()->isFrezee);

  // From behind, while the guard is still turning, the shots reach it.
  world.StepSeconds(1);
  PlaceMecha(X(*borg) + 4);
  world.Step();
  borg->isRight = false;  // caught mid-turn, its back to the mecha
  borg->isCanAttack = false;
  // One step lets the guard act on the fields set by hand before the first shot is fired.
  world.Step();
  // Scale and flag change together so that the mecha both looks and shoots left, toward the
  // guard's back.
  mecha()->transform().SetLocalScale(mecha()->normalScaleLeft);
  mecha()->isMoveRight = false;
  world.Press("Attack");
  ASSERT_TRUE(world.StepUntil([&] { return borg->health < full; }, 1));
  world.Release("Attack");
}

TEST_F(ShieldBorgs, BashWithinRangeShootBeyondItIgnoreFarther) {
  struct Case {
    int kind;
    float distance;  // centre to centre, on the facing side
    bool bash, ball;
  };
  // The same 5 units separate the two kinds: the basher does nothing there, the gunner fires. At
  // 1.5 both bash, and at 10 even the gunner stays idle.
  for (const Case& c : {Case{kBorg2, 1.5f, true, false}, Case{kBorg2, 5, false, false}, Case{kBorg3, 1.5f, true, false},
                        Case{kBorg3, 5, false, true}, Case{kBorg3, 10, false, false}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.distance);
    Start({{c.kind, 1, 0, 20, 2}});
    auto* borg = Creep<ShieldBorg2>(0);
    ASSERT_NE(borg, nullptr);
    // The mecha is placed to the left, so the distances are on the facing side only if this holds.
    ASSERT_FALSE(borg->isRight);
    PlaceMecha(X(*borg) - c.distance);
    world.Step();
    EXPECT_EQ(Action(*borg), c.bash ? borg->warningLeft : (c.ball ? "gun_fire_left" : ""));
    bool shown = false;
    // A ball object that exists may still be hidden, so only one active in the scene counts as
    // fired.
    for (ShieldBorgBullet* ball : Balls()) shown = shown || ball->gameObject().activeInHierarchy();
    EXPECT_EQ(shown, c.ball);
    if (c.bash) {
      // The thrust shield reaches a mecha that stood clear of it.
      PlaceMecha(X(*borg) - 1.5f - borg->shieldOffset);
      // Read after the mecha is moved out to 1.5 plus the shield's offset, so the loss counted is
      // that of the thrust at this new distance.
      const float before = MechaHealth();
      world.StepSeconds(1);
      EXPECT_NEAR(before - MechaHealth(), borg->dame, 1);
    }
  }
}

TEST_F(ShieldBorgs, AMechaBehindTheBasherMakesItTurnFirst) {
  Start({{kBorg2, 1, 0, 20, 2}});
  auto* borg = Creep<ShieldBorg2>(0);
  ASSERT_NE(borg, nullptr);
  // Within bash range but on the wrong side, so the range alone must not start a bash.
  PlaceMecha(X(*borg) + 1.5f);
  world.Step();
  EXPECT_EQ(Action(*borg), borg->leftToRight) << "a turn, no bash, in the step it starts";
  EXPECT_FALSE(borg->isRight);
  // The facing flips only at some point during the turn. The bash warning is looked for two steps
  // later, once the borg has had a chance to choose again.
  ASSERT_TRUE(world.StepUntil([&] { return borg->isRight; }, 1));
  world.Step(2);
  EXPECT_EQ(Action(*borg), borg->warningRight) << "facing the mecha, it bashes";
}

TEST_F(ShieldBorgs, TheTouchBoxDeals3AtEveryLevel) {
  // The borg's own dame comes from its level's row, so equal losses at levels 1 and 5 show that
  // this contact does not use it.
  for (int level : {1, 5}) {
    SCOPED_TRACE(level);
    Start({{kBorg1, level, 0, 20, 2}});
    ShieldBorg1* borg = Creep<ShieldBorg1>(0);
    ASSERT_NE(borg, nullptr);
    const float before = MechaHealth();
    // On the borg's top, above its shield.
    PlaceMecha(X(*borg), 2.55f);
    ASSERT_TRUE(world.StepUntil([&] { return MechaHealth() < before; }, 0.2f));
    EXPECT_FLOAT_EQ(before - MechaHealth(), 3);
  }
}

TEST_F(ShieldBorgs, TheBallCarriesTheTableDamageAndHasHealthOfItsOwn) {
  // A frozen base: the borg's own damage has the bonus, its ball does not.
  Start({{kBorg3, 2, 0, 20, 2}}, 1);
  auto* borg = Creep<ShieldBorg2>(0);
  ASSERT_NE(borg, nullptr);
  const game::EnemyData& row = Row(kBorg3);
  // Level 2 reads entry 1 of the row, raised by 10 percent. The ball is then checked against the
  // same entry without the raise.
  EXPECT_FLOAT_EQ(borg->dame, 1.10f * row.Damage[1]);
  PlaceMecha(X(*borg) - 5);
  world.Step();
  std::vector<ShieldBorgBullet*> balls = Balls();
  ASSERT_EQ(balls.size(), 1u);
  ShieldBorgBullet& ball = *balls[0];
  EXPECT_FLOAT_EQ(ball.damage, row.Damage[1]);
  EXPECT_FLOAT_EQ(ball.health, row.Health[1]);
  const float before = MechaHealth();
  // The burst flag comes first and the object is hidden a little later, so the two are checked
  // apart.
  ASSERT_TRUE(world.StepUntil([&] { return ball.isExplosion; }, 2));
  EXPECT_NEAR(before - MechaHealth(), row.Damage[1], 1) << "burst on the mecha";
  world.StepSeconds(0.25f);
  EXPECT_FALSE(ball.gameObject().activeSelf());

  // Against the mecha's attacks: a shot on its own layer bursts it at once; a shot-tagged
  // collider on another layer wears its health down by the mecha's damage.
  ShieldBorgBullet* again = ShieldBorgBullet::Fire({10, 4}, 5, 1000, {0, 0});
  ASSERT_NE(again, nullptr);
  GameObject& elsewhere = Touching(Layers::kDefault, game::ObjTag::bulletPlayer);
  // Handed over directly, so the result depends only on the layer and tag of the collider and not
  // on where the two objects are.
  again->OnTriggerEnter2D(*elsewhere.GetComponent<BoxCollider2D>());
  EXPECT_FLOAT_EQ(again->health, 1000 - mecha()->dame);
  EXPECT_FALSE(elsewhere.activeSelf()) << "that collider's object is hidden";
  EXPECT_FALSE(again->isExplosion);
  GameObject& shot = Touching(Layers::kBulletPlayer, game::ObjTag::bulletPlayer);
  again->OnTriggerEnter2D(*shot.GetComponent<BoxCollider2D>());
  EXPECT_TRUE(again->isExplosion);
  // Same health as after the first contact: the shot on its own layer bursts the ball without
  // wearing it down.
  EXPECT_FLOAT_EQ(again->health, 1000 - mecha()->dame);
  // The ball must react to the event itself, as no step follows before the check.
  game::GameManagers::OnPlayerDeath.Raise();
  EXPECT_FALSE(again->gameObject().activeSelf()) << "the battle's end hides it";
}

}  // namespace
