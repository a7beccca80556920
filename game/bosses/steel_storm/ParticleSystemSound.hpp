#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace game {

// The Feather Storm's feathers: a sound per feather emitted and per feather that hits, and the
// feather's damage to the mecha it touches.
class ParticleSystemSound : public Behaviour {
 public:
  AudioClip _shootSound, _hitfeather;

  float damage() const { return damage_; }

  void OnEnable() override;
  void LateUpdate() override;
  void OnParticleCollision(GameObject& other) override;

 private:
  float damage_ = 0;
};

}  // namespace game
