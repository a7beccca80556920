/*
 * Applies the stored volume at start, or full volume when none is stored, and saves and applies
 * each slider change.
 */
#include "game/frame/SoundVolumeController.hpp"

#include "engine/core/Prefs.hpp"
#include "game/frame/Master.hpp"

namespace game {

void SoundVolumeController::Start() {
  Master::ApplyMasterVolume(Prefs::GetFloat(Master::kVolumeKey, 1.0f));
}

void SoundVolumeController::SetMusicVolume(float musicLvl) {
  Prefs::SetFloat(Master::kVolumeKey, musicLvl);
  Master::ApplyMasterVolume(musicLvl);
}

}  // namespace game
