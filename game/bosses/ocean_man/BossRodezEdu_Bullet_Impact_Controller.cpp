/*
 * Runs one routine per enabling that plays the impact animation, waits for its end and returns the
 * object; with no skeleton there is no wait.
 */
#include "game/bosses/ocean_man/BossRodezEdu_Bullet_Impact_Controller.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Pools.hpp"

namespace game {

void BossRodezEdu_Bullet_Impact_Controller::OnEnable() {
  if (play_) StopRoutine(play_);
  play_ = StartRoutine(Play());
}

Routine BossRodezEdu_Bullet_Impact_Controller::Play() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    const Until done = WaitForComplete(skeleton->state().SetAnimation(0, animName, false));
    co_await done;
  }
  // The handle is dropped before the return, so the next OnEnable does not try to stop a routine
  // that is already ending.
  play_ = {};
  ReturnToPool();
}

void BossRodezEdu_Bullet_Impact_Controller::ReturnToPool() {
  if (bullet_Impact_Object)
    bullet_Impact_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game
