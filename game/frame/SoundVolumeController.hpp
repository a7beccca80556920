#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The handler of the volume slider. The volume lives in the store under "volMusic" and in the
// global listener volume.
class SoundVolumeController : public Behaviour {
 public:
  void SetMusicVolume(float musicLvl);
  void Start() override;
};

}  // namespace game
