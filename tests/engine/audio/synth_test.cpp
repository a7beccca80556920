/*
 * Checks the samples made from a clip's name, then the way from sources through the mixer into a
 * buffer. Synth::Render gives the samples for a name and a length in seconds, mixer.Mix fills a
 * buffer the test hands in, and Peak measures either. The mixer is opened without a device, so its
 * sound moves on only as the test asks for samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/Synth.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

// Takes the absolute value, so a swing below zero counts as much as one above. An empty buffer
// gives 0.
float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

}  // namespace

TEST(Synth, EveryKindOfEffectSoundsForItsLengthAndDiffersFromTheOthers) {
  const char* names[] = {"mecha_jump", "mecha_dash", "turret_shot", "boss_hit_1", "mine_explosion",
                         "gold_collect", "btnAudioClick", "doorOpen", "laser_attack", "boss_roar"};
  std::vector<std::vector<float>> made;
  for (const char* name : names) {
    const std::vector<float> s = Synth::Render(name, 0.5f);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(0.5f * Synth::kSampleRate)) << name;
    EXPECT_GT(Peak(s), 0.05f) << name;
    EXPECT_LE(Peak(s), 1.0f) << name;
    EXPECT_EQ(s, Synth::Render(name, 0.5f)) << name << " sounds the same each run";
    // Each sound is compared with all those before it, so the ten names must give ten different
    // buffers.
    for (const auto& other : made) EXPECT_NE(s, other) << name;
    made.push_back(s);
  }
  // A clip as long as a tune still rings only a few seconds.
  EXPECT_EQ(Synth::Render("boss_dead", 90).size(), static_cast<std::size_t>(3 * Synth::kSampleRate));
}

TEST(Synth, MusicIsAShortLoopWhoseEndsMeet) {
  const std::vector<float> moon = Synth::Render("musicMoon", 90);
  // The 90 s asked for do not set the size: music comes back as a loop of between 4 and 15 s.
  EXPECT_GT(moon.size(), static_cast<std::size_t>(4 * Synth::kSampleRate));
  EXPECT_LT(moon.size(), static_cast<std::size_t>(15 * Synth::kSampleRate));
  EXPECT_GT(Peak(moon), 0.1f);
  // Both ends lie close to zero, so the jump from the last sample back to the first makes no
  // click.
  EXPECT_NEAR(moon.front(), 0, 1e-3);
  EXPECT_NEAR(moon.back(), 0, 0.01);
  EXPECT_NE(moon, Synth::Render("musicBoss3", 90));
}

// Sources play through the open mixer at their volume times the listener's; a stopped source
// falls silent, a looping one keeps going and follows the volume setting.
TEST(Synth, SourcesAreMixedAtTheirVolumes) {
  TestWorld world;
  world.engine().CreateGameObject("Ears").AddComponent<AudioListener>();
  AudioMixer& mixer = AudioMixer::OpenWithoutDevice();
  AudioSource& fx = world.engine().CreateGameObject("Fx").AddComponent<AudioSource>();
  AudioSource& music = world.engine().CreateGameObject("Music").AddComponent<AudioSource>();
  // A tenth of a second of samples. Each loudness() call plays that much further, so calling it is
  // not a mere reading.
  std::vector<float> out(Synth::kSampleRate / 10);
  auto loudness = [&] {
    mixer.Mix(out.data(), static_cast<int>(out.size()));
    return Peak(out);
  };
  EXPECT_EQ(loudness(), 0);

  fx.PlayOneShot(AudioClip::Named("mecha_jump"), 1);
  const float full = loudness();
  EXPECT_GT(full, 0.05f);
  // Stopped before the next one-shot, so that one voice sounds at a time and both peaks come from
  // the first tenth of a second of the same clip.
  fx.Stop();
  EXPECT_EQ(loudness(), 0);
  fx.volume = 0.25f;
  fx.PlayOneShot(AudioClip::Named("mecha_jump"), 1);
  // Volume 0.25 must give a quarter of the full peak, within 5 percent of that full peak.
  EXPECT_NEAR(loudness(), full / 4, full * 0.05f);
  fx.Stop();

  music.clip = AudioClip::Named("musicMenu");
  music.loop = true;
  music.Play();
  for (int i = 0; i < 200; ++i) loudness();  // twenty seconds: past the loop's end
  EXPECT_GT(loudness(), 0.05f);
  AudioListener::SetVolume(0);
  // The sounding voice is only expected to follow the new volume once a frame has run.
  world.Step();
  EXPECT_EQ(loudness(), 0);
  AudioListener::SetVolume(1);
  music.Stop();
  // Stopping must remove the voices and not merely silence them, so this is read before the mixer
  // closes.
  EXPECT_EQ(mixer.voiceCount(), 0u);
  AudioMixer::Close();
}
