/*
 * Looks up its particle system once, starts it at each showing and polls it every frame; with no
 * system the object hides at its first update.
 */
#include "game/battle/DisableParticleOncomplete.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace game {

void DisableParticleOncomplete::Awake() {
  if (!particles) particles = GetComponent<ParticleSystem>();
}

void DisableParticleOncomplete::OnEnable() {
  if (ParticleSystem* system = particles.Get()) system->Play();
}

void DisableParticleOncomplete::Update() {
  const ParticleSystem* system = particles.Get();
  if (!system || !system->isPlaying()) gameObject().SetActive(false);
}

}  // namespace game
