/*
 * Turns elapsed time into whole particle spawns, then moves and ages every live particle, drops
 * the expired ones and tests the rest against one collision query shared by all systems. Start
 * seeds the generator and reserves the buffers before playback can begin. Handlers run as the last
 * part of a step, once the particle list is settled.
 */
#include "engine/particles/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

void ParticleSystem::SetCollisionQuery(CollisionQuery query) {
  query_ = std::move(query);
}

void ParticleSystem::Start() {
  random_.seed(randomSeed);
  // Buffers made once: emission and collisions allocate nothing per frame.
  particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
  hits_.reserve(16);
  if (playOnStart) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
  emitDebt_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
  // At the cap a spawn is dropped, not postponed: Simulate has already taken it off the debt.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // A spread of 60 draws from -30 to 30 degrees; a zero spread draws nothing and leaves the
  // generator's sequence untouched.
  const float half = spread / 2;
  std::uniform_real_distribution<float> angle(-half, half);
  const float degrees = transform().rotation() + direction + (half > 0 ? angle(random_) : 0.0f);
  Particle p;
  p.position = transform().position();
  p.velocity = Mathf::Rotate({startSpeed, 0}, degrees);
  p.remainingLifetime = p.startLifetime = startLifetime;
  particles_.push_back(p);
}

void ParticleSystem::LateUpdate() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
  // Written this way round so that a NaN step is turned away too.
  if (!(dt > 0)) return;
  if (playing_) {
    playTime_ += dt;
    // Fractions carry over: 50 per second at 0.03 s adds 1.5, so one particle spawns and 0.5 waits
    // for the next step.
    emitDebt_ += rateOverTime * dt;
    while (emitDebt_ >= 1) {
      emitDebt_ -= 1;
      SpawnOne();
    }
    if (!looping && playTime_ >= duration)
      playing_ = false;
    else if (looping && duration > 0 && playTime_ >= duration)
      playTime_ -= duration;
  }
  for (Particle& p : particles_) {
    p.velocity += acceleration * dt;
    p.position += p.velocity * dt;
    p.remainingLifetime -= dt;
  }
  // Done before the hit test, so a particle that expires in this step reports nothing.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (collision && query_) ReportHits();
}

void ParticleSystem::ReportHits() {
  // Hits are gathered first: a handler may emit, clear or stop this system.
  hits_.clear();
  GameObject& self = gameObject();
  for (Particle& p : particles_) {
    GameObject* hit = query_(p.position, collisionMask);
    if (!hit || hit == &self || hit->transform().IsChildOf(self.transform()) || hit->destroyed()) {
      // Forgetting the object lets a surviving particle report it again if it comes back.
      p.lastHit = nullptr;
      continue;
    }
    if (hit == p.lastHit) continue;
    p.lastHit = hit;
    hits_.push_back({Handle<GameObject>(hit)});
    if (killOnCollision) p.remainingLifetime = 0;
  }
  // Removed before the handlers run, so they no longer see the particles killed here.
  if (killOnCollision) std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  for (std::size_t i = 0; i < hits_.size(); ++i) {
    GameObject* other = hits_[i].object.Get();
    if (!other) continue;
    // Indexed with the size reread on each pass, since a handler may add components.
    for (std::size_t c = 0; c < self.components().size(); ++c)
      if (auto* b = dynamic_cast<Behaviour*>(self.components()[c].get()); b && b->isActiveAndEnabled())
        b->OnParticleCollision(*other);
    if (other->destroyed()) continue;
    for (std::size_t c = 0; c < other->components().size(); ++c)
      if (auto* b = dynamic_cast<Behaviour*>(other->components()[c].get()); b && b->isActiveAndEnabled())
        b->OnParticleCollision(self);
  }
  hits_.clear();
}
