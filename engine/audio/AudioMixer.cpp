/*
 * Mixes the sounds of all sources into one mono stream, which SDL's audio thread pulls through Mix
 * while a device is open. Start turns a clip name into cached samples and appends a voice that
 * reads them; Mix advances the voices and drops the finished ones. Both threads use the voice
 * list, so the methods that touch it hold mutex_. The sample cache is used outside that lock, by
 * Start alone.
 */
#include "engine/audio/AudioMixer.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/Synth.hpp"
#include "engine/core/Log.hpp"

namespace {

// More at once would only be noise; the oldest effect gives way.
constexpr std::size_t kMaxVoices = 24;
std::unique_ptr<AudioMixer> open;

}  // namespace

AudioMixer* AudioMixer::Current() {
  return open.get();
}

AudioMixer& AudioMixer::OpenWithoutDevice() {
  Close();
  open.reset(new AudioMixer());
  return *open;
}

bool AudioMixer::Open() {
  // A mixer that is already open is kept, even one without a device.
  if (open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("sound: no audio (", SDL_GetError(), "); the game plays silent");
    return false;
  }
  std::unique_ptr<AudioMixer> mixer(new AudioMixer());
  SDL_AudioSpec want{};
  want.freq = Synth::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.userdata = mixer.get();
  want.callback = [](void* self, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
  };
  SDL_AudioSpec got{};
  // With no format changes allowed, SDL converts for the device itself, so Mix can count on mono
  // floats at the synthesizer's rate.
  mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (mixer->device_ == 0) {
    Log::Info("sound: cannot open the sound device (", SDL_GetError(), "); the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open = std::move(mixer);
  // SDL opens a device paused; the callback first runs from here, once the mixer is in place.
  SDL_PauseAudioDevice(open->device_, 0);
  return true;
}

void AudioMixer::Close() {
  if (!open) return;
  // Read before the reset: the audio subsystem is released only if Open had started it.
  const bool device = open->device_ != 0;
  if (device) SDL_CloseAudioDevice(open->device_);  // the callback has stopped when this returns
  open.reset();
  if (device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const std::vector<float>> AudioMixer::Samples(const std::string& clipName, float clipLength) {
  auto it = made_.find(clipName);
  if (it != made_.end()) return it->second;
  auto samples = std::make_shared<const std::vector<float>>(Synth::Render(clipName, clipLength));
  made_.emplace(clipName, samples);
  return samples;
}

void AudioMixer::Start(const void* source, const std::string& clipName, float clipLength, float volume, bool loop) {
  // Made outside the lock: the device keeps playing meanwhile.
  std::shared_ptr<const std::vector<float>> samples = Samples(clipName, clipLength);
  if (samples->empty()) return;
  std::lock_guard lock(mutex_);
  // A source has at most one looping voice: starting another replaces it, while the source's
  // one-shots play on.
  if (loop) std::erase_if(voices_, [&](const Voice& v) { return v.source == source && v.loop; });
  if (voices_.size() >= kMaxVoices) {
    // Voices stand in start order, so the first one that does not loop is the oldest effect. If
    // all of them loop, the oldest loop goes.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
  }
  voices_.push_back({source, std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f), loop});
}

void AudioMixer::StopSource(const void* source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void AudioMixer::SetSourceVolume(const void* source, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.source == source && v.loop) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

std::size_t AudioMixer::voiceCount() {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    const std::vector<float>& s = *v.samples;
    for (int i = 0; i < frames; ++i) {
      // Checked before each read, so a loop can wrap in the middle of a buffer: with 100 samples
      // and at = 98, four frames read 98, 99, 0 and 1. Start refuses empty samples, so index 0
      // exists.
      if (v.at >= s.size()) {
        if (!v.loop) break;
        v.at = 0;
      }
      out[i] += s[v.at++] * v.volume;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.at >= v.samples->size(); });
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
