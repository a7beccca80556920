/*
 * Checks which enter, stay and exit reports a pair of colliders produces, and how bodies move,
 * when objects fall, are moved by code, resized, disabled, destroyed or switched between trigger
 * and solid. Tests build a small scene through the fixture, step it a known number of times and
 * compare exact counts in the logs, often clearing a log first so that only later reports count.
 * Fifty steps make one second. Expected counts rest on one rule: the step that reports an enter or
 * an exit reports no stay for that pair.
 */
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace {

// The floor's top is at 0.5, so the crate falls 2 units and rests with its centre at 1.0. Both
// logs are checked because each side must hear the same contact.
TEST_F(PhysicsTest, FallingBodyLandsRestsAndLeaves) {
  auto& floor = Box("Floor", {0, 0}, {10, 1});
  auto& crate = Box("Crate", {0, 3}, {1, 1});
  auto& body = Body(crate.gameObject());
  auto& crateLog = Log(crate.gameObject());
  auto& floorLog = Log(floor.gameObject());

  ASSERT_TRUE(world.StepUntil([&] { return crateLog.Count("collision enter Floor") > 0; }, 3.0f));
  // Falling 2 units gives about 6.3 units per second, well over the bound. Velocity and normal are
  // seen from the crate, so both point up.
  EXPECT_GT(crateLog.lastCollision.relativeVelocity.y, 3.0f);  // the floor comes up at the falling crate
  ASSERT_GT(crateLog.lastCollision.contactCount, 0);
  EXPECT_NEAR(crateLog.lastCollision.contacts[0].normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(crateLog.lastCollision.collider, &floor);
  EXPECT_EQ(crateLog.lastCollision.ownCollider, &crate);

  // The landing has already been logged; clearing it makes the later zero enter count mean that
  // the crate never bounced off and landed again.
  crateLog.Clear();
  floorLog.Clear();
  Steps(100);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(crateLog.Count("collision stay Floor"), 100);  // every step
  EXPECT_EQ(floorLog.Count("collision stay Crate"), 100);
  EXPECT_EQ(crateLog.Count("collision enter Floor"), 0);

  body.SetVelocity({0, 12});
  ASSERT_TRUE(world.StepUntil([&] { return crateLog.Count("collision exit Floor") > 0; }, 1.0f));
  // At 12 units per second upwards the crate is in the air for about 2.4 seconds, so these 0.4
  // seconds cannot bring a second landing.
  Steps(20);
  EXPECT_EQ(crateLog.Count("collision exit Floor"), 1);
  EXPECT_EQ(floorLog.Count("collision exit Crate"), 1);
  EXPECT_EQ(crateLog.Count("collision enter Floor"), 0);
}

// Neither object is solid and the pad has no body, yet both must hear the contact. One kinematic
// body in the pair is enough.
TEST_F(PhysicsTest, KinematicTriggerMovedByCodeEntersAndExitsAStaticTrigger) {
  Box("Pad", {0, 0}, {1, 1}, 0, true);
  auto& probe = Box("Probe", {-3, 0}, {1, 1}, 0, true);
  Body(probe.gameObject(), RigidbodyType2D::Kinematic);
  auto& log = Log(probe.gameObject());
  auto& padLog = Log(*world.Find("Pad"));

  Steps(5);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FLOAT_EQ(probe.transform().position().y, 0.0f);  // no gravity on a kinematic body

  // 30 moves of 0.2 take the probe from -3 to 3. The two unit boxes overlap only while its x is
  // between -1 and 1, so both ends are clear of the pad.
  for (int i = 0; i < 30; ++i) {  // across the pad and out the other side
    probe.transform().Translate({0.2f, 0});
    Steps(1);
  }
  EXPECT_EQ(log.Count("trigger enter Pad"), 1);
  EXPECT_EQ(log.Count("trigger exit Pad"), 1);
  EXPECT_EQ(padLog.Count("trigger enter Probe"), 1);
  EXPECT_EQ(padLog.Count("trigger exit Probe"), 1);
  EXPECT_GT(log.Count("trigger stay Pad"), 0);
  EXPECT_EQ(log.lines.front(), "trigger enter Pad");
  EXPECT_EQ(log.lines.back(), "trigger exit Pad");
}

// A collider of several parts touches another through a contact per part: the pair begins with
// the first and ends with the last, whatever the parts do in between.
TEST_F(PhysicsTest, APairOfSeveralContactsEndsWithItsLastOne) {
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "a trigger probe" : "a solid probe");
    // The second rail lies 20 units higher, out of reach of the first round's probe and rail,
    // which are still in the world.
    const float y = trigger ? 20.0f : 0.0f;
    GameObject& rail = Object(trigger ? "TriggerRail" : "Rail", {0, y});
    rail.AddComponent<EdgeCollider2D>().SetPoints({{0, 0}, {2, 0}, {4, 0}, {6, 0}});
    auto& probe = Box("Probe", {-1, y}, {0.5f, 0.5f}, 0, trigger);
    Body(probe.gameObject(), RigidbodyType2D::Kinematic);
    auto& log = Log(probe.gameObject());
    const std::string kind = trigger ? "trigger" : "collision";
    const std::string other = rail.name();
    Steps(40);  // at rest, asleep, before the rail
    for (int i = 0; i < 80; ++i) {  // along every joint of the rail and off its end
      probe.transform().Translate({0.1f, 0});
      Steps(1);
      // The probe is 0.25 wide to each side, so it leaves the rail's end at x 6.25. Stopping the
      // check at 6.2 leaves room for rounding.
      if (probe.transform().position().x < 6.2f)
        ASSERT_EQ(log.Count(kind + " exit " + other), 0) << "still on the rail at x " << probe.transform().position().x;
    }
    // One enter, a stay every step on the rail, one exit.
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines.front(), kind + " enter " + other);
    EXPECT_EQ(log.lines.back(), kind + " exit " + other);
    // All lines but the first and last must be stays, which rules out a second enter or exit at a
    // joint between segments.
    EXPECT_EQ(log.Count(kind + " stay " + other), static_cast<int>(log.lines.size()) - 2);
  }
}

// A kinematic body is neither pushed out of a static floor nor an obstacle to a dynamic body, but
// it still gets collision reports from both.
TEST_F(PhysicsTest, KinematicBodiesNeitherPushNorArePushed) {
  auto& mecha = Box("Mecha", {0, 0.4f}, {1, 1});  // sunk into the floor by 0.1
  Body(mecha.gameObject(), RigidbodyType2D::Kinematic);
  Box("Floor", {0, -0.5f}, {10, 1});
  auto& ball = Object("Ball", {0, 3});
  ball.AddComponent<CircleCollider2D>();
  Body(ball);
  auto& log = Log(mecha.gameObject());

  Steps(100);
  // Compared as equal, since even a small push out of the 0.1 overlap would be wrong.
  EXPECT_FLOAT_EQ(mecha.transform().position().y, 0.4f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);  // fell through the mecha onto the floor
  EXPECT_GT(log.Count("collision enter Floor"), 0);         // touching still reports
  EXPECT_GT(log.Count("collision enter Ball"), 0);
}

// Covers both ways a collider can vanish while touching. In either case the other side must hear
// one exit, and a collider enabled again in place must start a new contact.
TEST_F(PhysicsTest, DisablingOrDestroyingAColliderMidContactReportsExitOnce) {
  auto& pad = Box("Pad", {0, 0}, {2, 2}, 0, true);
  auto& probe = Box("Probe", {0, 0}, {1, 1});
  Body(probe.gameObject(), RigidbodyType2D::Kinematic);
  auto& padLog = Log(pad.gameObject());
  auto& probeLog = Log(probe.gameObject());
  Steps(3);
  ASSERT_EQ(padLog.Count("trigger enter Probe"), 1);

  probe.SetEnabled(false);
  Steps(10);
  EXPECT_EQ(padLog.Count("trigger exit Probe"), 1);
  EXPECT_EQ(probeLog.Count("trigger exit Pad"), 1);  // its object is still active
  // Three steps ran before the disable: the first reported the enter and the other two a stay
  // each.
  EXPECT_EQ(padLog.Count("trigger stay Probe"), 2);  // none after the disable

  probe.SetEnabled(true);
  Steps(2);
  EXPECT_EQ(padLog.Count("trigger enter Probe"), 2);

  world.engine().Destroy(probe.gameObject());
  // Cleared after the destroy call, so the exit counted below has to come from the following
  // steps. It still carries the destroyed object's name.
  padLog.Clear();
  Steps(10);
  EXPECT_EQ(padLog.Count("trigger exit Probe"), 1);
  EXPECT_EQ(padLog.lines.back(), "trigger exit Probe");
}

// Changing a collider's shape must not look like leaving and coming back. The shapes overlap
// through all the changes up to the last one, so a single enter and no exit are expected.
TEST_F(PhysicsTest, ResizingOrScalingAColliderKeepsItsPairs) {
  auto& pad = Box("Pad", {0, 0}, {2, 2}, 0, true);
  auto& probe = Box("Probe", {0.5f, 0}, {1, 1});
  Body(probe.gameObject(), RigidbodyType2D::Kinematic);
  auto& log = Log(probe.gameObject());
  Steps(2);

  for (float size : {3.0f, 0.5f, 1.5f, 0.01f, 1.0f}) {
    probe.SetSize({size, size});
    Steps(1);
  }
  // Scale 0 leaves the probe with no area at all, and even that must not end the contact.
  for (float scale : {0.0f, 2.5f, 1.0f}) {  // a tween scaling it up from nothing
    probe.transform().SetLocalScale({scale, scale});
    Steps(1);
  }
  pad.SetOffset({0.2f, 0});
  Steps(1);
  EXPECT_EQ(log.Count("trigger enter Pad"), 1);
  EXPECT_EQ(log.Count("trigger exit Pad"), 0);
  // One stay from the first two steps, five from the sizes, three from the scales and one from the
  // offset.
  EXPECT_EQ(log.Count("trigger stay Pad"), 10);

  pad.SetSize({0.1f, 0.1f});  // shrinks away from the probe's edge
  // The pad now spans x -1.05 to -0.95 while the probe spans 0 to 1, so they are apart.
  pad.SetOffset({-1, 0});
  Steps(1);
  EXPECT_EQ(log.Count("trigger exit Pad"), 1);
}

// Hides the object it meets and moves itself away, from inside the report.
class Hider : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    other.gameObject().SetActive(false);
    transform().Translate({50, 0});
  }
};

// Handlers here change the world while contacts are being reported. Contacts that have already
// begun must still be delivered, and nothing may be reported twice.
TEST_F(PhysicsTest, HandlersMayHideMoveAndDestroyObjects) {
  auto& hider = Box("Hider", {0, 0}, {2, 2}, 0, true);
  hider.gameObject().AddComponent<Hider>();
  auto& hiderLog = Log(hider.gameObject());
  std::vector<BoxCollider2D*> visitors;
  for (int i = 0; i < 3; ++i) {
    auto& visitor = Box("Visitor" + std::to_string(i), {0.2f * static_cast<float>(i), 0}, {1, 1});
    Body(visitor.gameObject(), RigidbodyType2D::Kinematic);
    Log(visitor.gameObject());
    visitors.push_back(&visitor);
  }
  Steps(3);
  EXPECT_EQ(hiderLog.Count("trigger enter Visitor0"), 1);
  // The visitor was deactivated inside its own enter report, and the hider must still hear the
  // matching exit.
  EXPECT_EQ(hiderLog.Count("trigger exit Visitor0"), 1);
  for (auto* visitor : visitors) EXPECT_FALSE(visitor->gameObject().activeSelf());
  // Three moves of 50: each visitor's enter arrived, although the first handler had already taken
  // the hider out of reach.
  EXPECT_FLOAT_EQ(hider.transform().position().x, 150.0f);

  for (auto* visitor : visitors) {
    // Activated and destroyed with no step in between, so anything set up for the contact again
    // has to be dropped before it is used.
    visitor->gameObject().SetActive(true);
    world.engine().Destroy(visitor->gameObject());
  }
  world.engine().Destroy(hider.gameObject());
  Steps(3);  // nothing touches freed objects (the sanitizer would tell)
}

// Unlike Destroy, which leads to an exit report, a scene change ends old contacts silently. The
// kept object must then meet the new scene's objects as usual.
TEST_F(PhysicsTest, SceneChangeDropsTheOldScenesContacts) {
  auto& keeper = Box("Keeper", {0, 0}, {2, 2}, 0, true);
  world.engine().DontDestroyOnLoad(keeper.gameObject());
  auto& keeperLog = Log(keeper.gameObject());
  world.engine().RegisterScene("Next", [](Engine& engine) {
    // Left at the default position and size, which overlaps the keeper at the origin.
    GameObject& visitor = engine.CreateGameObject("NewVisitor");
    visitor.AddComponent<BoxCollider2D>();
    visitor.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  });
  auto& visitor = Box("OldVisitor", {0, 0}, {1, 1});
  Body(visitor.gameObject(), RigidbodyType2D::Kinematic);
  Steps(2);
  ASSERT_EQ(keeperLog.Count("trigger enter OldVisitor"), 1);

  world.LoadScene("Next");  // frees the old visitor before any report could name it
  Steps(2);
  EXPECT_EQ(keeperLog.Count("trigger exit OldVisitor"), 0);
  EXPECT_EQ(keeperLog.Count("trigger enter NewVisitor"), 1);
}

// The beam has no body, so the contact depends on a transform change alone being noticed, within
// one step.
TEST_F(PhysicsTest, StaticColliderMovedByCodeMeetsABodyAtRest) {
  Box("Floor", {0, -0.5f}, {10, 1});
  auto& crate = Box("Crate", {0, 0.5f}, {1, 1});
  Body(crate.gameObject());
  auto& log = Log(crate.gameObject());
  auto& beam = Box("Beam", {5, 0.5f}, {0.2f, 3}, 0, true);
  Steps(200);  // long enough to fall asleep, were sleeping allowed
  EXPECT_EQ(log.Count("trigger enter Beam"), 0);

  beam.transform().SetPosition({0, 0.5f});
  Steps(1);
  EXPECT_EQ(log.Count("trigger enter Beam"), 1);
}

// A body on the parent moves colliders on its children, and the contacts of those colliders are
// reported to the parent's object.
TEST_F(PhysicsTest, ChildCollidersMoveWithTheirParentsBody) {
  Box("Floor", {0, -0.5f}, {10, 1});
  auto& root = Object("Bomb", {0, 5});
  auto& hitBox = Box("HitBox", {0, 5.5f}, {1, 1}, 0, false);
  // Parenting keeps the box at its world position, 0.5 above the root. The box's lower edge is
  // therefore level with the root, which comes to rest at y 0.
  hitBox.transform().SetParent(&root.transform());
  Body(root);  // takes over the child's collider
  EXPECT_EQ(hitBox.attachedRigidbody(), root.GetComponent<Rigidbody2D>());
  auto& rootLog = Log(root);

  Steps(150);
  EXPECT_NEAR(root.transform().position().y, 0.0f, 0.03f);
  EXPECT_NEAR(hitBox.transform().position().y, 0.5f, 0.03f);
  EXPECT_EQ(rootLog.Count("collision enter Floor"), 1);  // the body's object hears its child's contacts

  // Without an enabled body above it, the collider no longer belongs to one.
  root.GetComponent<Rigidbody2D>()->SetEnabled(false);
  EXPECT_EQ(hitBox.attachedRigidbody(), nullptr);  // static again
}

// The crate first falls through the ignored floor, then lands on it once the pair is allowed
// again. The query names the layers in the opposite order to show that the setting works both
// ways.
TEST_F(PhysicsTest, LayerMatrixDecidesWhatTouches) {
  Box("Floor", {0, -0.5f}, {10, 1}, Layers::kGround);
  auto& crate = Box("Crate", {0, 2}, {1, 1}, Layers::kPlayer);
  Body(crate.gameObject());
  physics.IgnoreLayerCollision(Layers::kPlayer, Layers::kGround);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::kGround, Layers::kPlayer));
  Steps(60);
  EXPECT_LT(crate.transform().position().y, -1.0f);

  physics.IgnoreLayerCollision(Layers::kPlayer, Layers::kGround, false);
  crate.transform().SetPosition({0, 2});
  // After 1.2 seconds of falling the crate moves at nearly 12 units per second; resetting only its
  // position would keep that speed.
  crate.attachedRigidbody()->SetVelocity({});
  Steps(100);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

// All cases run together in one world for one second. Each name is also the object's name, by
// which the results are found, so names must differ.
TEST_F(PhysicsTest, BodySettingsMoveItAsTold) {
  struct Case {
    const char* name;
    std::uint32_t constraints;
    float gravityScale;
    Vector2 velocity;
    float spin;  // degrees per second
    Vector2 expectedPosition;
    float expectedRotation;
  };
  const Case cases[] = {
      {"free fall", kConstraintsNone, 1, {}, 0, {0, -4.905f}, 0},
      {"half gravity", kConstraintsNone, 0.5f, {}, 0, {0, -2.45f}, 0},
      {"frozen y", kFreezePositionY, 1, {3, 0}, 0, {3, 0}, 0},
      {"frozen x", kFreezePositionX, 0, {3, 2}, 0, {0, 2}, 0},
      {"spin", kConstraintsNone, 0, {}, 90, {0, 0}, 90},
      {"frozen spin", kFreezeRotation, 0, {}, 90, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& ball = Object(c.name, {0, 0});
    ball.AddComponent<CircleCollider2D>();
    auto& body = Body(ball);
    body.SetConstraints(c.constraints);
    body.SetGravityScale(c.gravityScale);
    body.SetVelocity(c.velocity);
    body.SetAngularVelocity(c.spin);
    // The address difference is the case's index, giving layers 8 to 13. All balls start at the
    // origin and would push each other apart if their layers could touch. The 6 below is the
    // number of cases and has to follow the table.
    ball.SetLayer(static_cast<int>(&c - cases) + 8);  // one layer each, so the balls miss each other
    for (int other = 8; other < 8 + 6; ++other)
      if (other != ball.layer()) physics.IgnoreLayerCollision(ball.layer(), other);
  }
  Steps(50);  // one second
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Transform& t = world.Find(c.name)->transform();
    EXPECT_NEAR(t.position().x, c.expectedPosition.x, 0.15f);
    // The tolerance covers stepwise integration: 9.81 * 0.02 * 0.02 summed over 1 to 50 gives
    // 5.00, against 4.905 by formula.
    EXPECT_NEAR(t.position().y, c.expectedPosition.y, 0.15f);
    EXPECT_NEAR(t.rotation(), c.expectedRotation, 0.5f);
  }
}

// A physics world reads its settings when it is constructed, so each change is checked on a new
// instance. This is a plain TEST because the fixture would already have made one.
TEST(PhysicsSettings, GravityAndTriggerQueriesComeFromSettings) {
  TestWorld world;
  EXPECT_EQ(world.engine().AddSystem<PhysicsWorld>().gravity(), (Vector2{0, -9.81f}));
  Settings::Set("physics.gravity", "[0, -20]");
  Settings::Set("physics.queriesHitTriggers", "false");
  PhysicsWorld second;
  EXPECT_EQ(second.gravity(), (Vector2{0, -20}));
  EXPECT_FALSE(second.queriesHitTriggers());
  Settings::Set("physics.gravity", "down");
  PhysicsWorld third;
  // A value that cannot be parsed gives the default gravity, not the -20 set before it, and the
  // log names the setting.
  EXPECT_EQ(third.gravity(), (Vector2{0, -9.81f}));
  EXPECT_NE(Log::Captured().find("physics.gravity"), std::string::npos);
}

}  // namespace

// Switching the trigger flag during contact ends one kind of contact and begins the other within a
// single step, though nothing has moved.
TEST_F(PhysicsTest, AContactTurnedFromTriggerToSolidAndBackIsANewContactEachTime) {
  auto& pad = Box("Pad", {0, 0}, {2, 2});
  pad.SetTrigger(true);
  auto& probe = Box("Probe", {0.5f, 0}, {1, 1});
  Body(probe.gameObject(), RigidbodyType2D::Kinematic);
  auto& log = Log(probe.gameObject());
  Steps(40);  // long enough for the probe to fall asleep inside the pad
  ASSERT_EQ(log.Count("trigger enter Pad"), 1);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    log.Clear();
    pad.SetTrigger(false);
    Steps(1);
    EXPECT_EQ(log.Count("trigger exit Pad"), 1);
    EXPECT_EQ(log.Count("collision enter Pad"), 1);
    // The old kind must not add a stay in the step that ends it.
    EXPECT_EQ(log.Count("trigger stay Pad"), 0);
    Steps(40);
    // The enter was reported one step earlier, so each of these 40 steps gives a stay, even with
    // both objects at rest.
    EXPECT_EQ(log.Count("collision stay Pad"), 40);
    log.Clear();
    pad.SetTrigger(true);
    Steps(1);
    EXPECT_EQ(log.Count("collision exit Pad"), 1);
    EXPECT_EQ(log.Count("trigger enter Pad"), 1);
    EXPECT_EQ(log.Count("collision stay Pad"), 0);
    // Lets the probe come to rest again, so the second round starts from the same state as the
    // first.
    Steps(40);
  }
}
