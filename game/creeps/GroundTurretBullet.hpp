#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Rigidbody2D;

namespace game {

// The straight shot of the ground turrets (and of the shooting drone): it hurts the mecha it
// meets and stops at the ground. Pooled; it hides itself when the battle ends.
class GroundTurretBullet : public Behaviour {
 public:
  Handle<Rigidbody2D> rig;
  float damage = 0;
  bool isTurret1 = true;  // which impact effect it leaves

  void Shoot(float x, float y);

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Impact(Vector2 at);

  Subscription onBattleEnd_;
};

}  // namespace game
