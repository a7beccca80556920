#pragma once
#include "game/battle/mechas/VertiaForm.hpp"

namespace game {

// Vertia's heavy form: a three-step combo of large multipliers, and it takes less damage; its
// skill brings the light form back.
class VertiaDmode : public VertiaForm {
 public:
  static constexpr float kComboWindow = 1.3f;
  static constexpr int kSteps = 3;
  static constexpr float kStartShare = 2;                  // of the base damage
  static constexpr float kStepShares[kSteps] = {0, 3, 5};  // set on reaching steps 1 and 2

  VertiaDmode() : VertiaForm(0, true) {}

 protected:
  void OnStart() override;
  void ChooseStep() override;
};

}  // namespace game
