#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class ParticleSystem;

namespace game {

// A particle effect that plays each time it is shown and hides itself once no particle is left.
class DisableParticleOncomplete : public Behaviour {
 public:
  Handle<ParticleSystem> particles;  // its own when not set

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
