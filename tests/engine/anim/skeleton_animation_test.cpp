/*
 * Checks the component that plays a skeleton on a game object: how it follows frame time, real
 * time, enabling, the object's position and the renderer beside it. A test world advances the
 * engine in fixed frames of 1/60 s, and the component moves its animation state along with them.
 * Tests reach that state directly to start animations, then step the world and read track times,
 * bone positions or renderer fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/core/Time.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
struct Skeletons : ::testing::Test {
  // Adds a skeleton to a new object. The name isn't final here: the last test overwrites it right
  // after this call and gets the behaviour of a missing skeleton.
  SkeletonAnimation& Make(const char* name = "Body") {
    GameObject& object = world.engine().CreateGameObject(name);
    auto& skeleton = object.AddComponent<SkeletonAnimation>();
    skeleton.skeletonName = "sample";
    return skeleton;
  }
  // Unknown names are reported once per loaded skeleton: start each test from a fresh load.
  void SetUp() override { SkeletonData::ClearCache(); }
  // The time scale is static and outlives the world, so a test that leaves it at 0 would freeze
  // the ones after it.
  void TearDown() override { Time::SetTimeScale(1); }
  TestWorld world;
};

class DoorWaiter : public Behaviour {
 public:
  // Set this before the world first steps, because the routine begun in Start uses it without a
  // check.
  SkeletonAnimation* door = nullptr;
  bool closed = false;
  void Start() override { StartRoutine(Close()); }
  Routine Close() {
    // The wait is tied to this one entry, so the routine resumes when that attack completes, 0.5 s
    // after it was set.
    co_await WaitForComplete(door->state().SetAnimation(0, "attack", false));
    closed = true;
  }
};
}  // namespace

TEST_F(Skeletons, EventsFireInTheFrameThatReachesThem) {
  SkeletonAnimation& body = Make();
  std::vector<double> times;
  Subscription sub = body.state().onEvent.Subscribe(body, [&](TrackEntry&, const AnimationEvent& ev) {
    if (ev.name == "AStang") times.push_back(Time::time());
  });
  body.state().SetAnimation(0, "Dead", true);
  world.StepSeconds(2.7f);
  // "AStang" at 0.6 s of each 1 s loop; the frame that reaches it reports it.
  ASSERT_EQ(times.size(), 3u);
  // The event is due at 0.6, 1.6 and 2.6 s, all within the 2.7 s played. It may be seen up to one
  // frame later but never earlier, with 1e-4 to allow for float drift.
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(times[i], 0.6 + i - 1e-4);
    EXPECT_LE(times[i], 0.6 + i + TestWorld::kFrame + 1e-4);
  }
}

TEST_F(Skeletons, GameTimeSkeletonsStandStillAtTimeScaleZeroRealTimeOnesGoOn) {
  SkeletonAnimation& game = Make("Game");
  SkeletonAnimation& ui = Make("Door");
  ui.useRealTime = true;
  auto g = game.state().SetAnimation(0, "idle", true);
  auto u = ui.state().SetAnimation(0, "idle", true);
  world.Step(6);
  const float before = g->trackTime();
  EXPECT_NEAR(before, 0.1f, 1e-4f);
  Time::SetTimeScale(0);
  // Real time goes on: 6 + 30 frames make 0.6 s for the door, while the other stays at the 0.1 s
  // of its first 6 frames.
  world.Step(30);
  EXPECT_FLOAT_EQ(g->trackTime(), before);
  EXPECT_NEAR(u->trackTime(), 0.6f, 1e-4f);
}

TEST_F(Skeletons, InactiveOrDisabledSkeletonsDoNotAdvance) {
  SkeletonAnimation& body = Make();
  auto entry = body.state().SetAnimation(0, "idle", true);
  body.SetEnabled(false);
  world.Step(10);
  // Enabled again first, so in the second half only the inactive object can be what holds the
  // animation back.
  body.SetEnabled(true);
  body.gameObject().SetActive(false);
  world.Step(10);
  EXPECT_FLOAT_EQ(entry->trackTime(), 0);
}

TEST_F(Skeletons, ARoutineWaitsForAnAnimationToComplete) {
  SkeletonAnimation& door = Make("Door");
  auto& waiter = world.engine().CreateGameObject("Transition").AddComponent<DoorWaiter>();
  waiter.door = &door;
  // 0.45 s is short of the attack's 0.5 s, and the further 0.1 s leaves room for the frame in
  // which the routine starts.
  world.StepSeconds(0.45f);
  EXPECT_FALSE(waiter.closed);
  world.StepSeconds(0.1f);
  EXPECT_TRUE(waiter.closed);
}

TEST_F(Skeletons, BonesFollowTheObjectAndTheFlip) {
  SkeletonAnimation& body = Make();
  body.transform().SetPosition({2, 1});
  Bone* gun = body.FindBone("gun");
  ASSERT_NE(gun, nullptr);
  // The gun sits 0.4 right of and 0.6 above the object at (2, 1). Flipping mirrors x around the
  // object, 2 - 0.4 = 1.6, and leaves y alone.
  EXPECT_FLOAT_EQ(body.BoneWorldPosition(*gun).x, 2.4f);
  EXPECT_FLOAT_EQ(body.BoneWorldPosition(*gun).y, 1.6f);
  body.SetFlipX(true);
  EXPECT_FLOAT_EQ(body.BoneWorldPosition(*gun).x, 1.6f);

  // Moving a bone to a world point, then back to its setup pose.
  body.SetBoneWorldPosition(*gun, {0, 3});
  EXPECT_FLOAT_EQ(body.BoneWorldPosition(*gun).x, 0);
  EXPECT_FLOAT_EQ(body.BoneWorldPosition(*gun).y, 3);
  body.ClearState();
  EXPECT_FLOAT_EQ(body.BoneWorldPosition(*gun).y, 1.6f);
}

TEST_F(Skeletons, FlipAndColoursShowOnTheRenderer) {
  GameObject& object = world.engine().CreateGameObject("Creep");
  auto& renderer = object.AddComponent<Renderer>();
  renderer.offset = {0.3f, 0};
  auto& body = object.AddComponent<SkeletonAnimation>();
  body.skeletonName = "sample";
  body.SetFlipX(true);
  // The repeat is deliberate: the setter takes a state and doesn't toggle, or the offset would be
  // back at 0.3.
  body.SetFlipX(true);
  EXPECT_FLOAT_EQ(renderer.offset.x, -0.3f);
  EXPECT_TRUE(body.flipX());
  body.SetColor({1, 0, 0, 0.5f});
  body.SetFillColor(Color::Red());
  body.SetFillPhase(1);
  EXPECT_EQ(renderer.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(renderer.fillColor, Color::Red());
  EXPECT_FLOAT_EQ(renderer.fillPhase, 1);
  // Whoever writes the renderer (the hit flash), the skeleton reads it back.
  renderer.fillPhase = 0;
  EXPECT_FLOAT_EQ(body.fillPhase(), 0);
}

TEST_F(Skeletons, UnknownSkinsBonesAndSkeletonsAreLoggedAndIgnored) {
  SkeletonAnimation& body = Make();
  EXPECT_TRUE(body.SetSkin("Stryker"));
  EXPECT_FALSE(body.SetSkin("Nobody"));
  EXPECT_FALSE(body.SetSkin("Nobody"));
  EXPECT_EQ(body.skeleton().skinName(), "Stryker");
  EXPECT_EQ(body.FindBone("tail"), nullptr);
  const std::string& log = Log::Captured();
  EXPECT_NE(log.find("no skin named 'Nobody'"), std::string::npos);
  // The first and last match are the same, so two failed calls gave one message.
  EXPECT_EQ(log.find("no skin named 'Nobody'"), log.rfind("no skin named 'Nobody'"));
  EXPECT_NE(log.find("no bone named 'tail'"), std::string::npos);

  SkeletonAnimation& missing = Make("Ghost");
  missing.skeletonName = "no_such_skeleton";
  auto entry = missing.state().SetAnimation(0, "idle", true);
  // Stepping must also work for a component without a skeleton, whose entry has already ended.
  world.Step(3);
  EXPECT_TRUE(entry->isEnded());
  EXPECT_NE(Log::Captured().find("no_such_skeleton"), std::string::npos);
}
