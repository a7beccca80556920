#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/ShieldBorg2.hpp"

namespace game {

// The shield gunner: a basher that also fires a slow electric ball at a mecha beyond its bash.
class ShieldBorg3 : public ShieldBorg2 {
 public:
  static constexpr float kBallSpeed = 4;

  std::string gunFireLeft = "gun_fire_left", gunFireRight = "gun_fire_right";
  AudioClip shootAudio;

 protected:
  void Shoot() override;
};

}  // namespace game
