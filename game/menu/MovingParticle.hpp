#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class ParticleSystem;

namespace game {

// The flying collect effect of the wallet: its particles leave the start, then converge on the
// end point as their lives run out. The object hides itself once its particles are gone, so the
// pool can hand it out again.
class MovingParticle : public Behaviour {
 public:
  void AssignEndPoint(float x, float y, float z);

  void OnEnable() override;
  void LateUpdate() override;

  // Each particle keeps its own path this long before the pull takes it.
  static constexpr float kFreeFlightSeconds = 0.2f;

 private:
  Handle<ParticleSystem> particles_;
  Vector2 endPoint_;
  bool isPull_ = false;
};

}  // namespace game
