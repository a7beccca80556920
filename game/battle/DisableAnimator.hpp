#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Hides its object a fixed time after each showing (game time).
class DisableAnimator : public Behaviour {
 public:
  float timeDisable = 1;

  void OnEnable() override;
};

}  // namespace game
