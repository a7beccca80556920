/*
 * Runs one ground fire per enable: sound and flames on, a wait, flames off, a short fade, then
 * back to the pool. The damage comes from the pool record, or is 0 without one.
 */
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Fire_Controller.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Fire_Pool.hpp"

namespace game {

float BossVuvuRurovoz_Fire_Controller::damage() const {
  return bossVuvuRurovoz_Fire_Object ? bossVuvuRurovoz_Fire_Object->damage : 0;
}

void BossVuvuRurovoz_Fire_Controller::OnEnable() {
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(Burn());
}

void BossVuvuRurovoz_Fire_Controller::OnDisable() {
  routine_ = {};
}

Routine BossVuvuRurovoz_Fire_Controller::Burn() {
  SoundBossManager::Play(ac_FireLast);
  if (ParticleSystem* flames = particleSystem.Get()) flames->Play();
  co_await Seconds(timeDelay);
  if (ParticleSystem* flames = particleSystem.Get()) flames->Stop();
  // The object stays active through the fade, so with the default timeDelay a fire is there for 3
  // + 0.5 = 3.5 seconds.
  co_await Seconds(kFadeSeconds);
  routine_ = {};
  ReturntoPool();
}

void BossVuvuRurovoz_Fire_Controller::ReturntoPool() {
  if (bossVuvuRurovoz_Fire_Object)
    bossVuvuRurovoz_Fire_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game
