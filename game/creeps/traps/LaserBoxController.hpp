#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Laser1;

// On the beam's trigger: the mecha in the beam is the laser's to hit.
class LaserBoxController : public Behaviour {
 public:
  Handle<Laser1> laser1;

  // Every step the mecha is in the beam, its first step included.
  void OnTriggerEnter2D(Collider2D& other) override { OnTriggerStay2D(other); }
  void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace game
