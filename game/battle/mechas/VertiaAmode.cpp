#include "game/battle/mechas/VertiaAmode.hpp"

#include "game/creeps/CreepRules.hpp"

namespace game {

void VertiaAmode::OnStart() {
  dame = saveDame;
}

void VertiaAmode::ChooseStep() {
  const int finisher = kSteps - 1;
  if (timeCombo >= kComboWindow) {
    // After a pause the count goes on and the damage stays.
    ++totalCombo;
    numberCombo = CreepRules::Uniform(0, finisher - 1);
    return;
  }
  if (totalCombo < kQuickStepsBeforeFinisher) {
    ++totalCombo;
    numberCombo = DrawOtherStep(finisher);
    dame = saveDame;
    return;
  }
  numberCombo = finisher;
  totalCombo = 0;
  dame = kFinisherShare * dame;
}

}  // namespace game
