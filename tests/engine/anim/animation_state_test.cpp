/*
 * Checks how animations play on numbered tracks: when callbacks fire, in which order, and what
 * happens to entries that are queued, replaced or unknown. The tests load the skeleton "sample",
 * drive an AnimationState by hand with Update, and mostly compare a recorded list of callbacks
 * with the expected one. Setting an animation reports its start at once, while events and
 * completions come out of Update. The expected numbers rest on the sample's timing: walk lasts 0.8
 * s, and attack lasts 0.5 s with its "Attack" event at 0.2 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/SkeletonData.hpp"
#include "engine/core/Log.hpp"

namespace {
// Writes every callback of a state as one line, so a test compares whole sequences.
struct Recorder {
  // Subscribe before the first SetAnimation, or its start line is missing. The handlers capture
  // this, so a Recorder must stay where it was built: a copy would leave them writing to the old
  // log.
  explicit Recorder(AnimationState& state) {
    subs.push_back(
        state.onStart.Subscribe([this](TrackEntry& e) { log.push_back("start " + e.animationName()); }));
    subs.push_back(
        state.onEnd.Subscribe([this](TrackEntry& e) { log.push_back("end " + e.animationName()); }));
    subs.push_back(state.onComplete.Subscribe(
        [this](TrackEntry& e) { log.push_back("complete " + e.animationName()); }));
    subs.push_back(state.onEvent.Subscribe(
        [this](TrackEntry&, const AnimationEvent& ev) { log.push_back("event " + ev.name); }));
  }
  std::vector<std::string> log;
  std::vector<Subscription> subs;
};

// Adding 0.5 rounds to the nearest whole number of steps, since a float quotient may come out just
// below it and lose a step when cut off. A remainder is not played, so seconds should be a
// multiple of step.
void Play(AnimationState& state, float seconds, float step) {
  int steps = static_cast<int>(seconds / step + 0.5f);
  for (int i = 0; i < steps; ++i) state.Update(step);
}

std::shared_ptr<const SkeletonData> Sample() {
  return SkeletonData::Load("sample");
}
}  // namespace

TEST(AnimationState, EventsAndCompletionsFireOncePerLoopWhateverTheStep) {
  // walk: 0.8 s, "Stepstart" at 0, "Stepstop" at 0.4. 3.3 s pass four loop ends.
  std::vector<std::string> expected{"start walk"};
  for (int loop = 0; loop < 4; ++loop)
    for (const char* line : {"event Stepstart", "event Stepstop", "complete walk"}) expected.push_back(line);
  // 3.3 s is 0.1 s into the fifth loop, which began at 3.2 s. Its first event has fired, but
  // "Stepstop" is not due until 3.6 s.
  expected.push_back("event Stepstart");

  // The steps range from many per loop to one that crosses four loop ends in a single Update. The
  // log must be the same, so a large step has to replay what it passes in order.
  for (float step : {1.0f / 60.0f, 0.05f, 0.3f, 1.1f, 3.3f}) {
    AnimationState state(Sample());
    Recorder rec(state);
    state.SetAnimation(0, "walk", true);
    Play(state, 3.3f, step);
    EXPECT_EQ(rec.log, expected) << "step " << step;
    EXPECT_EQ(state.GetCurrent(0)->completedLoops(), 4);
  }
}

TEST(AnimationState, AOnceAnimationCompletesOnceAndHoldsItsEnd) {
  AnimationState state(Sample());
  Recorder rec(state);
  auto entry = state.SetAnimation(0, "attack", false);
  // Nine steps reach 0.45 s, just short of the end at 0.5 s. The 2 s that follow go far beyond it,
  // but the time stays at 0.5 and nothing fires twice.
  Play(state, 0.45f, 0.05f);
  EXPECT_FALSE(entry->isComplete());
  Play(state, 2.0f, 0.05f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"start attack", "event Attack", "event Sound_attack",
                                               "complete attack"}));
  EXPECT_TRUE(entry->isComplete());
  EXPECT_FLOAT_EQ(entry->animationTime(), 0.5f);
  EXPECT_EQ(state.GetCurrent(0), entry) << "it stays on its track until replaced";
}

TEST(AnimationState, EventsCarryTheirPayloads) {
  AnimationState state(Sample());
  // A copy, so the values can be checked after the callback has returned.
  AnimationEvent seen;
  state.SetAnimation(0, "attack", false)->onEvent = [&](TrackEntry&, const AnimationEvent& ev) {
    if (ev.name == "Attack") seen = ev;
  };
  state.Update(0.3f);
  EXPECT_EQ(seen.name, "Attack");
  // The event carries its own place in the animation, 0.2 s, not the 0.3 s that the update
  // reached.
  EXPECT_FLOAT_EQ(seen.time, 0.2f);
  EXPECT_EQ(seen.intValue, 3);
  EXPECT_FLOAT_EQ(seen.floatValue, 1.5f);
  EXPECT_EQ(seen.stringValue, "left");
}

TEST(AnimationState, AQueuedAnimationStartsWhenTheCurrentOneCompletes) {
  // The delay counts from the completion of the first animation: with 0.3 the start is at 0.5 +
  // 0.3 = 0.8 s. A looping first animation gives way at the end of its current loop.
  struct Case {
    bool firstLoops;
    float delay;
    float step;
    float expectedStart;  // state time at which "idle" starts
  };
  for (const Case& c :
       {Case{false, 0, 0.05f, 0.5f}, Case{false, 0, 0.7f, 0.5f}, Case{false, 0.3f, 0.05f, 0.8f},
        Case{true, 0, 0.05f, 0.5f}, Case{true, 0, 1.3f, 0.5f}}) {
    AnimationState state(Sample());
    Recorder rec(state);
    auto attack = state.SetAnimation(0, "attack", c.firstLoops);
    auto idle = state.AddAnimation(0, "idle", true, c.delay);
    EXPECT_EQ(state.GetCurrent(0), attack);
    float elapsed = 0;
    // The limit of 5 s ends the loop if the queued entry never starts, so the test fails instead
    // of hanging.
    while (state.GetCurrent(0) != idle && elapsed < 5) {
      state.Update(c.step);
      elapsed += c.step;
    }
    ASSERT_EQ(state.GetCurrent(0), idle);
    // The rest of the step that reached the start went to the queued entry.
    EXPECT_NEAR(elapsed - idle->trackTime(), c.expectedStart, 1e-4f)
        << c.firstLoops << " " << c.delay << " " << c.step;
    EXPECT_TRUE(attack->isEnded());
    // One completion even for the looping case with a step of 1.3 s, which would pass 0.5 and 1.0:
    // the switch happens at the first loop end inside the step.
    std::vector<std::string> expected{"start attack",    "event Attack", "event Sound_attack",
                                      "complete attack", "end attack",   "start idle"};
    EXPECT_EQ(rec.log, expected);
  }
}

TEST(AnimationState, AQueueOnAnEmptyTrackWaitsForItsDelay) {
  AnimationState state(Sample());
  // With nothing on the track to complete, the delay runs from the moment of queueing. 0.2 + 0.1 s
  // is 0.05 s past 0.25, and the entry receives that rest.
  auto entry = state.AddAnimation(1, "idle", true, 0.25f);
  state.Update(0.2f);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  state.Update(0.1f);
  EXPECT_EQ(state.GetCurrent(1), entry);
  EXPECT_NEAR(entry->trackTime(), 0.05f, 1e-5f);
}

TEST(AnimationState, HandlersMayChangeTheTrackTheyFireFor) {
  AnimationState state(Sample());
  Recorder rec(state);
  // The usual chain: when the attack completes, go back to idle.
  state.SetAnimation(0, "attack", false)->onComplete = [&](TrackEntry&) {
    state.SetAnimation(0, "idle", true);
  };
  // The step passes the end at 0.5 s, so the handler replaces the entry while that entry's own
  // callback is still running. The state must cope with its current entry changing in the middle
  // of an update.
  state.Update(0.6f);
  ASSERT_NE(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
  EXPECT_EQ(rec.log.back(), "start idle");
  // An event handler that clears the track stops the rest of that step.
  state.SetAnimation(0, "walk", true);
  Subscription clearer =
      state.onEvent.Subscribe([&](TrackEntry&, const AnimationEvent&) { state.ClearTrack(0); });
  // Drops the lines of the switch from idle to walk, leaving only what the update produces.
  rec.log.clear();
  // 5 s of walk would pass six loop ends. Clearing at the first event must prevent the later
  // events and completions.
  state.Update(5.0f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"event Stepstart", "end walk"}));
  EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST(AnimationState, SetAnimationReplacesAndDropsTheQueue) {
  AnimationState state(Sample());
  Recorder rec(state);
  auto walk = state.SetAnimation(0, "walk", true);
  auto queued = state.AddAnimation(0, "idle", true, 0);
  auto attack = state.SetAnimation(0, "attack", false);
  EXPECT_TRUE(walk->isEnded());
  // A queued entry that is dropped counts as ended, so nobody waits on it forever, but it never
  // started and therefore leaves no line in the log.
  EXPECT_TRUE(queued->isEnded());
  EXPECT_EQ(rec.log, (std::vector<std::string>{"start walk", "end walk", "start attack"}));
  state.Update(3);
  EXPECT_EQ(state.GetCurrent(0), attack);
}

TEST(AnimationState, TimeScalesAndTrackTime) {
  AnimationState state(Sample());
  auto idle = state.SetAnimation(0, "idle", true);
  // The scales of the entry and the state multiply: 0.25 s at 2 gives 0.5 s, and a state scale of
  // 0 then stops the entry whatever its own scale.
  idle->timeScale = 2;
  state.Update(0.25f);
  EXPECT_FLOAT_EQ(idle->trackTime(), 0.5f);
  state.timeScale = 0;
  state.Update(1);
  EXPECT_FLOAT_EQ(idle->trackTime(), 0.5f);

  // Jumping the track time skips what lies between.
  AnimationState other(Sample());
  Recorder rec(other);
  auto attack = other.SetAnimation(0, "attack", false);
  // The jump to 0.3 s passes "Attack" at 0.2 s without firing it. The update then runs to 0.6 s
  // and reports the remaining event and the end.
  attack->SetTrackTime(0.3f);
  other.Update(0.3f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"start attack", "event Sound_attack", "complete attack"}));
}

TEST(AnimationState, EmptyAnimationAndClearing) {
  AnimationState state(Sample());
  Recorder rec(state);
  state.SetAnimation(0, "idle", true);
  state.SetAnimation(1, "walk", true);
  auto empty = state.SetEmptyAnimation(0, 0.2f);
  EXPECT_TRUE(empty->isEmptyAnimation());
  EXPECT_FLOAT_EQ(empty->mixDuration, 0.2f);
  // The empty animation is complete after any small step, although its mix of 0.2 s is still under
  // way.
  state.Update(0.01f);
  EXPECT_TRUE(empty->isComplete());
  state.ClearTracks();
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  EXPECT_EQ(rec.log.back(), "end walk");
}

TEST(AnimationState, MixDurationsComeFromTheTableOrTheDefault) {
  AnimationState state(Sample());
  state.defaultMix = 0.1f;
  state.SetMix("idle", "attack", 0.3f);
  state.SetAnimation(0, "idle", true);
  // The table entry for idle to attack wins over the default.
  EXPECT_FLOAT_EQ(state.SetAnimation(0, "attack", false)->mixDuration, 0.3f);
  // The mix is looked up from the entry it will follow, attack, and no pair with walk is set, so
  // the default of 0.1 applies.
  EXPECT_FLOAT_EQ(state.AddAnimation(0, "walk", true, 0)->mixDuration, 0.1f);
}

TEST(AnimationState, UnknownNamesAreLoggedOnceAndIgnored) {
  Log::SetCapture(true);
  Log::ClearCaptured();
  // Unknown names are reported once per loaded skeleton, so a fresh load makes sure that no
  // earlier test has used up the report.
  SkeletonData::ClearCache();
  AnimationState state(Sample());
  auto idle = state.SetAnimation(0, "idle", true);
  for (int i = 0; i < 3; ++i) {
    // The caller gets a real entry, already ended and complete, instead of null, while idle keeps
    // its track.
    auto bad = state.SetAnimation(0, "no_such_anim", false);
    EXPECT_TRUE(bad->isEnded());
    EXPECT_TRUE(bad->isComplete()) << "a routine waiting on it goes on";
    state.AddAnimation(0, "no_such_anim", false, 0);
  }
  state.Update(2);
  EXPECT_EQ(state.GetCurrent(0), idle);
  const std::string& log = Log::Captured();
  const std::string needle = "no animation named 'no_such_anim'";
  auto first = log.find(needle);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find(needle, first + 1), std::string::npos);
  Log::SetCapture(false);
}

TEST(SkeletonData, BadDocumentsLoadWhatIsSound) {
  Log::SetCapture(true);
  Log::ClearCaptured();
  auto data = SkeletonData::Parse(R"({
    "bones": [{"name": "a"}, {"x": 1}, {"name": "b", "parent": "zz", "x": 2}],
    "animations": {"run": {"duration": -1}, "hit": {"duration": 0.5, "events": [{"name": "late", "time": 9}]},
                   "bad": 3}
  })",
                                  "broken");
  // The bone without a name is dropped, and the other two stay.
  EXPECT_EQ(data->bones().size(), 2u);
  // An unknown parent makes the bone a root, marked by -1, rather than dropping it.
  EXPECT_EQ(data->bones()[1].parent, -1);
  ASSERT_NE(data->FindAnimation("run"), nullptr);
  // A negative duration becomes 0, and below an event at 9 s is pulled back to the animation's end
  // at 0.5 s.
  EXPECT_FLOAT_EQ(data->FindAnimation("run")->duration, 0);
  EXPECT_FLOAT_EQ(data->FindAnimation("hit")->events.at(0).time, 0.5f);
  EXPECT_EQ(data->FindAnimation("bad"), nullptr);
  // The document lists no skins, but the default one exists anyway.
  EXPECT_TRUE(data->HasSkin("default"));
  EXPECT_NE(Log::Captured().find("error"), std::string::npos);

  // Text that isn't JSON still yields an object, just without animations, so callers need no null
  // check.
  auto garbage = SkeletonData::Parse("{not json", "garbage");
  EXPECT_TRUE(garbage->animations().empty());
  Log::SetCapture(false);
}
