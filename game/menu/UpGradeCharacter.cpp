/*
 * Swaps two canvas groups on a back press by changing alpha and raycasts together, so only the
 * visible screen takes input; a group that is gone is skipped.
 */
#include "game/menu/UpGradeCharacter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace game {

void UpGradeCharacter::Start() {
  cgroupThis = GetComponent<CanvasGroup>();
}

void UpGradeCharacter::ClickBack() {
  if (CanvasGroup* own = cgroupThis.Get()) {
    own->alpha = 0;
    own->blocksRaycasts = false;
  }
  if (CanvasGroup* roster = cgroupTeamselectManager.Get()) {
    roster->alpha = 1;
    roster->blocksRaycasts = true;
  }
}

}  // namespace game
