/*
 * Each showing restarts the particle system from empty and arms a delayed flag. Once that is set,
 * every frame draws the particles towards the end point, until the system stops and the object
 * deactivates itself.
 */
#include "game/menu/MovingParticle.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/frame/Master.hpp"

namespace game {

void MovingParticle::AssignEndPoint(float x, float y, float /*z*/) {
  endPoint_ = {x, y};
}

void MovingParticle::OnEnable() {
  particles_ = GetComponent<ParticleSystem>();
  ParticleSystem* system = particles_.Get();
  if (!system) return;
  system->acceleration = {0, 0};
  system->Clear();
  system->Play();
  // The flag stays set for later showings of the pooled object.
  Handle<MovingParticle> self(this);
  Master::WaitAndDo(
      kFreeFlightSeconds,
      [self] {
        if (MovingParticle* effect = self.Get()) effect->isPull_ = true;
      },
      this);
}

void MovingParticle::LateUpdate() {
  ParticleSystem* system = particles_.Get();
  if (!system) return;
  if (!system->isPlaying()) {
    gameObject().SetActive(false);
    return;
  }
  if (!isPull_) return;
  for (Particle& p : system->particles()) {
    // A particle with a start lifetime of 1.2 has a span of 1.0; with 0.5 left, t is 0.5 and this
    // frame halves its remaining distance. A lifetime of 0.2 or less gives t = 0 and lands it at
    // once.
    const float span = p.startLifetime - kFreeFlightSeconds;
    const float t = span > 0 ? std::clamp(p.remainingLifetime / span, 0.0f, 1.0f) : 0.0f;
    p.position = endPoint_ + (p.position - endPoint_) * t;
  }
}

}  // namespace game
