/*
 * Plays a scene's sounds through two audio sources and publishes the instance that started last.
 * One table pairs the clip fields with their asset names, so a single loop can fill them. The play
 * methods look up their source at the moment of the call and stay silent when it is gone.
 */
#include "game/frame/SoundController.hpp"

#include <utility>

#include "engine/audio/AudioSource.hpp"

namespace game {

namespace {
using ClipField = AudioClip SoundController::*;
// The scene's clips by asset name.
const std::pair<ClipField, const char*> kClipNames[] = {
    {&SoundController::swapAudio, "swapAudio"},
    {&SoundController::teleportAudio, "teleportAudio"},
    {&SoundController::victoryAudio, "victoryAudio"},
    {&SoundController::failAudio, "failAudio"},
    {&SoundController::swapVertia, "swapVertia"},
    {&SoundController::btnAudioClick, "btnAudioClick"},
    {&SoundController::btnFightAudio, "btnFightAudio"},
    {&SoundController::coinChipGemsAudio, "coinChipGemsAudio"},
    {&SoundController::charSetAudio, "charSetAudio"},
    {&SoundController::charRemoveAudio, "charRemoveAudio"},
    {&SoundController::upgradeAudio, "upgradeAudio"},
    {&SoundController::popupOpenAudio, "popupOpenAudio"},
    {&SoundController::creepTrapUpgradeAudio, "creepTrapUpgradeAudio"},
    {&SoundController::gachaSetAudio, "gachaSetAudio"},
    {&SoundController::oepnGachaAudio, "oepnGachaAudio"},
    {&SoundController::itemOpenAudio, "itemOpenAudio"},
    {&SoundController::capsultAudio, "capsultAudio"},
    {&SoundController::capsultItemAudio, "capsultItemAudio"},
    {&SoundController::audioVodBoomExplosion, "audioVodBoomExplosion"},
    {&SoundController::starUI, "starUI"},
    {&SoundController::itemCollectAudio, "itemCollectAudio"},
    {&SoundController::speedHealthAudio, "speedHealthAudio"},
    {&SoundController::starUpgradeAudio, "starUpgradeAudio"},
    {&SoundController::unlockMainScreenAudio, "unlockMainScreenAudio"},
    {&SoundController::doorClose, "doorClose"},
    {&SoundController::doorOpen, "doorOpen"},
    {&SoundController::deadSound, "deadSound"},
};
}  // namespace

void SoundController::UseClipsByName() {
  // The member pointer selects the field on this object. A clip added to the class also needs a
  // row in the table, or this loop passes it by.
  for (const auto& [field, name] : kClipNames) this->*field = AudioClip::Named(name);
}

void SoundController::Start() {
  THIS = this;
}

void SoundController::OnDestroy() {
  // Another instance may have registered since this one started, and its registration must survive
  // this one's end.
  if (THIS.Get() == this) THIS.Reset();
}

void SoundController::PlaySound(const AudioClip& audio, bool isLoop) {
  AudioSource* music = fxSound.Get();
  if (!music) return;
  // The source holds one clip, so what it plays ends before loop and clip change.
  music->Stop();
  music->loop = isLoop;
  music->clip = audio;
  music->Play();
}

void SoundController::ButtonAudio() {
  PlayEffect(btnAudioClick);
}

void SoundController::PlayEffect(const AudioClip& clip) {
  // The music source is not touched here, so an effect leaves the music running.
  if (AudioSource* effects = effectSound.Get()) effects->PlayOneShot(clip);
}

}  // namespace game
