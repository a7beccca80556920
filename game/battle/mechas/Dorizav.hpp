#pragma once
#include "game/battle/mechas/MeleeMecha.hpp"

namespace game {

// Fights with a three-step melee combo and dashes through its foes with a hit box as its skill.
class Dorizav : public MeleeMecha {
 public:
  static constexpr float kComboWindow = 0.5f;    // longest pause that keeps the combo going
  static constexpr float kStepSeconds = 0.3f;    // one combo step
  static constexpr float kLastStepShare = 1.5f;  // of the damage, at the third step
  static constexpr float kSkillCooldown = 10;
  static constexpr float kSkillLockSeconds = 0.4f;  // real time
  static constexpr int kSteps = 3;

  AudioClip audioSpecialSkill;
  Handle<GameObject> objDashBox;  // the skill's hit box; it hides itself

  Dorizav();

 protected:
  void ChooseStep() override;
  void SpecialSkill() override;
};

}  // namespace game
