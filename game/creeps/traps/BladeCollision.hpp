#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Blade1;

// On the blade's trigger: passes the mecha's contact to the blade at most once per 0.2 s.
class BladeCollision : public Behaviour {
 public:
  static constexpr float kReloadSeconds = 0.2f;

  Handle<Blade1> blade1;
  bool isReloadAttack = false;

  // Every step the mecha is in the trigger, its first step included.
  void OnTriggerEnter2D(Collider2D& other) override { OnTriggerStay2D(other); }
  void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace game
