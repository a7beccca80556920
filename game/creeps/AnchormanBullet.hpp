#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Rigidbody2D;

namespace game {

class PlayerController;

// The thrower's bomb: lobbed with the velocity and damage it was armed with, it bursts where it
// lands, or on the mecha it meets, which takes its damage. Pooled; hidden when the battle ends.
class AnchormanBullet : public Behaviour {
 public:
  Handle<PlayerController> player;  // the mecha it last met
  Vector2 m_velocity;
  float damage = 0;
  Handle<Rigidbody2D> rig;
  bool isExplosion = false;

  // Handler of the battle's end while the bomb is shown.
  void PlayerDeath();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  // Landing on the ground.
  virtual void BulletCollison();
  // Meeting the mecha.
  virtual void BulletCollisionPlayer();
  // Takes the mecha on the field as player.
  PlayerController* TakeFieldMecha();
  // An effect of that pool tag at the point, then the bomb leaves the field.
  void Burst(const std::string& effectTag, Vector2 at);

 private:
  Subscription onBattleEnd_;
};

}  // namespace game
