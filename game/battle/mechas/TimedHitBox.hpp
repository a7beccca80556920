#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A melee or dash hit box of a mecha's template: shown by its mecha, it hides itself again.
class TimedHitBox : public Behaviour {
 public:
  float seconds = 0.2f;

  void OnEnable() override;
};

}  // namespace game
