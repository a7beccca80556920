/*
 * Runs one combo step at a time: Attack opens a step and ComboStep closes it by clearing isAttack.
 * PlayerController::HitKnockBack may stop the routine midway and then clears the flag itself.
 */
#include "game/battle/mechas/MeleeMecha.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/battle/mechas/TimedHitBox.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

namespace {
constexpr float kDefaultStepSeconds = 0.3f;  // a step the template gives no length
}  // namespace

void MeleeMecha::Attack() {
  // Counted before the early return, so pauses without an attack are measured too.
  timeCombo += Time::deltaTime();
  if (!isCanAttack || isAttack) return;
  isAttack = true;
  ie_Attack = StartRoutine(ComboStep());
}

int MeleeMecha::DrawOtherStep(int count) const {
  if (count <= 1) return 0;
  int step = numberCombo;
  while (step == numberCombo) step = CreepRules::Uniform(0, count - 1);
  return step;
}

Routine MeleeMecha::ComboStep() {
  ChooseStep();
  // Cleared only after ChooseStep has read the pause.
  timeCombo = 0;
  const auto step = static_cast<std::size_t>(numberCombo);
  if (step < audioAtks.size()) PlaySound(audioAtks[step]);
  if (step < comboAnims.size()) PlayOnce(comboAnims[step]);
  TimedHitBox::Restart(objComboBox);
  co_await Seconds(step < timeWaitCombos.size() ? timeWaitCombos[step] : kDefaultStepSeconds);
  isAttack = false;
}

}  // namespace game
