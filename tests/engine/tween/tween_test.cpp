/*
 * Runs tweens against a simulated game clock and checks where values stand after a given time. A
 * Tweens factory call starts a tween and returns a handle for chained settings such as ease,
 * delay, loops and callbacks; the world's steps then advance it. The cases cover end values,
 * in-between values, easing curves, loops, sequences, killing, pausing, destroyed targets and the
 * TweenPath component. Many setters and callbacks capture a test's locals by reference, so those
 * locals have to outlive the stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Renderer.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/TweenPath.hpp"
#include "engine/tween/Tweens.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
struct Tweening : ::testing::Test {
  GameObject& Object(const char* name = "Thing") { return world.engine().CreateGameObject(name); }
  // The time scale is static state that outlasts a test, so a value changed by one test must not
  // leak into the next.
  void TearDown() override { Time::SetTimeScale(1); }
  TestWorld world;
};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
}  // namespace

TEST_F(Tweening, EachKindEndsAtItsValue) {
  struct Case {
    const char* kind;
    std::function<Tween(GameObject&)> make;
    std::function<void(GameObject&)> check;
  };
  // Shared by the value kinds.
  float value = 0;
  Vector2 point;
  Color colour = Color::White();
  std::string text;
  const std::vector<Case> cases{
      {"move",
       [](GameObject& o) {
         return Tweens::Move(o.transform(), {3, -2}, 0.5f);
       },
       [](GameObject& o) {
         ExpectNear(o.transform().position(), {3, -2});
       }},
      {"move x keeps y", [](GameObject& o) { return Tweens::MoveX(o.transform(), 4, 0.5f); },
       [](GameObject& o) {
         ExpectNear(o.transform().position(), {4, 1});
       }},
      {"move y keeps x", [](GameObject& o) { return Tweens::MoveY(o.transform(), -1, 0.5f); },
       [](GameObject& o) {
         ExpectNear(o.transform().position(), {1, -1});
       }},
      {"local move",
       [](GameObject& o) {
         return Tweens::Move(o.transform(), {2, 2}, 0.5f, Space::Local);
       },
       [](GameObject& o) {
         ExpectNear(o.transform().localPosition(), {2, 2});
       }},
      {"local move x", [](GameObject& o) { return Tweens::MoveX(o.transform(), 5, 0.5f, Space::Local); },
       [](GameObject& o) {
         ExpectNear(o.transform().localPosition(), {5, 1});
       }},
      {"jump",
       [](GameObject& o) {
         return Tweens::Jump(o.transform(), {6, 1}, 3, 2, 0.5f);
       },
       [](GameObject& o) {
         ExpectNear(o.transform().position(), {6, 1});
       }},
      {"path",
       [](GameObject& o) {
         return Tweens::Path(o.transform(), {{4, 1}, {4, 5}}, 0.5f);
       },
       [](GameObject& o) {
         ExpectNear(o.transform().position(), {4, 5});
       }},
      {"closed path",
       [](GameObject& o) {
         return Tweens::Path(o.transform(), {{4, 1}, {4, 5}}, 0.5f, {true});
       },
       [](GameObject& o) {
         // Closing the path adds a leg back to the start, so the end is (1, 1) and not the last
         // waypoint.
         ExpectNear(o.transform().position(), {1, 1});
       }},
      {"rotate", [](GameObject& o) { return Tweens::Rotate(o.transform(), 90, 0.5f); },
       [](GameObject& o) { EXPECT_NEAR(o.transform().rotation(), 90, 1e-3f); }},
      {"scale", [](GameObject& o) { return Tweens::Scale(o.transform(), 6, 0.5f); },
       [](GameObject& o) {
         ExpectNear(o.transform().localScale(), {6, 6});
       }},
      {"fade", [](GameObject& o) { return Tweens::Fade(*o.GetComponent<Renderer>(), 0.3f, 0.5f); },
       [](GameObject& o) { EXPECT_NEAR(o.GetComponent<Renderer>()->color.a, 0.3f, 1e-5f); }},
      {"fill amount",
       [&](GameObject&) {
         // The target of 1.5 is beyond a full fill and is held to 1, which the check expects.
         return Tweens::FillAmount([&] { return value; }, [&](float v) { value = v; }, 1.5f, 0.5f);
       },
       [&](GameObject&) { EXPECT_FLOAT_EQ(value, 1); }},
      {"typed text",
       [&](GameObject&) {
         return Tweens::Text([&](const std::string& s) { text = s; }, "<b>Ready</b>!", 0.5f);
       },
       [&](GameObject&) { EXPECT_EQ(text, "<b>Ready</b>!"); }},
      {"float",
       [&](GameObject&) {
         return Tweens::To([&] { return value; }, [&](float v) { value = v; }, -7.0f, 0.5f);
       },
       [&](GameObject&) { EXPECT_FLOAT_EQ(value, -7); }},
      {"vector",
       [&](GameObject&) {
         return Tweens::To([&] { return point; }, [&](Vector2 v) { point = v; }, Vector2{1, 9}, 0.5f);
       },
       [&](GameObject&) {
         ExpectNear(point, {1, 9});
       }},
      {"colour",
       [&](GameObject&) {
         return Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color::Red(), 0.5f);
       },
       [&](GameObject&) { EXPECT_EQ(colour, Color::Red()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    GameObject& parent = Object("Parent");
    // The parent sits off the origin so that world and local results differ: an object at world
    // (1, 1) has local (-9, 1). A local move to x 5 must end at local (5, 1), which is world (15,
    // 1).
    parent.transform().SetPosition({10, 0});
    GameObject& o = world.engine().CreateGameObject("Thing", &parent.transform());
    o.transform().SetPosition({1, 1});
    o.AddComponent<Renderer>();
    bool completed = false;
    c.make(o).OnComplete([&] { completed = true; });
    // 0.45 s is short of the 0.5 s duration and 0.55 s is past it, so completion must fall inside
    // the second call. The margins of 0.05 s keep frame rounding from deciding the result.
    world.StepSeconds(0.45f);
    EXPECT_FALSE(completed);
    world.StepSeconds(0.1f);
    EXPECT_TRUE(completed);
    c.check(o);
    world.engine().Destroy(parent);
    world.Step();
  }
}

TEST_F(Tweening, InBetweenValuesFollowTheirKind) {
  GameObject& o = Object();
  // Path at constant speed: 4 units along (0,0)->(3,0)->(3,1); halfway is 2 units along.
  Tweens::Path(o.transform(), {{3, 0}, {3, 1}}, 1).SetEase(Ease::Linear);
  world.StepSeconds(0.5f);
  ExpectNear(o.transform().position(), {2, 0}, 1e-3f);

  GameObject& j = Object("Jumper");
  float top = 0;
  // The jump ends back at y 0, so its peak can be seen only while it runs; OnUpdate samples it in
  // flight.
  Tweens::Jump(j.transform(), {4, 0}, 2, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
    top = std::max(top, j.transform().position().y);
  });
  world.StepSeconds(1.1f);
  EXPECT_NEAR(top, 2, 0.01f);

  // Turning from 350 to 10 degrees goes the short way, through 0.
  GameObject& r = Object("Turner");
  r.transform().SetRotation(350);
  std::vector<float> angles;
  Tweens::Rotate(r.transform(), 10, 1).SetEase(Ease::Linear).OnUpdate([&] {
    angles.push_back(r.transform().rotation());
  });
  world.StepSeconds(1.1f);
  // The angle is not wrapped at 360: it runs from 350 up to 370, the same direction as 10. The
  // long way round would drop below 350 and fail the first check.
  for (float a : angles) EXPECT_GE(a, 349.9f);
  EXPECT_NEAR(angles.back(), 370, 1e-3f);

  std::vector<std::string> typed;
  // Tags take no typing time: the opening tag comes with the H and the closing one with the last
  // letter. The two-byte é arrives whole. The setter runs when the shown text changes, not per
  // frame, or the list would hold far more than three entries.
  Tweens::Text([&](const std::string& s) { typed.push_back(s); }, "<color=red>Hé</color>", 1)
      .SetEase(Ease::Linear);
  world.StepSeconds(1.1f);
  EXPECT_EQ(typed, (std::vector<std::string>{"", "<color=red>H", "<color=red>Hé</color>"}));
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so the curves need to lie without gaps between Linear and
  // InOutFlash; one added outside that range would go untested.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutFlash); ++i) {
    Ease ease = static_cast<Ease>(i);
    EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-5f) << i;
    EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-5f) << i;
  }
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0) << "back pulls away first";
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1) << "elastic overshoots";
  // Flashes: to the end and back; an even count ends where it began.
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 0.5f, 2), 1);
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 1, 2), 0);
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 1, 3), 1);
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InOutFlash, 1, 4), 0);
}

TEST_F(Tweening, DelayTimeScaleAndRealTime) {
  float game = 0, real = 0;
  Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 0.5f)
      .SetDelay(0.25f)
      .SetEase(Ease::Linear);
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f)
      .SetRealTime()
      .SetEase(Ease::Linear);
  // The delay of 0.25 s outlasts this step, while the real-time tween has done 0.2 / 0.5 = 0.4 of
  // its way.
  world.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(game, 0) << "still in its delay";
  EXPECT_NEAR(real, 0.4f, 1e-4f);
  Time::SetTimeScale(0);
  world.StepSeconds(0.35f);
  EXPECT_FLOAT_EQ(game, 0);
  EXPECT_FLOAT_EQ(real, 1);
  Time::SetTimeScale(1);
  world.StepSeconds(0.3f);
  // Scaled time is now 0.2 + 0.3 = 0.5 s, as the stopped stretch added nothing. Less the delay,
  // 0.25 s of the 0.5 s duration have run, which is half.
  EXPECT_NEAR(game, 0.5f, 1e-4f);

  // The playback speed factor.
  float fast = 0;
  Tweens::To([&] { return fast; }, [&](float v) { fast = v; }, 1.0f, 1).SetTimeScale(2).SetEase(Ease::Linear);
  world.StepSeconds(0.25f);
  EXPECT_NEAR(fast, 0.5f, 1e-4f);
}

TEST_F(Tweening, LoopsRestartYoyoAndForEver) {
  float a = 0, b = 0, c = 0;
  int steps = 0, completes = 0;
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.2f)
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.2f).SetLoops(2, LoopType::Yoyo);
  Tween forever =
      Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.2f).SetLoops(-1, LoopType::Yoyo);
  // 0.3 s is halfway through the second 0.2 s loop, where a yoyo runs backwards from 1.
  world.StepSeconds(0.3f);
  EXPECT_GT(b, 0.3f) << "on its way back";
  world.StepSeconds(1.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0) << "a yoyo of two loops ends where it began";
  EXPECT_TRUE(forever.IsActive());
  EXPECT_GE(forever.CompletedLoops(), 6);
  // A single long step still passes every loop end.
  float d = 0;
  int dSteps = 0;
  Tweens::To([&] { return d; }, [&](float v) { d = v; }, 1.0f, 0.01f).SetLoops(20).OnStepComplete([&] {
    ++dSteps;
  });
  // One frame of 0.3 s covers all 20 loops, which take 0.2 s together; the step callback must
  // still run once per loop.
  world.Step(1, 0.3f);
  EXPECT_EQ(dSteps, 20);
}

TEST_F(Tweening, CallbacksComeInOrder) {
  std::vector<std::string> calls;
  float v = 0;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.05f)
      .OnStart([&] { calls.push_back("start"); })
      .OnUpdate([&] {
        // Folds a run of updates into one entry, whatever the frame count. back() needs a
        // non-empty list, which holds because the start callback has run before.
        if (calls.back() != "update") calls.push_back("update");
      })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  world.StepSeconds(0.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "complete", "kill"}));
}

TEST_F(Tweening, SequencesPlaceTheirParts) {
  GameObject& o = Object();
  std::vector<std::pair<std::string, double>> at;
  // Returns a callback that notes its name and the game time when it fires. The name is copied
  // because the parameter is gone by then; the list is held by reference.
  auto mark = [&](std::string what) { return [&at, what] { at.emplace_back(what, Time::time()); }; };
  Sequence seq = Tweens::CreateSequence();
  // Append places a part at the current end, Join starts it with the part appended last, and
  // Insert uses an absolute time. So the first move runs 0 to 0.5, the scale 0 to 0.25, the gap
  // 0.5 to 0.75 and the second move 0.75 to 1.25. The inserted rotation, 0.1 to 0.2, lies within
  // that span and leaves the total at 1.25.
  seq.Append(Tweens::MoveX(o.transform(), 2, 0.5f).OnComplete(mark("first move")))
      .Join(Tweens::Scale(o.transform(), 2, 0.25f).OnComplete(mark("scale")))
      .AppendInterval(0.25f)
      .AppendCallback(mark("callback"))
      .Append(Tweens::MoveY(o.transform(), 3, 0.5f).OnStart(mark("second move")))
      .Insert(0.1f, Tweens::Rotate(o.transform(), 45, 0.1f).OnComplete(mark("rotate")))
      .InsertCallback(0, mark("at zero"));
  seq.OnComplete(mark("sequence"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
  world.StepSeconds(1.5f);
  const std::vector<std::pair<std::string, double>> expected{
      {"at zero", 0.0},   {"rotate", 0.2},       {"scale", 0.25},   {"first move", 0.5},
      {"callback", 0.75}, {"second move", 0.75}, {"sequence", 1.25}};
  ASSERT_EQ(at.size(), expected.size());
  // The time window below runs from the expected time to one frame later, because a callback fires
  // in the first frame that reaches its time. Its centre is therefore shifted by half a frame.
  for (std::size_t i = 0; i < at.size(); ++i) {
    EXPECT_EQ(at[i].first, expected[i].first);
    // Made before the first frame, so the sequence's clock is the game's, to within a frame.
    EXPECT_NEAR(at[i].second, expected[i].second + TestWorld::kFrame / 2, TestWorld::kFrame / 2 + 1e-4)
        << at[i].first;
  }
  // The second move started from where the first one ended.
  ExpectNear(o.transform().position(), {2, 3});
}

TEST_F(Tweening, LoopedSequencesStartEachLoopAfreshAndALongStepMissesNothing) {
  GameObject& o = Object();
  int callbacks = 0, loops = 0;
  // One loop lasts 0.1 + 0.1 = 0.2 s, so three take 0.6 s, which is what the two 0.3 s frames add
  // up to. The first frame ends in the middle of the second loop.
  Sequence seq = Tweens::CreateSequence();
  seq.Append(Tweens::MoveX(o.transform(), 1, 0.1f))
      .AppendCallback([&] { ++callbacks; })
      .Append(Tweens::MoveX(o.transform(), 0, 0.1f));
  seq.SetLoops(3).OnStepComplete([&] { ++loops; });
  world.Step(1, 0.3f);  // 0.3 s is at most one frame's worth of game time
  world.Step(1, 0.3f);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(loops, 3);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FLOAT_EQ(o.transform().position().x, 0);
}

TEST_F(Tweening, KillByIdByTargetAndWithCompletion) {
  GameObject& a = Object("A");
  GameObject& b = Object("B");
  bool aDone = false, bDone = false;
  Tween fade = Tweens::Move(a.transform(), {5, 0}, 1).SetId("panelHealth").OnComplete([&] { aDone = true; });
  Tween other = Tweens::Move(b.transform(), {5, 0}, 1).OnComplete([&] { bDone = true; });
  world.StepSeconds(0.2f);
  // Killing by id stops the tween where it is and skips its complete callback; passing true, as
  // for B, first jumps to the end value and reports completion. The result is the number of tweens
  // killed.
  EXPECT_EQ(Tweens::Kill("panelHealth"), 1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(Tweens::Kill(b.transform(), true), 1);
  EXPECT_TRUE(bDone) << "kill with completion completes first";
  EXPECT_FLOAT_EQ(b.transform().position().x, 5);
  const float aX = a.transform().position().x;
  world.StepSeconds(1);
  EXPECT_FALSE(aDone);
  EXPECT_FLOAT_EQ(a.transform().position().x, aX) << "a killed tween moves nothing more";
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(Tweens::Kill("panelHealth"), 0);
  other.Kill();  // harmless on a dead tween
}

TEST_F(Tweening, PauseAndPlayById) {
  GameObject& spider = Object("Spider");
  Tweens::MoveX(spider.transform(), 10, 1).SetId("42").SetEase(Ease::Linear);
  world.StepSeconds(0.2f);
  EXPECT_EQ(Tweens::Pause("42"), 1);
  const float x = spider.transform().position().x;
  world.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(spider.transform().position().x, x);
  // A paused tween reports as not tweening, though it is still there to be resumed.
  EXPECT_FALSE(Tweens::IsTweening("42"));
  Tweens::Play("42");
  world.StepSeconds(0.2f);
  // At 10 units a second, 0.2 s before the pause and 0.2 s after it give 4; the paused 0.5 s does
  // not count.
  EXPECT_NEAR(spider.transform().position().x, 4, 1e-3f);
}

TEST_F(Tweening, ATweenWhoseTargetIsGoneStopsQuietly) {
  GameObject& saw = Object("Saw");
  GameObject& owner = Object("Director");
  int calls = 0;
  Tweens::Move(saw.transform(), {5, 5}, 1).OnComplete([&] { ++calls; });
  Sequence seq = Tweens::CreateSequence();
  seq.Append(Tweens::Move(saw.transform(), {1, 1}, 0.5f)).AppendCallback([&] { ++calls; });
  float v = 0;
  // This tween has just a getter and a setter, so nothing else ties it to an object; SetLink makes
  // it end with the owner.
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).SetLink(owner).OnComplete([&] { ++calls; });
  world.StepSeconds(0.2f);
  world.engine().Destroy(saw);
  world.engine().Destroy(owner);
  world.StepSeconds(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_FALSE(seq.IsActive());
  seq.Complete();  // reaches nothing
  EXPECT_EQ(calls, 0);
}

TEST_F(Tweening, APathOnATemplatePatrolsFromWhereTheObjectIsPlaced) {
  world.engine().RegisterTemplate("FanCreep", [](GameObject& root) {
    auto& path = root.AddComponent<TweenPath>();
    // Waypoints are offsets from where the object is placed: (4, 0) from (10, 2) leads to (14, 2).
    path.waypoints = {{4, 0}};
    path.duration = 1;
    path.loops = -1;
    path.loopType = LoopType::Yoyo;
  });
  GameObject* creep = world.engine().Instantiate("FanCreep", Vector2{10, 2});
  ASSERT_NE(creep, nullptr);
  auto* path = creep->GetComponent<TweenPath>();
  path->SetId("creep");
  world.Step();  // its first frame makes the tween, which plays from the next
  ExpectNear(creep->transform().position(), {10, 2});
  world.StepSeconds(1);
  ExpectNear(creep->transform().position(), {14, 2}, 1e-3f);
  world.StepSeconds(0.5f);
  ExpectNear(creep->transform().position(), {12, 2}, 1e-3f);
  // At half speed, 1 s covers the 0.5 s left of the way back, from x 12 to x 10. The loops do not
  // run out, so the pause below is what holds it there.
  path->SetTimeScale(0.5f);
  world.StepSeconds(1);
  ExpectNear(creep->transform().position(), {10, 2}, 1e-3f);
  Tweens::Pause("creep");
  world.StepSeconds(1);
  ExpectNear(creep->transform().position(), {10, 2}, 1e-3f);
  world.engine().Destroy(*creep);
  world.Step();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}
