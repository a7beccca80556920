#pragma once
#include "game/battle/mechas/MeleeMecha.hpp"

namespace game {

// Fights with a melee combo of five animations in random order; its skill swings hit boxes
// around it.
class Gladian : public MeleeMecha {
 public:
  static constexpr float kComboWindow = 0.5f;
  static constexpr int kSteps = 5;
  static constexpr int kQuickStepsBeforeRepeat = 4;  // then the last animation plays again
  static constexpr float kSkillCooldown = 12;
  static constexpr float kSkillLockSeconds = 1.7f;  // real time

  AudioClip audioSpecialSkill;
  Handle<GameObject> objSkillBox;  // the skill animation's hit boxes; they hide themselves
  int totalCombo = 0;              // quick steps since the count last started afresh

 protected:
  void OnStart() override;
  void ChooseStep() override;
  void SpecialSkill() override;
};

}  // namespace game
