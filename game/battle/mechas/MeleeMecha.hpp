#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "game/battle/mechas/PlayerController.hpp"

namespace game {

// The frame of the melee combos (Dorizav, Gladian and both Vertia forms): each frame counts the
// pause since the last step and, while the attack is held, starts the next step. A step plays
// its sound and animation, shows the combo hit box again and holds the mecha for its length.
// The kinds choose the step and its damage.
class MeleeMecha : public PlayerController {
 public:
  // One entry per step, template data.
  std::vector<AudioClip> audioAtks;
  std::vector<std::string> comboAnims;
  std::vector<float> timeWaitCombos;  // seconds each step holds the mecha
  Handle<GameObject> objComboBox;     // each step's hit box; it hides itself

 protected:
  void Attack() override;
  // Sets numberCombo (an index into the arrays) and dame for the step about to start;
  // timeCombo still holds the pause before it.
  virtual void ChooseStep() = 0;
  // A uniform step in [0, count) other than numberCombo, when there is another.
  int DrawOtherStep(int count) const;

 private:
  Routine ComboStep();
};

}  // namespace game
