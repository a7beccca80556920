/*
 * Plays one eruption each time the pillar is enabled: a looping warning, the explosion, then the
 * return to the pool. The return hides the pillar, so the next wake-up enables it again and starts
 * a fresh run.
 */
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Destruction_Controller.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Destruction_Pool.hpp"

namespace game {

float BossVuvuRurovoz_Destruction_Controller::damage() const {
  return destruction_Object ? destruction_Object->damage : 0;
}

void BossVuvuRurovoz_Destruction_Controller::OnEnable() {
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(Erupt());
}

void BossVuvuRurovoz_Destruction_Controller::OnDisable() {
  routine_ = {};
}

Routine BossVuvuRurovoz_Destruction_Controller::Erupt() {
  co_await NextFrame();
  SoundBossManager::Play(ac_BompExplore);
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (skeleton) skeleton->state().SetAnimation(0, animLighting, true);
  co_await Seconds(timeExplosion);
  if (skeleton) {
    const Until done = WaitForComplete(skeleton->state().SetAnimation(0, animExplosion, false));
    co_await done;
  }
  // The routine is at its end here, so its handle goes before ReturntoPool hides the object.
  routine_ = {};
  ReturntoPool();
}

void BossVuvuRurovoz_Destruction_Controller::ReturntoPool() {
  // A pillar without a pool record is just hidden.
  if (destruction_Object)
    destruction_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game
