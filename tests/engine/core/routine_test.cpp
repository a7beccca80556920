/*
 * Checks coroutines that run on behalf of a host behaviour: when they resume after a wait, and
 * what ends them early. Waiter's routines change its stage as they pass each wait, so a test can
 * read how far one has come. Tests drive time with Step and StepSeconds, and the time scale
 * decides whether a wait in game time moves at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
class Waiter : public Behaviour {
 public:
  // The routines share this one field, some setting it and some adding to it, so a test that uses
  // a waiter again sets it back first.
  int stage = 0;
  // Taken from the real clock for both kinds of wait, so the length of a game wait can be measured
  // across a pause. It stays -1 until a wait ends.
  double doneAt = -1;
  Routine GameWait(float s) {
    stage = 1;
    co_await Seconds(s);
    stage = 2;
    doneAt = Time::realtimeSinceStartup();
  }
  Routine RealWait(float s) {
    stage = 1;
    co_await RealSeconds(s);
    stage = 2;
    doneAt = Time::realtimeSinceStartup();
  }
  Routine Frames() {
    co_await NextFrame();
    stage = 1;
    co_await NextFrame();
    stage = 2;
  }
  Routine Inner() {
    co_await Seconds(0.1f);
    stage += 10;
  }
  Routine Outer() {
    // Resumes only when Inner has run to its end. From stage 0 that gives 10 from Inner and then 1
    // here, 11 in all, while 10 alone would mean that Outer never came back.
    co_await Inner();
    stage += 1;
  }
  Routine WaitFlag() {
    // The condition reads the flag through this, so it sees a change made after the wait began.
    co_await Until([this] { return flag; });
    stage = 5;
  }
  bool flag = false;
};

struct Routines : ::testing::Test {
  TestWorld world;
  // Its initialiser uses the world, so the world must be declared above it.
  Waiter& waiter = world.engine().CreateGameObject("W").AddComponent<Waiter>();
  void TearDown() override { Time::SetTimeScale(1); }
};
}  // namespace

TEST_F(Routines, RunAtOnceToTheFirstWait) {
  waiter.StartRoutine(waiter.GameWait(1));
  EXPECT_EQ(waiter.stage, 1);
}

TEST_F(Routines, GameWaitStandsStillAtTimeScaleZeroButRealWaitDoesNot) {
  Waiter& real = world.engine().CreateGameObject("R").AddComponent<Waiter>();
  Time::SetTimeScale(0);
  waiter.StartRoutine(waiter.GameWait(2));
  real.StartRoutine(real.RealWait(2));
  // With game time at a stop, 3 s of steps end the 2 s real wait and leave the game wait at its
  // start.
  world.StepSeconds(3);
  EXPECT_EQ(waiter.stage, 1);
  EXPECT_EQ(real.stage, 2);
  EXPECT_NEAR(real.doneAt, 2.0, 0.02);
  const double resumedAt = Time::realtimeSinceStartup();
  Time::SetTimeScale(1);
  world.StepSeconds(2.1f);
  EXPECT_EQ(waiter.stage, 2);
  EXPECT_NEAR(waiter.doneAt - resumedAt, 2.0, 0.02) << "ends 2 s after play resumes";
}

TEST_F(Routines, NeverResumeOnceTheHostIsDeactivatedOrDestroyed) {
  waiter.StartRoutine(waiter.GameWait(0.5f));
  waiter.gameObject().SetActive(false);
  world.StepSeconds(1);
  // Showing the host again does not bring back a routine that ended when it was hidden, so the
  // stage stays at 1.
  waiter.gameObject().SetActive(true);
  world.StepSeconds(1);
  EXPECT_EQ(waiter.stage, 1);

  Waiter& doomed = world.engine().CreateGameObject("D").AddComponent<Waiter>();
  doomed.StartRoutine(doomed.GameWait(0.5f));
  world.engine().Destroy(doomed.gameObject());
  world.StepSeconds(1);  // resuming would touch freed memory; the sanitizer would say so
  EXPECT_EQ(world.engine().routineCount(), 0u);
}

TEST_F(Routines, AHostHiddenAndShownInOneFrameKeepsNoneOfItsRoutines) {
  // Twice, and with a routine waiting on another, so that a stop which only looks at the host
  // when a wait ends is caught.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    waiter.stage = 0;
    waiter.flag = false;
    waiter.StartRoutine(waiter.GameWait(0.1f));
    Waiter& nested = world.engine().CreateGameObject("N").AddComponent<Waiter>();
    nested.StartRoutine(nested.Outer());
    waiter.gameObject().SetActive(false);
    waiter.gameObject().SetActive(true);
    nested.gameObject().SetActive(false);
    nested.gameObject().SetActive(true);
    // Long enough for both 0.1 s waits to have ended. The plain routine stays at the 1 it set
    // before its wait, and the nested pair at 0 because Inner never got past its own.
    world.StepSeconds(0.5f);
    EXPECT_EQ(waiter.stage, 1);
    EXPECT_EQ(nested.stage, 0);

    // What it starts once shown runs.
    waiter.StartRoutine(waiter.WaitFlag());
    // Set after the routine has begun to wait, so it is a later check of the condition that lets
    // it go on.
    waiter.flag = true;
    world.Step();
    EXPECT_EQ(waiter.stage, 5);
    world.engine().Destroy(nested.gameObject());
    world.Step();
  }
}

TEST_F(Routines, InactiveHostStartsNothing) {
  waiter.gameObject().SetActive(false);
  // Calling GameWait only creates the coroutine, and its body first runs inside StartRoutine. A
  // refused start therefore leaves the stage at 0 and gives a handle that tests false.
  EXPECT_FALSE(waiter.StartRoutine(waiter.GameWait(1)));
  EXPECT_EQ(waiter.stage, 0);
}

TEST_F(Routines, StopByHandle) {
  RoutineHandle h = waiter.StartRoutine(waiter.GameWait(0.2f));
  waiter.StopRoutine(h);
  world.StepSeconds(1);
  // Stopping does not undo what ran before the wait, so the stage is 1 and not 0.
  EXPECT_EQ(waiter.stage, 1);
}

TEST_F(Routines, FramesConditionsAndNestedRoutines) {
  waiter.StartRoutine(waiter.Frames());
  EXPECT_EQ(waiter.stage, 0);
  world.Step();
  EXPECT_EQ(waiter.stage, 1);
  world.Step();
  EXPECT_EQ(waiter.stage, 2);

  waiter.stage = 0;
  waiter.StartRoutine(waiter.Outer());
  world.StepSeconds(0.2f);
  EXPECT_EQ(waiter.stage, 11);

  waiter.StartRoutine(waiter.WaitFlag());
  // Three frames with the flag down must change nothing, and one frame with it up is enough.
  world.Step(3);
  EXPECT_EQ(waiter.stage, 11);
  waiter.flag = true;
  world.Step();
  EXPECT_EQ(waiter.stage, 5);
}
