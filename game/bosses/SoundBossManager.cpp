/*
 * Routes boss sounds from a static call to the manager that woke last, which plays each on the
 * first idle source.
 */
#include "game/bosses/SoundBossManager.hpp"

#include "engine/audio/AudioSource.hpp"

namespace game {

void SoundBossManager::Awake() {
  _instance = this;
}

void SoundBossManager::OnDestroy() {
  if (_instance.Get() == this) _instance = nullptr;
}

void SoundBossManager::Play(const AudioClip& clip, bool loop) {
  if (SoundBossManager* sounds = _instance.Get()) sounds->PlaySound(clip, loop);
}

void SoundBossManager::PlaySound(const AudioClip& clip, bool loop) {
  for (const Handle<AudioSource>& handle : listAudioSources) {
    AudioSource* source = handle.Get();
    if (!source || source->isPlaying()) continue;
    source->clip = clip;
    source->Play();
    // A source keeps its loop flag from one sound to the next, so each use sets it anew.
    source->loop = loop;
    return;
  }
}

}  // namespace game
