#include "engine/audio/AudioListener.hpp"

#include <algorithm>

#include "engine/core/Math.hpp"

void AudioListener::SetVolume(float volume) {
  volume_ = Mathf::Clamp01(volume);
}

AudioListener* AudioListener::current() {
  return enabled_.empty() ? nullptr : enabled_.back();
}

void AudioListener::OnEnable() {
  enabled_.push_back(this);
}

void AudioListener::OnDisable() {
  // Always called before the component goes, so the list never holds a dead listener.
  std::erase(enabled_, this);
}
