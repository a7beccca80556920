#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Springs;

// On the bounce pad's trigger: every step the mecha is in it, its first step included.
class SpringsCollision : public Behaviour {
 public:
  Handle<Springs> springs;

  void OnTriggerEnter2D(Collider2D& other) override { OnTriggerStay2D(other); }
  void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace game
