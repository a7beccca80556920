#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the player hears: every playing clip of every source, made by the synthesizer and mixed
// to the sound device. Only the desktop window opens it; while it is closed (headless runs, the
// tests) sources stay silent and nothing is made.
class AudioMixer {
 public:
  // The open mixer, or null.
  static AudioMixer* Current();
  // Opens the default sound device through SDL; false (logged) when there is none.
  static bool Open();
  static void Close();

  // A clip starts on a source: looping music repeats until stopped.
  void Start(const void* source, const std::string& clipName, float clipLength, float volume, bool loop);
  // Every sound of a source stops (the source stopped or went away).
  void StopSource(const void* source);
  // The source's looping clip follows its volume (and the listener's).
  void SetSourceVolume(const void* source, float volume);

  // Mixes the next samples into out (the device's callback; tests call it directly).
  void Mix(float* out, int frames);
  std::size_t voiceCount();

  // The open mixer without a device: what would be heard is only mixed when asked (tests).
  static AudioMixer& OpenWithoutDevice();

 private:
  AudioMixer() = default;
  struct Voice {
    const void* source;
    std::shared_ptr<const std::vector<float>> samples;
    std::size_t at = 0;
    float volume;
    bool loop;
  };
  std::shared_ptr<const std::vector<float>> Samples(const std::string& clipName, float clipLength);

  std::mutex mutex_;
  std::vector<Voice> voices_;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> made_;
  std::uint32_t device_ = 0;
};
