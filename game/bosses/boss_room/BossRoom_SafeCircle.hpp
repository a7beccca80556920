#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Renderer;
class Rigidbody2D;

namespace game {

class BossObject_GodEyesController;

// The ring round the God Eye: turns for ever and hurts the mecha who touches it while the eye
// is out and dangerous.
class BossRoom_SafeCircle : public Behaviour {
 public:
  Handle<Rigidbody2D> rg2D;
  Handle<Renderer> spriteRenderer;
  float speed = 1;  // seconds a turn
  Handle<BossObject_GodEyesController> bossObject_GodEyes;

  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
