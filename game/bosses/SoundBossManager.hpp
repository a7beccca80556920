#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class AudioSource;

namespace game {

// The bosses' sounds share a fixed set of audio sources: a sound takes the first idle one and is
// dropped while every source plays.
class SoundBossManager : public Behaviour {
 public:
  static inline Handle<SoundBossManager> _instance;

  std::vector<Handle<AudioSource>> listAudioSources;  // scene data

  // Plays through SoundBossManager::_instance; nothing without one.
  static void Play(const AudioClip& clip, bool loop = false);
  void PlaySound(const AudioClip& clip, bool loop);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
