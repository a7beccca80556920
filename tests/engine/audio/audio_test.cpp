/*
 * Checks clip lengths, how long a source counts as playing, one-shots, and the loudness that comes
 * from the source, the listener and the global volume. Each test gets its own TestWorld from the
 * fixture, puts its sources on new objects and moves time on with StepSeconds. The time scale and
 * the global volume are static and outlive a test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
struct Audio : ::testing::Test {
  AudioSource& Source(const char* name = "Sound") {
    return world.engine().CreateGameObject(name).AddComponent<AudioSource>();
  }
  // Runs after a failed test too, so a time scale of 0 or a changed volume does not reach the next
  // one.
  void TearDown() override {
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
  }
  TestWorld world;
};
}  // namespace

TEST_F(Audio, ClipsTakeTheirLengthFromTheTable) {
  EXPECT_FLOAT_EQ(AudioClip::Named("sample").length(), 0.5f);
  EXPECT_FLOAT_EQ(AudioClip::Named("not_listed").length(), 1.0f) << "the table's default";
  EXPECT_EQ(AudioClip::Named("sample"), AudioClip::Named("sample"));
  EXPECT_FALSE(AudioClip::Named("").valid());
}

TEST_F(Audio, APlayedClipRunsForItsLengthOrLoops) {
  AudioSource& music = Source("Music");
  AudioSource& fx = Source("Effects");
  music.clip = fx.clip = AudioClip::Named("sample");
  music.loop = true;
  music.Play();
  fx.Play();
  // Sound runs in real time: a paused game does not hold it.
  Time::SetTimeScale(0);
  world.StepSeconds(0.3f);
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_NEAR(fx.time(), 0.3f, 1e-4f);
  // At 0.6 s the 0.5 s clip is over for the plain source, while the looping one has wrapped to 0.6
  // - 0.5 = 0.1 s.
  world.StepSeconds(0.3f);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.1f, 1e-3f);
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(Audio, OneShotsPlayOverTheClipAndEveryPlayIsReported) {
  AudioSource& fx = Source();
  std::vector<std::string> heard;
  // The event is static, so the handler is told of plays by whichever source makes them.
  Subscription sub = AudioSource::played.Subscribe(
      [&](const AudioSource&, const AudioClip& c) { heard.push_back(c.name()); });
  fx.PlayOneShot(AudioClip::Named("sample"));
  fx.PlayOneShot(AudioClip::Make("doorClose", 1.0f));
  fx.PlayOneShot(AudioClip());  // no clip: nothing
  EXPECT_EQ(heard, (std::vector<std::string>{"sample", "doorClose"}));
  // At 0.6 s the 0.5 s sample has ended but the 1 s clip still sounds, so the source goes on
  // playing. At 1.1 s both are over.
  world.StepSeconds(0.6f);
  EXPECT_TRUE(fx.isPlaying());
  world.StepSeconds(0.5f);
  EXPECT_FALSE(fx.isPlaying());

  // A source that is switched off stops, and does not start while off.
  fx.clip = AudioClip::Named("sample");
  // Looping rules out the clip's own end as the reason for the silence below.
  fx.loop = true;
  fx.Play();
  fx.SetEnabled(false);
  EXPECT_FALSE(fx.isPlaying());
  fx.Play();
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(Audio, TheListenerAndTheGlobalVolumeSetWhatIsHeard) {
  AudioSource& fx = Source();
  fx.volume = 0.5f;
  fx.clip = AudioClip::Named("sample");
  fx.loop = true;
  fx.Play();
  EXPECT_FLOAT_EQ(fx.audibleVolume(), 0) << "no listener, nothing heard";
  auto& hub = world.engine().CreateGameObject("Hub").AddComponent<AudioListener>();
  auto& mecha = world.engine().CreateGameObject("Mecha").AddComponent<AudioListener>();
  // The listener added last is the current one, and switching it off hands the role back to the
  // earlier one.
  EXPECT_EQ(AudioListener::current(), &mecha);
  mecha.SetEnabled(false);
  EXPECT_EQ(AudioListener::current(), &hub);
  AudioListener::SetVolume(0.3f);
  // 0.5 of the source times 0.3 of the global volume gives 0.15.
  EXPECT_FLOAT_EQ(fx.audibleVolume(), 0.15f);
  // A volume above 1 is held at 1.
  AudioListener::SetVolume(7);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  // The other listener is still off, so none is left once this one goes. Destroy takes effect at
  // the end of a frame, hence the step before the check.
  world.engine().Destroy(hub.gameObject());
  world.Step();
  EXPECT_EQ(AudioListener::current(), nullptr);
}
