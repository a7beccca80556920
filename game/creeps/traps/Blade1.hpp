#pragma once
#include "engine/audio/AudioClip.hpp"
#include "game/creeps/traps/Trap.hpp"

namespace game {

// A swinging blade; the swing is its template's animation, the hit interval its trigger's.
class Blade1 : public Trap {
 public:
  AudioClip bladeAudio;

  // The blade's trigger met the mecha.
  void Collison2DPlayer();
};

}  // namespace game
