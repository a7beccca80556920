#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Wheel1;

// The hopping wheel's slam: a mecha it lands on is pushed and hurt.
class Wheel2Collision : public Behaviour {
 public:
  Handle<Wheel1> wheel;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
