#pragma once
#include "game/creeps/traps/Trap.hpp"

namespace game {

// Static spikes: hit the mecha while it stays on them, once per the kind's repeat time.
class Spike1 : public Trap {
 public:
  bool isHitDame = false;  // a hit was dealt and the interval runs
  float delayTime = 0;

  // Every step the mecha is in the spikes' trigger, its first step included.
  void OnTriggerEnter2D(Collider2D& other) override { OnTriggerStay2D(other); }
  void OnTriggerStay2D(Collider2D& other) override;

 protected:
  void OnAwake() override;
};

}  // namespace game
