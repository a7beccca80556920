#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Rigidbody2D;
class SkeletonAnimation;

namespace game {

class PlayerController;

// The slow electric ball of the shield gunner and the gun fan: it bursts on the ground, on the
// mecha (hurting it) and on the mecha's shots, and the mecha's other attacks wear its health down.
// Pooled; it hides itself when the battle ends.
class ShieldBorgBullet : public Behaviour {
 public:
  static constexpr float kBurstSeconds = 0.2f;
  static constexpr float kBreakSeconds = 0.02f;

  Handle<SkeletonAnimation> skeleton;
  std::string shoot = "shoot", explosion = "explosion";
  Handle<PlayerController> player;  // the mecha on the field when the ball was shown
  float damage = 0, health = 0;
  Handle<Rigidbody2D> rig;
  bool isExplosion = false;

  // Takes a ball from the pool, shows it at `at` and sends it off; null when the pool has none.
  static ShieldBorgBullet* Fire(Vector2 at, float damage, float health, Vector2 velocity);
  void Shoot(float x, float y);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  // Plays the explosion; false when it already bursts.
  bool Burst();
  void Intake();
  void HideAfterUnlessPlayerDead(float seconds);

  Subscription onBattleEnd_;
};

}  // namespace game
