#pragma once
#include "game/battle/mechas/MeleeMecha.hpp"

namespace game {

// What both of Vertia's forms share: a melee combo, and a skill whose end swaps the form on the
// field for the other one through the battle manager.
class VertiaForm : public MeleeMecha {
 public:
  static constexpr float kSkillCooldown = 10;
  static constexpr float kSkillLockSeconds = 0.4f;  // real time; the swap comes at its end

  AudioClip audioSpecialSkill;

 protected:
  // swapToMode: 1 the heavy form, 0 the light one; playSound: the skill's sound at its start.
  VertiaForm(int swapToMode, bool playSound) : swapToMode_(swapToMode), playSound_(playSound) {}

  void SpecialSkill() override;

 private:
  int swapToMode_;
  bool playSound_;
};

}  // namespace game
