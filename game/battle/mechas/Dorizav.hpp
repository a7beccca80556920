#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/battle/mechas/PlayerController.hpp"

namespace game {

// Fights with a three-step melee combo and dashes through its foes with a hit box as its skill.
class Dorizav : public PlayerController {
 public:
  static constexpr float kComboWindow = 0.5f;   // longest pause that keeps the combo going
  static constexpr float kStepSeconds = 0.3f;   // one combo step
  static constexpr float kLastStepShare = 1.5f;  // of the damage, at the third step
  static constexpr float kSkillCooldown = 10;
  static constexpr float kSkillLockSeconds = 0.4f;  // real time
  static constexpr int kSteps = 3;

  AudioClip audioSpecialSkill;
  std::array<AudioClip, kSteps> audioComboAttack;
  std::array<std::string, kSteps> comboAnims{"attack1", "attack2", "attack3"};
  Handle<GameObject> objDashBox;  // the skill's hit box; it hides itself
  Handle<GameObject> objComboBox;  // each step's hit box; it hides itself

 protected:
  void Attack() override;
  void SpecialSkill() override;

 private:
  Routine ComboStep();
};

}  // namespace game
