#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Rigidbody2D;

namespace game {

class HurtFlashEffect;

// The missile turret's homing missile: it flies along its heading and turns toward the mecha,
// faster the further off it is; it knocks the mecha back and hurts it, stops at the ground, and
// can be shot down. Pooled; it hides itself when the battle ends.
class Homemissle : public Behaviour {
 public:
  static constexpr float kKnockBackPower = 5;

  float speed = 4;
  float rotatingSpeed = 200;  // degrees per second at a target straight across
  Handle<Rigidbody2D> m_rigidbody2D;
  float damage = 0;
  float health = 0;  // what the mecha's attacks must take off to bring it down
  Vector2 backUpPlayerPos;
  Handle<HurtFlashEffect> hurtFlash;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  // Takes the mecha's plain damage: no multiplier, number, experience or loot.
  void Intake();
  void Explode(Vector2 at);

  Subscription onBattleEnd_;
};

}  // namespace game
