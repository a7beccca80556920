#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Vod's shot: it flies through the ground and bursts after 1.5 s or at a shield box. A foe it
// meets hides it through the hit rule.
class BulletPlayer3 : public Behaviour {
 public:
  static constexpr float kLifeSeconds = 1.5f;

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Burst();
};

}  // namespace game
