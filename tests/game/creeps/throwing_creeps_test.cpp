/*
 * Tests creeps that attack from a distance: throwers with bombs, a spider with webs and a catcher
 * with a hook. Some tests let the creep aim and fire in a running battle and time what follows.
 * Others take a bomb or web from the pool in a battle where no creep sees the mecha, and place it
 * or hand it contacts directly, so that its own rules show without a creep's timing. Intervals are
 * measured from the moment a projectile appears to the moment the next one does, which includes
 * its flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/creeps/Anchorman1.hpp"
#include "game/creeps/AnchormanBullet.hpp"
#include "game/creeps/Araneae.hpp"
#include "game/creeps/AraneaeBullet.hpp"
#include "game/creeps/Catcher.hpp"
#include "game/creeps/HitDameAraneae.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/creeps/CreepWorld.hpp"

using game::Tile;

namespace {

constexpr int kAnchorMan1 = 13, kAnchorMan2 = 14, kAraneae = 15, kCatcher = 16;

class ThrowingCreeps : public creep_fixture::CreepWorld {
 protected:
  // A shot of the mecha's, for contacts a test hands over itself.
  Collider2D& PlayerShot() {
    // The layer and the tag are both set because receivers may look at either one. No creature
    // fires this object, so it does nothing until a test passes its collider on.
    GameObject& shot = world.engine().CreateGameObject("Shot");
    shot.SetLayer(Layers::kBulletPlayer);
    shot.SetTag(game::ObjTag::bulletPlayer);
    return shot.AddComponent<BoxCollider2D>();
  }
  // A pooled object of the tag, placed and shown.
  GameObject* Show(const std::string& tag, Vector2 at) {
    // Gives null when the pool hands out nothing, so callers assert before use.
    GameObject* object = game::BattlePool::Get(tag);
    if (!object) return nullptr;
    // Placed while still hidden. Shown first, it would appear for a moment where its last use
    // ended and could touch something there.
    object->transform().SetPosition(at);
    object->SetActive(true);
    return object;
  }
  // Seconds of frames until the condition holds, or -1 when it does not within maxSeconds.
  template <typename F>
  float SecondsUntil(F&& condition, float maxSeconds) {
    // Time is the frame number times the frame length, so no rounding error builds up. The
    // condition is looked at only after a step, so even one that already holds costs a frame.
    for (int frame = 1; frame * TestWorld::kFrame <= maxSeconds; ++frame) {
      world.Step();
      if (condition()) return frame * TestWorld::kFrame;
    }
    // Never a valid time, so a caller that asserts more than 0 catches the timeout.
    return -1;
  }
  // A base whose only creep never sees the mecha: the battle starts once a creep waits for it.
  void Quiet() { Base({{3, 0, 0, 30, 8}, {22, 1, 0, 30, 9}}); }
  // What a hit of this damage takes off a mecha, whose stored health is kept whole.
  static float Loss(float damage) { return std::ceil(damage); }
  void Place(Vector2 at) {
    mecha()->transform().SetPosition(at);
    // One step lets contacts at the new place take effect before the test goes on.
    world.Step();
  }
};

TEST_F(ThrowingCreeps, EachKindTakesTheHitRulesDamageAndDiesItsWay) {
  struct Case {
    int kind;
    bool withAnimation;  // the thrower plays its death out at twice the speed (0.4 s)
  };
  for (const Case& c :
       {Case{kAnchorMan1, true}, Case{kAnchorMan2, true}, Case{kAraneae, false}, Case{kCatcher, false}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    Base({{c.kind, 1, 0, 7, 2}});
    Toughen();
    StartBattle();
    game::Enemy* creep = Creep(0);
    ASSERT_NE(creep, nullptr);
    const float full = creep->health;
    ASSERT_GT(full, 0);
    world.Press("Attack");
    ASSERT_TRUE(world.StepUntil([&] { return creep->health < full; }, 3));
    // Released at the first loss, so the difference below is that of a single shot.
    world.Release("Attack");
    EXPECT_FLOAT_EQ(full - creep->health, mecha()->dame) << "a Vuzur shot counts once";

    // With 1 health left a plain hit is deadly whatever the kind's table health is.
    creep->health = 1;
    creep->HitDame(1);
    EXPECT_TRUE(creep->isDead);
    EXPECT_FALSE(Shown(game::ObjTag::testEffect).empty());
    GameObject& root = creep->transform().parent()->gameObject();
    // Read in the same moment as the hit, with no step between: a thrower is still shown here,
    // while spider and catcher are already gone.
    EXPECT_EQ(root.activeSelf(), c.withAnimation) << "dying at once, or playing it out";
    // Just past the 0.4 seconds of a thrower's death. For the others it merely confirms that they
    // stay hidden.
    world.StepSeconds(0.45f);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_TRUE(battle()->listEnemyScript.empty());
  }
}

TEST_F(ThrowingCreeps, AThrowersBombSpeedFollowsTheMechasPlace) {
  struct Case {
    Vector2 mecha;
    float direction;
    Vector2 velocity;
  };
  // A mecha 4 across and 4 below gets a sideways speed of 2, while 12 across and 1 below gets 10.
  // The last two cases have no height difference: 3 across still gives 10, and the same spot gives
  // 0. The upward speed is 5 in each case, and the direction supplies the sign.
  const Vector2 creep{10, 10};
  for (const Case& c : {Case{{6, 6}, -1, {-2, 5}}, Case{{22, 9}, 1, {10, 5}}, Case{{-2, 9}, -1, {-10, 5}},
                        Case{{13, 10}, 1, {10, 5}}, Case{{10, 10}, -1, {0, 5}}}) {
    const Vector2 v = game::Anchorman1::ThrowVelocity(creep, c.mecha, c.direction);
    EXPECT_FLOAT_EQ(v.x, c.velocity.x) << c.mecha.x << ", " << c.mecha.y;
    EXPECT_FLOAT_EQ(v.y, c.velocity.y);
  }
}

TEST_F(ThrowingCreeps, AThrowerOnALedgeLobsABombThatHurtsTheMechaBelow) {
  // One thrower over the mecha; one on a far ledge, whose box the mecha never enters.
  Base({{3, 0, 0, 5, 4}, {kAnchorMan1, 1, 0, 5, 5}, {3, 0, 0, 12, 4}, {kAnchorMan1, 1, 0, 12, 5}});
  StartBattle();
  // The index counts creeps alone; the ledge blocks listed between them in the layout do not shift
  // it.
  auto* near = CreepAs<game::Anchorman1>(0);
  auto* far = CreepAs<game::Anchorman1>(1);
  ASSERT_TRUE(near && far);
  const float full = MechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return !Shown(game::ObjTag::bulletAnchorman1).empty(); }, 1));
  EXPECT_EQ(near->direction, -1) << "the mecha is to its left";
  // Kept now, because a burst bomb is hidden and would no longer be found among the shown ones.
  const GameObject* bomb = Shown(game::ObjTag::bulletAnchorman1)[0];
  EXPECT_FLOAT_EQ(bomb->GetComponent<game::AnchormanBullet>()->damage, near->dame);
  ASSERT_TRUE(world.StepUntil([&] { return MechaHealth() < full; }, 3));
  EXPECT_FLOAT_EQ(full - MechaHealth(), Loss(near->dame)) << "one bomb's damage";
  EXPECT_FALSE(bomb->activeSelf());
  EXPECT_FALSE(Shown(game::ObjTag::anchormanExplosion).empty());
  // Its attack flag would have dropped with a throw. Still set, it also shows that the hit came
  // from the near thrower.
  EXPECT_TRUE(far->isCanAttack) << "the far thrower never saw the mecha";
}

TEST_F(ThrowingCreeps, AThrowerReloadsForItsDelayAfterEachThrow) {
  Base({{3, 0, 0, 5, 4}, {kAnchorMan1, 1, 0, 5, 5}});
  StartBattle();
  auto* thrower = CreepAs<game::Anchorman1>(0);
  ASSERT_NE(thrower, nullptr);
  auto bombs = [&] { return Shown(game::ObjTag::bulletAnchorman1).size(); };
  ASSERT_GT(SecondsUntil([&] { return bombs() == 1; }, 1), 0);
  // Counted from the moment the bomb appeared, so this is its flight time.
  const float landed = SecondsUntil([&] { return bombs() == 0; }, 3);
  ASSERT_GT(landed, 0);
  // Flight plus the wait after it gives the time from one bomb to the next. With a flight of 1
  // second and a further wait of 2, the bombs are 3 apart.
  const float apart = landed + SecondsUntil([&] { return bombs() == 1; }, 5);
  const float throwSeconds = 0.6f;  // the throw's animation; each bomb leaves at the same moment of it
  EXPECT_NEAR(apart, throwSeconds + thrower->data.ShootDelayTime, 0.05f);
}

TEST_F(ThrowingCreeps, ABombLandingOnTheGroundHurtsNobodyAndAnEvolvedOneWaitsFirst) {
  Quiet();
  StartBattle();
  const float full = MechaHealth();
  // Clear of the mecha, so a burst here must leave its health as it was.
  const Vector2 away{12, 4};

  GameObject* plain = Show(game::ObjTag::bulletAnchorman1, away);
  ASSERT_NE(plain, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return !plain->activeSelf(); }, 2)) << "bursts on landing";
  EXPECT_EQ(Shown(game::ObjTag::anchormanExplosion).size(), 1u);

  GameObject* lying = Show(game::ObjTag::bulletAnchorman2, away);
  ASSERT_NE(lying, nullptr);
  auto* bomb = lying->GetComponent<game::AnchormanBullet>();
  // For this kind the flag goes up on landing, while the object stays shown. It marks the start of
  // the wait and not the burst.
  ASSERT_TRUE(world.StepUntil([&] { return bomb->isExplosion; }, 2)) << "landed";
  const float landedAt = lying->transform().position().y;
  // The two waits add up to 2.1 seconds, so the burst has to fall between 1.8 and 2.1.
  world.StepSeconds(1.8f);
  EXPECT_TRUE(lying->activeSelf()) << "it lies for 2 s";
  EXPECT_NEAR(lying->transform().position().y, landedAt, 1e-3) << "where it landed";
  world.StepSeconds(0.3f);
  EXPECT_FALSE(lying->activeSelf());
  EXPECT_EQ(Shown(game::ObjTag::anchormanExplosion2).size(), 1u);
  EXPECT_FLOAT_EQ(MechaHealth(), full);

  // A mecha walking onto a waiting bomb sets it off at once and takes its damage.
  lying = Show(game::ObjTag::bulletAnchorman2, away);
  // Looked up again, because the pool may hand out a different object than before.
  bomb = lying->GetComponent<game::AnchormanBullet>();
  // Set by hand, since no thrower has given this bomb a damage value.
  bomb->damage = 30;
  // The mecha must arrive after the landing, or this would test a hit in flight instead of the
  // waiting bomb.
  ASSERT_TRUE(world.StepUntil([&] { return bomb->isExplosion; }, 2));
  // Only x changes, so the mecha stays at its own height on the ground.
  Place({lying->transform().position().x, mecha()->transform().position().y});
  world.Step();
  EXPECT_FALSE(lying->activeSelf());
  EXPECT_FLOAT_EQ(full - MechaHealth(), 30);
}

TEST_F(ThrowingCreeps, ASpidersWebHoldsTheMechaThenLetsItGo) {
  Base({{kAraneae, 1, 0, 6, 2}});
  StartBattle();
  auto* spider = CreepAs<game::Araneae>(0);
  ASSERT_NE(spider, nullptr);
  ASSERT_TRUE(world.StepUntil([&] { return !Shown(game::ObjTag::bulletAraneae).empty(); }, 2));
  EXPECT_FALSE(spider->isCanAttack);
  GameObject* web = Shown(game::ObjTag::bulletAraneae)[0];
  // Half of the creep's full health, so a web gets tougher along with the spider that shot it.
  EXPECT_FLOAT_EQ(web->GetComponent<game::AraneaeBullet>()->health, 0.5f * spider->maxHealth);
  ASSERT_TRUE(world.StepUntil([&] { return mecha()->isSpider; }, 1)) << "the web reaches the mecha";
  const float heldAt = mecha()->transform().position().x;
  // Walking and jumping are both tried while the web holds. An unchanged x proves that the input
  // is ignored, not that none was given.
  world.Hold("Horizontal", 1);
  world.Press("Jump");
  world.StepSeconds(1.8f);
  EXPECT_TRUE(mecha()->isSpider);
  EXPECT_FLOAT_EQ(mecha()->transform().position().x, heldAt) << "held fast";
  // The hold began with the touch, so 2.1 seconds later both the mecha's flag and the web must be
  // gone.
  world.StepSeconds(0.3f);
  EXPECT_FALSE(mecha()->isSpider) << "let go 2 s after the touch";
  EXPECT_FALSE(web->activeSelf());
  world.Release("Jump");
  world.Hold("Horizontal", 0);
}

TEST_F(ThrowingCreeps, ASpiderRestsFiveSecondsAfterEachShot) {
  Base({{kAraneae, 1, 0, 6, 2}});
  StartBattle();
  auto webs = [&] { return Shown(game::ObjTag::bulletAraneae).size(); };
  ASSERT_GT(SecondsUntil([&] { return webs() == 1; }, 2), 0);
  // The web stays shown while it holds the mecha, so this span covers the flight and the hold.
  const float first = SecondsUntil([&] { return webs() == 0; }, 3);
  ASSERT_GT(first, 0);
  // The spider's rest runs on while its web is out. Adding the web's time to the remaining wait
  // gives the full distance between shots, expected at 5 seconds of rest plus the aim.
  const float apart = first + SecondsUntil([&] { return webs() == 1; }, 6);
  const float aimSeconds = 0.6f;  // from the start of its warning to the shot
  EXPECT_NEAR(apart, game::Araneae::kRestSeconds + aimSeconds, 0.05f);
}

TEST_F(ThrowingCreeps, ALyingWebTakesTheMechasHitsUnlessItFliesOrTheMechaIsFrozen) {
  Quiet();
  StartBattle();
  // Chosen so that the hits are easy to count: a web of 100 goes to 60, then 20, and breaks on the
  // third.
  mecha()->dame = 40;
  Collider2D& shot = PlayerShot();
  GameObject* object = Show(game::ObjTag::bulletAraneae, {20, 8});
  ASSERT_NE(object, nullptr);
  auto* web = object->GetComponent<game::AraneaeBullet>();
  web->health = 100;
  // A shot with no speed counts as flying but stays where it is, so only its state can turn the
  // hit away.
  web->Shoot({0, 0});
  web->OnTriggerEnter2D(shot);
  EXPECT_FLOAT_EQ(web->health, 100) << "a flying web takes nothing";

  // Flight ends by time, not by meeting the ground, so the wait alone is enough to land it.
  world.StepSeconds(2.05f);
  ASSERT_FALSE(web->stateShoot) << "landed 2 s after the shot";
  // The web is on the ground by now, so the frozen mecha is the one reason left for ignoring this
  // hit.
  mecha()->isFrezee = true;
  web->OnTriggerEnter2D(shot);
  EXPECT_FLOAT_EQ(web->health, 100) << "a frozen mecha's hit";
  mecha()->isFrezee = false;
  web->OnTriggerEnter2D(shot);
  web->OnTriggerEnter2D(shot);
  EXPECT_TRUE(object->activeSelf());
  web->OnTriggerEnter2D(shot);
  EXPECT_FALSE(object->activeSelf()) << "the third hit of 40 breaks a web of 100";
  EXPECT_TRUE(web->isExplosion);

  // One that meets nothing is gone 5 s after it lands.
  object = Show(game::ObjTag::bulletAraneae, {20, 8});
  web = object->GetComponent<game::AraneaeBullet>();
  web->Shoot({0, 0});
  // Two seconds of flight and five on the ground make 7. The web must be there at 6.9 and gone at
  // 7.1.
  world.StepSeconds(6.9f);
  EXPECT_TRUE(object->activeSelf());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(object->activeSelf());
}

TEST_F(ThrowingCreeps, ASpidersSecondHurtBoxPassesHitsOn) {
  // Far from the mecha, so the one hit in this test is the one handed over below.
  Base({{kAraneae, 1, 0, 20, 2}});
  StartBattle();
  auto* spider = CreepAs<game::Araneae>(0);
  ASSERT_NE(spider, nullptr);
  std::vector<game::HitDameAraneae*> boxes;
  spider->gameObject().GetComponentsInChildren(boxes);
  ASSERT_EQ(boxes.size(), 1u);
  const float full = spider->health;
  // The contact goes to the child's box, and the loss is then read on the spider itself.
  boxes[0]->OnTriggerEnter2D(PlayerShot());
  EXPECT_FLOAT_EQ(full - spider->health, mecha()->dame);
}

TEST_F(ThrowingCreeps, ACatchersHookHurtsOnceAndYanksTheMechaTowardIt) {
  Base({{kCatcher, 1, 0, 8, 2}});
  StartBattle();
  auto* catcher = CreepAs<game::Catcher>(0);
  ASSERT_NE(catcher, nullptr);
  const float full = MechaHealth();
  ASSERT_TRUE(world.StepUntil([&] { return catcher->isAttack; }, 1));
  ASSERT_TRUE(world.StepUntil([&] { return MechaHealth() < full; }, 1.1f)) << "the hook reaches 7 units";
  EXPECT_TRUE(mecha()->isFrezee);
  // Measured after the hit and not at its exact moment, so the expected four times the gap gets a
  // margin of a fifth.
  const float gap = catcher->transform().position().x - mecha()->transform().position().x;
  EXPECT_GT(mecha()->velocity.x, 0.8f * 4 * gap) << "thrown toward the catcher at four times the distance";
  // The same second checks several things: no further loss from the hook on its way back, its
  // return, and the attack lock still holding.
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(full - MechaHealth(), Loss(catcher->dame)) << "hurt once per throw";
  EXPECT_FALSE(catcher->isStop) << "the hook came back";
  EXPECT_TRUE(catcher->isAttack) << "no throw for 5 s";
}

TEST_F(ThrowingCreeps, ACatcherPatrolsNearItsPlaceAndOverlooksAFarMecha) {
  // The mecha is more than 6 units from every place the patrol reaches; a wall stands 1 unit to
  // the right of the second catcher.
  Base({{kCatcher, 1, 0, 16, 2}, {kCatcher, 1, 0, 28, 2}, {3, 0, 0, 29, 2}});
  StartBattle();
  auto* open = CreepAs<game::Catcher>(0);
  auto* walled = CreepAs<game::Catcher>(1);
  ASSERT_TRUE(open && walled);
  // Started at opposite extremes so that the first sample replaces both.
  float low[2] = {1e9f, 1e9f}, high[2] = {-1e9f, -1e9f};
  game::Catcher* both[2] = {open, walled};
  for (int step = 0; step < 600; ++step) {
    world.Step();
    for (int i = 0; i < 2; ++i) {
      // Taken relative to each catcher's own start, so the same bounds serve both.
      const float x = both[i]->transform().position().x - both[i]->startPos.x;
      low[i] = std::min(low[i], x);
      high[i] = std::max(high[i], x);
    }
  }
  EXPECT_FALSE(open->isAttack);
  EXPECT_NEAR(low[0], -2, 0.1f);
  EXPECT_NEAR(high[0], 2, 0.1f);
  // The wall cuts off only the right side; to the left the second catcher still walks its full 2
  // units.
  EXPECT_NEAR(low[1], -2, 0.1f);
  EXPECT_LT(high[1], 0.1f) << "turns at the wall ahead";
}

}  // namespace
