/*
 * Runs delayed actions, server time requests and the handling of lost and regained focus against a
 * scripted backend on a headless clock. A test queues a reply, causes the request and steps the
 * world, because replies arrive in a later frame. From two server times the game works out how
 * long it was away, then either moves its timers by that span or shows the timed-out panel. The
 * time scale, the server time and the timer hooks are static and outlive a test, so the fixtures
 * set them up and put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/RecordingTransport.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/PauseTimers.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"

using namespace game;

namespace {

const DateTime kSignIn = *DateTime::FromParts(2027, 3, 1, 12, 0, 0);

// Writes the time with DateTime's own ToString, which the reader accepts. A form such as
// "2027-03-01T12:00:00Z" counts as unreadable, as one of the reply cases shows.
std::string TimeReply(DateTime time) {
  return R"({"scriptData":{"Time":")" + time.ToString() + R"("}})";
}

struct Frame : ::testing::Test {
  TestWorld world;
  std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();

  // The backend must be in place before "Login" loads, because the account sends its sign-in
  // requests from there. Clearing the transport afterwards makes the first recorded request the
  // test's own.
  void SetUp() override {
    Services::SetBackend(std::make_shared<BackendClient>(transport));
    Master::dateTimeNow = DateTime::MinValue();
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step(3);
    transport->Clear();  // the account's own sign-in requests at start
    Time::SetTimeScale(1);
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    Master::dateTimeNow = DateTime::MinValue();
  }
  static bool Shown(const Handle<GameObject>& panel) { return panel.Get() && panel.Get()->activeSelf(); }
};

// ---- Delays ----

TEST_F(Frame, GameTimeStandsStillAtTimeScaleZeroRealTimeGoesOn) {
  int game = 0, real = 0;
  Time::SetTimeScale(0);
  // Without a host the wait runs on the hub. The fourth argument of the next call selects real
  // time, so the two waits differ in their clock alone.
  Master::WaitAndDo(2, [&] { ++game; });
  Master::WaitAndDo(
      2, [&] { ++real; }, nullptr, true);
  world.StepSeconds(2.1f);
  EXPECT_EQ(real, 1) << "real time runs during the pause";
  EXPECT_EQ(game, 0);
  Time::SetTimeScale(1);
  // Nothing was counted during the pause, so the full 2 s are still to come: 1.9 is too short, and
  // 0.2 more makes 2.1.
  world.StepSeconds(1.9f);
  EXPECT_EQ(game, 0) << "2 s of play, not yet";
  world.StepSeconds(0.2f);
  EXPECT_EQ(game, 1);
  world.StepSeconds(3);
  EXPECT_EQ(game, 1) << "once";
  EXPECT_EQ(real, 1);
}

TEST_F(Frame, AWaitIsDroppedWithItsHost) {
  struct Panel : Behaviour {};
  GameObject& hidden = world.engine().CreateGameObject("Hidden");
  GameObject& destroyed = world.engine().CreateGameObject("Destroyed");
  GameObject& kept = world.engine().CreateGameObject("Kept");
  int ran = 0;
  // The kept host adds 1 and the others would add 100, so a total of exactly 1 shows both that the
  // right action ran and that no other did.
  for (GameObject* host : {&hidden, &destroyed, &kept})
    Master::WaitAndDo(
        1, [&ran, kept = host->name() == "Kept"] { ran += kept ? 1 : 100; }, &host->AddComponent<Panel>());
  Master::WaitAndDo(1, nullptr);  // no action: the wait just ends
  // One frame lets the waits begin before their hosts are hidden or destroyed.
  world.Step();
  hidden.SetActive(false);
  world.engine().Destroy(destroyed);
  world.StepSeconds(1.5f);
  EXPECT_EQ(ran, 1);
  hidden.SetActive(true);
  world.StepSeconds(1.5f);
  EXPECT_EQ(ran, 1) << "a hidden host never resumes the wait";
}

// Uses no fixture, so "Login" is never loaded and there is no hub to carry the wait. The action is
// dropped, not run at once.
TEST(FrameWithoutHub, AWaitWithNoHostAndNoHubDoesNothing) {
  TestWorld world;
  int ran = 0;
  Master::WaitAndDo(0.1f, [&] { ++ran; });
  world.StepSeconds(1);
  EXPECT_EQ(ran, 0);
}

// ---- Server time ----

TEST_F(Frame, ServerTimeReplies) {
  struct Case {
    const char* what;
    std::string reply;
    DateTime time;
    bool ran;
    bool lostConnection;
  } cases[] = {
      {"a good reply", TimeReply(kSignIn), kSignIn, true, false},
      {"a time-out", R"({"error":{"error":"timeout"}})", DateTime::MinValue(), false, true},
      {"another error", R"({"error":{"error":"unavailable"}})", DateTime::MinValue(), false, false},
      {"an unreadable time", R"({"scriptData":{"Time":"2027-03-01T12:00:00Z"}})", DateTime::MinValue(), false,
       false},
      {"no time at all", R"({"scriptData":{}})", DateTime::MinValue(), false, false},
  };
  for (const Case& c : cases) {
    // Time and panel are reset for each case, or a good reply or a time-out would leave its result
    // behind for the next one. Of the failures listed, the time-out alone opens the
    // lost-connection panel.
    Master::dateTimeNow = DateTime::MinValue();
    Master::panelLostConnection.Get()->SetActive(false);
    transport->Script("GET_TIME_SERVER", c.reply);
    bool ran = false;
    Master::GetTimeServer([&] { ran = true; });
    EXPECT_FALSE(ran) << "the reply comes in a later frame";
    world.Step(2);
    EXPECT_EQ(Master::dateTimeNow, c.time) << c.what;
    EXPECT_EQ(ran, c.ran) << c.what;
    EXPECT_EQ(Shown(Master::panelLostConnection), c.lostConnection) << c.what;
  }
  EXPECT_NE(Log::Captured().find("unreadable time"), std::string::npos);
  EXPECT_NE(transport->sent()[0].requestJson.find("GET_TIME_SERVER"), std::string::npos);
}

// ---- Focus ----

struct Focus : Frame {
  // PauseTimers gets plain pointers to these members, so TearDown must clear them before the
  // fixture is destroyed.
  std::vector<double> capsules{20, 5};
  float countdown = 300;
  float regen = 2;

  void SetUp() override {
    Frame::SetUp();
    // Has to follow Frame::SetUp, which resets the time to MinValue. With that value a change of
    // focus sends no request at all.
    Master::dateTimeNow = kSignIn;  // as the sign-in left it
    PauseTimers::timeRunGifts = {20, 100, 40};
    PauseTimers::gameTimers = &capsules;
    PauseTimers::timeCountDown = &countdown;
    PauseTimers::timeRegen = &regen;
  }
  void TearDown() override {
    PauseTimers::timeRunGifts = {};
    PauseTimers::gameTimers = nullptr;
    PauseTimers::timeCountDown = nullptr;
    PauseTimers::timeRegen = nullptr;
    Frame::TearDown();
  }
  // Focus goes, the server says it is lost at `lost`; focus comes back, the server says `back`.
  void Away(const std::string& lostReply, const std::string& backReply) {
    // Each reply is queued before the focus change that asks for it, and two frames let it arrive
    // before the next one is queued.
    transport->Script("GET_TIME_SERVER", lostReply);
    world.engine().SetApplicationFocus(false);
    world.Step(2);
    transport->Script("GET_TIME_SERVER", backReply);
    world.engine().SetApplicationFocus(true);
    world.Step(2);
  }
  void ExpectTimersUntouched() {
    EXPECT_EQ(PauseTimers::timeRunGifts, (std::array<double, 3>{20, 100, 40}));
    EXPECT_EQ(capsules, (std::vector<double>{20, 5}));
    EXPECT_FLOAT_EQ(countdown, 300);
    EXPECT_FLOAT_EQ(regen, 2);
  }
};

TEST_F(Focus, ThirtySecondsAwayComeOffTheTimers) {
  Away(TimeReply(kSignIn.AddSeconds(100)), TimeReply(kSignIn.AddSeconds(130)));
  // 130 - 100 = 30 s away. The gift timers 20, 100 and 40 become 0, 70 and 10, while the capsules
  // 20 and 5 become -10 and -25. The regeneration timer counts up instead, from 2 to 32.
  EXPECT_EQ(PauseTimers::timeRunGifts, (std::array<double, 3>{0, 70, 10})) << "gift timers stop at 0";
  EXPECT_EQ(capsules, (std::vector<double>{-10, -25})) << "capsule timers go below 0";
  EXPECT_FLOAT_EQ(countdown, 270);
  EXPECT_FLOAT_EQ(regen, 32);
  EXPECT_FALSE(Shown(Master::panelTimedOut));
  EXPECT_EQ(Master::dateTimeNow, kSignIn.AddSeconds(130));
}

TEST_F(Focus, MoreThanTenMinutesAwayTimesTheGameOut) {
  Away(TimeReply(kSignIn), TimeReply(kSignIn.AddSeconds(601)));
  EXPECT_TRUE(Shown(Master::panelTimedOut));
  // On a time-out the span is not applied to the timers as well.
  ExpectTimersUntouched();
}

TEST_F(Focus, ExactlyTenMinutesIsStillAShortAbsence) {
  Away(TimeReply(kSignIn), TimeReply(kSignIn.AddSeconds(600)));
  EXPECT_FALSE(Shown(Master::panelTimedOut));
  // 600 s is not yet over the limit, so it is taken off in full: 300 - 600 = -300. The countdown
  // is not held at 0.
  EXPECT_FLOAT_EQ(countdown, -300);
}

TEST_F(Focus, NothingBeforeTheFirstServerTime) {
  Master::dateTimeNow = DateTime::MinValue();
  Away(TimeReply(kSignIn), TimeReply(kSignIn.AddSeconds(900)));
  // The absence of 900 s would be long enough for a time-out, but without a first server time
  // neither change of focus sends a request, so the queued replies stay unused.
  EXPECT_TRUE(transport->keys().empty());
  EXPECT_FALSE(Shown(Master::panelTimedOut));
  ExpectTimersUntouched();
}

TEST_F(Focus, ALossWhoseTimeNeverCameIsNotMeasured) {
  // The loss's request failed, so the last noted loss is none: no absence to measure.
  Away(R"({"error":{"error":"unavailable"}})", TimeReply(kSignIn.AddSeconds(3600)));
  EXPECT_FALSE(Shown(Master::panelTimedOut));
  ExpectTimersUntouched();
  EXPECT_EQ(Master::dateTimeNow, kSignIn.AddSeconds(3600)) << "the new time is still taken";
}

TEST_F(Focus, ALossIsCheckedOnlyOnce) {
  Away(TimeReply(kSignIn), TimeReply(kSignIn.AddSeconds(30)));
  EXPECT_FLOAT_EQ(countdown, 270);
  // Focus comes back again without a new loss (the phone reported the gain twice).
  transport->Script("GET_TIME_SERVER", TimeReply(kSignIn.AddSeconds(5000)));
  // The first gain used up the noted loss. Measured from that loss, 5000 s would be far over ten
  // minutes and would show the panel.
  world.engine().SetApplicationFocus(true);
  world.Step(2);
  EXPECT_FALSE(Shown(Master::panelTimedOut)) << "the old loss is not measured against the new time";
  EXPECT_FLOAT_EQ(countdown, 270);
}

TEST_F(Focus, AServerClockThatWentBackCountsAsNoTimeAway) {
  // 40 - 100 = -60. Taken off as it stands, this would add 60 s to the countdown, so a negative
  // span must change nothing.
  Away(TimeReply(kSignIn.AddSeconds(100)), TimeReply(kSignIn.AddSeconds(40)));
  EXPECT_FALSE(Shown(Master::panelTimedOut));
  ExpectTimersUntouched();
}

TEST_F(Focus, OverlappingRequestsEachRunTheirOwnStep) {
  // Loss and gain before either reply: the replies come in order, each with the step of its request.
  transport->Script("GET_TIME_SERVER", TimeReply(kSignIn.AddSeconds(10)));
  // Replies are handed out in the order they were queued, so the loss gets +10 and the gain +40,
  // which makes 30 s away. If the later request replaced the step of the earlier one, the loss
  // would never be noted and the timers would not move.
  transport->Script("GET_TIME_SERVER", TimeReply(kSignIn.AddSeconds(40)));
  world.engine().SetApplicationFocus(false);
  world.engine().SetApplicationFocus(true);
  world.Step(3);
  EXPECT_FLOAT_EQ(countdown, 270);
  EXPECT_EQ(capsules, (std::vector<double>{-10, -25}));
}

}  // namespace
