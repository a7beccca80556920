/*
 * Gives a particle system of feathers its sounds and damage. The damage is worked out on enabling
 * from the boss's level, and is 0 without a boss or its data, so a later level change counts only
 * after the next enabling.
 */
#include "game/bosses/steel_storm/ParticleSystemSound.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void ParticleSystemSound::OnEnable() {
  const TransformBossController* boss = TransformBossController::THIS.Get();
  damage_ = boss && boss->transformBossData
                ? BossRules::AtLevel(boss->transformBossData->FeatherStorm, boss->level(), "feather damage")
                : 0;
}

void ParticleSystemSound::LateUpdate() {
  if (!_shootSound) return;
  const ParticleSystem* feathers = GetComponent<ParticleSystem>();
  if (!feathers) return;
  const float dt = Time::deltaTime();
  // A feather counts as new while its age is within this frame's time: with dt 0.02 and a lifetime
  // of 2, one with 1.99 left sounds and one with 1.97 left does not.
  for (const Particle& feather : feathers->particles())
    if (feather.remainingLifetime >= feather.startLifetime - dt) SoundBossManager::Play(_shootSound);
}

void ParticleSystemSound::OnParticleCollision(GameObject& other) {
  if (other.CompareTag(ObjTag::player))
    if (PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr)
      mecha->TakeDamage(damage_);
  SoundBossManager::Play(_hitfeather);
}

}  // namespace game
