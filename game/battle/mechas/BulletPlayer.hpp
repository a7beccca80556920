#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Renderer;

namespace game {

// Vuzur's shot: it fades as it flies and is gone after 0.3 s; ground stops it. A foe it meets
// hides it through the hit rule.
class BulletPlayer : public Behaviour {
 public:
  static constexpr float kLifeSeconds = 0.3f;
  static constexpr float kFadedAlpha = 0.3f;

  Handle<Renderer> spriteRendere;

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
