#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

namespace Varkon {
class BossObject_HomeMisilleObject;
}

// A homing missile of the rocket guns: flies straight until armed, then steers toward the mecha
// and explodes on him, on another missile, on his shots or when he is dead.
class BossObject_HomeMissileController : public Behaviour {
 public:
  enum class Status { None = 0, Idle = 1, Attack = 2 };
  static constexpr int kFlyingOrder = 20, kExplodingOrder = 0;

  AudioClip ac_miss_Explosion;
  float speed = 5;
  float rotatingSpeed = 200;  // degrees a second at full deflection
  float damage = 20;
  Varkon::BossObject_HomeMisilleObject* bulletPoolObject = nullptr;
  bool boolAttack = false;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animIdle, animAtk;
  Status currentStatus = Status::None;

  bool exploding() const { return static_cast<bool>(explode_); }

  void SetAnimation_Idle();
  // Starts the explosion, which hands the missile back to its pool.
  void ReturnToPool();

  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Routine Explode();

  RoutineHandle explode_;
};

}  // namespace game
