#include "game/battle/mechas/Gladian.hpp"

#include "game/battle/mechas/TimedHitBox.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

void Gladian::OnStart() {
  dame = saveDame;
}

void Gladian::ChooseStep() {
  const int steps = static_cast<int>(comboAnims.size());
  if (timeCombo >= kComboWindow) {
    // After a pause any animation may come, the count goes on and the damage stays.
    ++totalCombo;
    numberCombo = steps > 0 ? CreepRules::Uniform(0, steps - 1) : 0;
    return;
  }
  if (totalCombo > kQuickStepsBeforeRepeat) {
    totalCombo = 0;  // the last animation plays again
    return;
  }
  ++totalCombo;
  numberCombo = DrawOtherStep(steps);
  dame = saveDame;
}

void Gladian::SpecialSkill() {
  if (!StartSpecialSkill(kSkillCooldown, kSkillLockSeconds)) return;
  PlaySound(audioSpecialSkill);
  PlayOnce(specialSkill);
  TimedHitBox::Restart(objSkillBox);
}

}  // namespace game
