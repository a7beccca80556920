/*
 * Checks the order in which the engine calls a behaviour's hooks, and when destruction and
 * activation take effect. Recorder adds each call to one list shared by all objects, so the order
 * between objects shows too. Most comparisons take the whole list, which makes an extra call fail
 * as surely as a missing one. Counter only counts, for the test of how many updates and fixed
 * steps a stretch of time gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
std::vector<std::string> calls;

class Recorder : public Behaviour {
 public:
  // Read at the moment of each call, so an entry shows whether the label had been set by then.
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

class Counter : public Behaviour {
 public:
  int updates = 0, fixed = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
};

struct FrameOrder : ::testing::Test {
  // The list is global and would otherwise still hold the calls of the test before.
  void SetUp() override { calls.clear(); }
  TestWorld world;
};
}  // namespace

TEST_F(FrameOrder, AwakeEnableAndStartComeBeforeTheFirstUpdate) {
  GameObject& object = world.engine().CreateGameObject("A");
  object.AddComponent<Recorder>();
  world.Step(1, 0.01f);  // shorter than a fixed step: no FixedUpdate yet
  EXPECT_EQ(calls,
            (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(FrameOrder, TemplateFieldsAreSetBeforeAwake) {
  // The label is set after AddComponent returns, so "named.Awake" shows that Instantiate holds
  // Awake back until this function is done.
  world.engine().RegisterTemplate("Named",
                                  [](GameObject& root) { root.AddComponent<Recorder>().label = "named"; });
  world.engine().Instantiate("Named");
  // Ends the test here if nothing was recorded, because front() on an empty vector is undefined.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "named.Awake");
}

TEST_F(FrameOrder, FixedStepsAccumulateFromFrameTime) {
  Counter& c = world.engine().CreateGameObject("C").AddComponent<Counter>();
  world.Step(6, 1.0f / 60.0f);  // 0.1 s: five 0.02 s steps
  EXPECT_EQ(c.updates, 6);
  EXPECT_EQ(c.fixed, 5);
  Time::SetTimeScale(0);
  // At scale 0 no game time builds up towards a fixed step, yet Update still runs once a frame: 6
  // + 10 = 16.
  world.Step(10);
  EXPECT_EQ(c.fixed, 5) << "no physics while the game stands still";
  EXPECT_EQ(c.updates, 16);
  Time::SetTimeScale(1);
}

TEST_F(FrameOrder, DestroyHappensAtTheEndOfTheFrame) {
  GameObject& object = world.engine().CreateGameObject("A");
  object.AddComponent<Recorder>();
  GameObject& child = world.engine().CreateGameObject("Child", &object.transform());
  child.AddComponent<Recorder>().label = "c";
  // Lets both objects wake and start first, so that after the clear the list holds only what the
  // destruction causes. Two frames of 0.005 s stay below one fixed step of 0.02 s, so no
  // FixedUpdate slips in.
  world.Step(1, 0.005f);
  Handle<GameObject> handle(&object);
  Handle<GameObject> childHandle(&child);
  calls.clear();
  world.engine().Destroy(object);
  EXPECT_TRUE(handle.Get()) << "still there until the frame ends";
  world.Step(1, 0.005f);
  EXPECT_FALSE(handle.Get());
  EXPECT_FALSE(childHandle.Get());
  // The child goes with its parent though only the parent was named, and the parent finishes both
  // hooks before the child's begin. Neither gets another Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy", "c.OnDisable", "c.OnDestroy"}))
      << "a doomed object takes no further part in the frame";
}

TEST_F(FrameOrder, DelayedDestroyWaitsGameTime) {
  GameObject& object = world.engine().CreateGameObject("A");
  Handle<GameObject> handle(&object);
  world.engine().Destroy(object, 0.5f);
  // 0.45 s is short of the 0.5 s delay, and the further 0.1 s makes 0.55 s, which is past it.
  world.StepSeconds(0.45f);
  EXPECT_TRUE(handle.Get());
  world.StepSeconds(0.1f);
  EXPECT_FALSE(handle.Get());
}

TEST_F(FrameOrder, DeactivationCallsOnDisableAndAwakeWaitsForActivation) {
  GameObject& parent = world.engine().CreateGameObject("P");
  parent.SetActive(false);
  // The child is itself active but sits under an inactive parent, and that alone holds back its
  // Awake.
  GameObject& child = world.engine().CreateGameObject("Child", &parent.transform());
  child.AddComponent<Recorder>();
  world.Step(1, 0.001f);
  EXPECT_TRUE(calls.empty()) << "an object that was never active is never awake";
  parent.SetActive(true);
  world.Step(1, 0.001f);
  // No step follows before the check, so OnDisable has to be called from within SetActive.
  parent.SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                             "r.OnDisable"}));
  // Lookup by name passes over inactive objects, unlike lookup by path.
  EXPECT_EQ(world.engine().Find("Child"), nullptr);
  EXPECT_EQ(world.engine().FindByPath("P/Child"), &child) << "paths reach inactive objects";
}
