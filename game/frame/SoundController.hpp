#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class AudioSource;

namespace game {

// The sound of one scene: a music source and a source for one-shot effects, with the scene's
// clips. THIS is the sound of the scene that started last; it reads null between the old
// scene's end and the new scene's start, so callers test it.
class SoundController : public Behaviour {
 public:
  static inline Handle<SoundController> THIS;

  Handle<AudioSource> fxSound;      // music
  Handle<AudioSource> effectSound;  // one-shot effects

  AudioClip swapAudio, teleportAudio, victoryAudio, failAudio, swapVertia, btnAudioClick, btnFightAudio,
      coinChipGemsAudio, charSetAudio, charRemoveAudio, upgradeAudio, popupOpenAudio, creepTrapUpgradeAudio,
      gachaSetAudio, oepnGachaAudio, itemOpenAudio, capsultAudio, capsultItemAudio, audioVodBoomExplosion,
      starUI, itemCollectAudio, speedHealthAudio, starUpgradeAudio, unlockMainScreenAudio, doorClose, doorOpen,
      deadSound;

  // Stops the music, then plays audio on the music source.
  void PlaySound(const AudioClip& audio, bool isLoop);
  // The click every button makes.
  void ButtonAudio();
  // Plays a clip once on the effect source.
  void PlayEffect(const AudioClip& clip);

  // Gives every clip the sound asset of its own name (scene builders call it).
  void UseClipsByName();

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
