/*
 * Keeps the playback clock of a source and passes its starts, stops and volume on to the mixer
 * when one is open. Play and PlayOneShot record what plays, start a voice and then raise the
 * event; Update advances the clock by unscaled time and decides when a sound has ended. That state
 * is kept the same way without a mixer, so playback can be followed in a silent run.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"

namespace {
// The volume the mixer plays at: scale, source and global volume (0 with no listener).
float Heard(float volume, float volumeScale) {
  if (!AudioListener::current()) return 0;
  return Mathf::Clamp01(volumeScale) * Mathf::Clamp01(volume) * AudioListener::volume();
}
}  // namespace

void AudioSource::Play() {
  time_ = 0;
  clipPlaying_ = clip.valid() && isActiveAndEnabled();
  if (!clipPlaying_) return;
  if (AudioMixer* mixer = AudioMixer::Current()) mixer->Start(this, clip.name(), clip.length(), Heard(volume, 1), loop);
  played.Raise(*this, clip);
}

void AudioSource::Stop() {
  clipPlaying_ = false;
  time_ = 0;
  oneShots_.clear();
  if (AudioMixer* mixer = AudioMixer::Current()) mixer->StopSource(this);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!oneShot.valid() || !isActiveAndEnabled()) return;
  if (oneShots_.capacity() == 0) oneShots_.reserve(4);
  oneShots_.push_back({oneShot, oneShot.length(), Mathf::Clamp01(volumeScale)});
  if (AudioMixer* mixer = AudioMixer::Current())
    mixer->Start(this, oneShot.name(), oneShot.length(), Heard(volume, volumeScale), false);
  played.Raise(*this, oneShot);
}

float AudioSource::audibleVolume() const {
  if (!AudioListener::current()) return 0;
  float loudest = clipPlaying_ ? 1.0f : 0.0f;
  for (const OneShot& shot : oneShots_) loudest = std::max(loudest, shot.volumeScale);
  return loudest * Mathf::Clamp01(volume) * AudioListener::volume();
}

void AudioSource::Update() {
  const float dt = Time::unscaledDeltaTime();
  if (clipPlaying_) {
    // One-shots keep the volume they were started with.
    if (loop)  // the music follows the volume settings while it plays
      if (AudioMixer* mixer = AudioMixer::Current()) mixer->SetSourceVolume(this, Heard(volume, 1));
    time_ += dt;
    const float length = clip.length();
    if (time_ >= length) {
      // A long frame may pass several loops: at length 2, a time of 4.5 wraps to 0.5. A clip of
      // length 0 ends even when looping, which keeps a zero divisor out of fmod.
      if (loop && length > 0) {
        time_ = std::fmod(time_, length);
      } else {
        clipPlaying_ = false;
        time_ = 0;
      }
    }
  }
  for (OneShot& shot : oneShots_) shot.left -= dt;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.left <= 0; });
}

// The mixer knows a source only by its address, so its voices have to go before the object does.
void AudioSource::OnDisable() {
  Stop();
}
