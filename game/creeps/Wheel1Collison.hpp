#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Wheel1;

// The mine wheel's blast circle: a mecha it reaches is pushed and hurt, once per entry.
class Wheel1Collison : public Behaviour {
 public:
  Handle<Wheel1> wheel;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
