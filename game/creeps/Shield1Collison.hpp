#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class ShieldBorg1;

// The shield's trigger: a mecha that touches it is pushed away from the borg and hurt.
class Shield1Collison : public Behaviour {
 public:
  static constexpr float kPushPower = 5;

  Handle<ShieldBorg1> shiled;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
