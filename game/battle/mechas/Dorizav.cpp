#include "game/battle/mechas/Dorizav.hpp"

#include "game/battle/mechas/TimedHitBox.hpp"

namespace game {

Dorizav::Dorizav() {
  comboAnims = {"attack1", "attack2", "attack3"};
  audioAtks.resize(kSteps);
  timeWaitCombos.assign(kSteps, kStepSeconds);
}

void Dorizav::ChooseStep() {
  if (timeCombo >= kComboWindow) {
    numberCombo = 0;
    return;
  }
  // Step 1 deals the base damage, step 2 half as much again; a step 0 keeps what came before.
  if (numberCombo < kSteps - 1) {
    ++numberCombo;
    if (numberCombo == 1) dame = saveDame;
    if (numberCombo == 2) dame = kLastStepShare * dame;
  } else {
    numberCombo = 0;
  }
}

void Dorizav::SpecialSkill() {
  if (!StartSpecialSkill(kSkillCooldown, kSkillLockSeconds)) return;
  PlaySound(audioSpecialSkill);
  TimedHitBox::Restart(objDashBox);
  PlayOnce(specialSkill);
}

}  // namespace game
