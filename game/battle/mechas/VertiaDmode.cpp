#include "game/battle/mechas/VertiaDmode.hpp"

namespace game {

void VertiaDmode::OnStart() {
  dame = kStartShare * saveDame;
  isDmode = true;
}

void VertiaDmode::ChooseStep() {
  // A step 0 keeps the damage of the step before it.
  if (timeCombo >= kComboWindow || numberCombo >= kSteps - 1) {
    numberCombo = 0;
    return;
  }
  ++numberCombo;
  dame = kStepShares[numberCombo] * saveDame;
}

}  // namespace game
