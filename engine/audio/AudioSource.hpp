#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// Plays clips: one at a time with Play (looping or not), and any number of one-shots over it.
// Time runs in real time, as sound does while the game is paused; a disabled or inactive source
// stops. Silent: nothing reaches a device.
class AudioSource : public Behaviour {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1;  // 0 to 1

  // From the start of clip; again from the start if it plays already.
  void Play();
  void Stop();  // the clip and every one-shot
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

  // The clip or a one-shot is playing.
  bool isPlaying() const { return clipPlaying_ || !oneShots_.empty(); }
  // Seconds into clip.
  float time() const { return time_; }
  // How loud the player would hear it now: the loudest of what plays (a one-shot at its volume
  // scale) times the source's volume and the global volume; 0 when nothing plays or no
  // listener is enabled.
  float audibleVolume() const;

  // Every Play and PlayOneShot of every source, for tests of what the player hears.
  static inline Event<const AudioSource&, const AudioClip&> played;

  void Update() override;
  void OnDisable() override;

 private:
  struct OneShot {
    AudioClip clip;
    float left;
    float volumeScale;
  };
  bool clipPlaying_ = false;
  float time_ = 0;
  std::vector<OneShot> oneShots_;
};
