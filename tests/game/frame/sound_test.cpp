/*
 * Checks volume, scene sounds and the loading spinner in a running world. A volume change goes
 * from the slider through SoundVolumeController to the listener at once, and to the stored
 * preferences, which a later start reads back. Music and button clicks use separate sources, so a
 * click leaves the music's clip in place.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/frame/LoadingCircle.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/SoundVolumeController.hpp"
#include "tests/game/frame/FrameWorld.hpp"

using namespace game;

TEST_F(FrameWorld, TheVolumeSliderStoresAndAppliesTheVolumeForTheNextStart) {
  GameObject* canvas = world.Find("Canvas");
  Slider& slider = UiBuilder::AddSlider(canvas->transform(), "Volume", {0, 0});
  SoundVolumeController& volume = slider.gameObject().AddComponent<SoundVolumeController>();
  slider.onValueChanged.AddListener([&volume](float v) { volume.SetMusicVolume(v); });
  slider.SetValue(0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
  world.Step();  // the store is written at the end of the frame

  // The next start reads the stored volume.
  Prefs::Open(world.dataDir() / "prefs.json");
  // The listener still has 0.3 from the slider; moving it to 1 means that a later 0.3 must come
  // from the reopened store.
  AudioListener::SetVolume(1);
  world.engine().CreateGameObject("Settings").AddComponent<SoundVolumeController>();
  world.Step();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(Master::kVolumeKey), 0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
}

TEST_F(FrameWorld, EverySceneHasItsSoundAndMusicReplacesMusic) {
  for (const char* scene : {"MainScreen", "Campain", "EditMap", "Login"}) {
    Enter(scene);
    ASSERT_NE(SoundController::THIS.Get(), nullptr) << scene;
  }
  // Taken after the loop because the scenes change in it; this is the controller of the last one,
  // Login.
  SoundController& sound = *SoundController::THIS.Get();
  std::vector<std::string> played;
  Subscription s = AudioSource::played.Subscribe(
      [&](const AudioSource&, const AudioClip& clip) { played.push_back(clip.name()); });
  sound.PlaySound(sound.victoryAudio, false);
  // The second argument sets looping. Both clips go to the music source, so this one replaces the
  // first there.
  sound.PlaySound(sound.failAudio, true);
  sound.ButtonAudio();
  AudioSource& music = *sound.fxSound.Get();
  EXPECT_EQ(music.clip.name(), "failAudio");
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(played, (std::vector<std::string>{"victoryAudio", "failAudio", "btnAudioClick"}));
  EXPECT_TRUE(sound.effectSound.Get()->isPlaying());
}

TEST_F(FrameWorld, TheSpinnerTurnsWithGameTime) {
  GameObject* canvas = world.Find("Canvas");
  GameObject& spinner = UiBuilder::Element(canvas->transform(), "Loading");
  spinner.AddComponent<LoadingCircle>();
  world.StepSeconds(0.5f);
  // Half a second for 100 degrees means 200 degrees a second, so the tolerance of 4 allows for
  // 0.02 seconds.
  EXPECT_NEAR(spinner.transform().localRotation(), 100.0f, 4.0f);
}
