#include "game/battle/mechas/Dorizav.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace game {

void Dorizav::Attack() {
  timeCombo += Time::deltaTime();
  if (!isCanAttack || isAttack) return;
  isAttack = true;
  ie_Attack = StartRoutine(ComboStep());
}

Routine Dorizav::ComboStep() {
  if (timeCombo < kComboWindow) {
    // Step 1 deals the base damage, step 2 half as much again; a step 0 keeps what came before.
    if (numberCombo < kSteps - 1) {
      ++numberCombo;
      if (numberCombo == 1) dame = saveDame;
      if (numberCombo == 2) dame = kLastStepShare * dame;
    } else {
      numberCombo = 0;
    }
  } else {
    numberCombo = 0;
  }
  timeCombo = 0;
  PlaySound(audioComboAttack[static_cast<std::size_t>(numberCombo)]);
  PlayOnce(comboAnims[static_cast<std::size_t>(numberCombo)]);
  if (GameObject* box = objComboBox.Get()) {
    // Shown again for each step, so a foe inside takes each step's hit.
    box->SetActive(false);
    box->SetActive(true);
  }
  co_await Seconds(kStepSeconds);
  isAttack = false;
}

void Dorizav::SpecialSkill() {
  if (!StartSpecialSkill(kSkillCooldown, kSkillLockSeconds)) return;
  PlaySound(audioSpecialSkill);
  if (GameObject* box = objDashBox.Get()) {
    box->SetActive(false);
    box->SetActive(true);
  }
  PlayOnce(specialSkill);
}

}  // namespace game
