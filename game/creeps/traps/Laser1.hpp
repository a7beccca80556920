#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/traps/Trap.hpp"

namespace game {

// A laser gate: on for 3 s, off for the kind's repeat time, in a loop from arming on; hits the
// mecha in the beam at most once per 0.3 s. The beam's trigger shows with the beam (LaserBeam).
class Laser1 : public Trap {
 public:
  static constexpr float kOnSeconds = 3;
  static constexpr float kHitInterval = 0.3f;

  // Template data.
  AudioClip audioAttack;
  std::string animActive = "active", animActive_Idle = "active_idle", animDeactive = "deactive",
              animDeactive_Idle = "deactive_idle", animSpark = "spark";

  bool isAttack = false;  // the hit interval runs
  Seconds timeDelay{0};   // the off phase, made at arming
  Seconds timeAttack{kOnSeconds};

  // The mecha stays in the beam.
  void Collison2DPlayer();

 protected:
  void OnAwake() override;

 private:
  Routine Cycle();
};

}  // namespace game
