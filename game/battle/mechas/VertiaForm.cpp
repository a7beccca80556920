/*
 * Starts the skill through the rule shared by the kinds and, 0.4 s later, asks the battle manager
 * for the other form.
 */
#include "game/battle/mechas/VertiaForm.hpp"

#include "game/battle/GameManagers.hpp"
#include "game/frame/Master.hpp"

namespace game {

void VertiaForm::SpecialSkill() {
  if (!StartSpecialSkill(kSkillCooldown, kSkillLockSeconds)) return;
  if (playSound_) PlaySound(audioSpecialSkill);
  PlayOnce(specialSkill);
  Master::WaitAndDo(
      kSkillLockSeconds,
      [self = Handle<VertiaForm>(this)] {
        VertiaForm* form = self.Get();
        // Only the mecha still on the field may swap, so one replaced during the delay changes
        // nothing.
        if (GameManagers* battle = GameManagers::THIS; form && battle && battle->player.Get() == form)
          battle->ChangeModeSpecialSkill(form->swapToMode_);
      },
      this, true);
}

}  // namespace game
