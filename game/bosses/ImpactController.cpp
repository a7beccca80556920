/*
 * Restarts a short looping animation each time the effect is shown, then gives the effect back.
 */
#include "game/bosses/ImpactController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"

namespace game {

void ImpactController::OnEnable() {
  // A quick second showing cancels the old timer, which would otherwise end it early.
  if (show_) StopRoutine(show_);
  show_ = StartRoutine(Show());
}

Routine ImpactController::Show() {
  co_await NextFrame();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animName, true);
  }
  co_await Seconds(kShowSeconds);
  // Cleared before the return, so the next OnEnable does not try to stop this finished routine.
  show_ = {};
  ReturnToPool();
}

}  // namespace game
