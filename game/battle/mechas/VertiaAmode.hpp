#pragma once
#include "game/battle/mechas/VertiaForm.hpp"

namespace game {

// Vertia's light form: a combo of three animations whose third quick step is a finisher at half
// as much damage again; its skill brings in the heavy form.
class VertiaAmode : public VertiaForm {
 public:
  static constexpr float kComboWindow = 1;
  static constexpr int kSteps = 4;  // the fourth animation is the finisher
  static constexpr int kQuickStepsBeforeFinisher = 2;
  static constexpr float kFinisherShare = 1.5f;  // of the step before

  int totalCombo = 0;

  VertiaAmode() : VertiaForm(1, false) {}

 protected:
  void OnStart() override;
  void ChooseStep() override;
};

}  // namespace game
