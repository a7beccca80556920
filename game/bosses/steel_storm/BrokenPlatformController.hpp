#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class BoxCollider2D;
class SkeletonAnimation;
struct Collision2D;

namespace game {

// A platform that breaks a moment after the mecha lands on it and comes back, fading in, a few
// seconds later.
class BrokenPlatformController : public Behaviour {
 public:
  static constexpr float kFadeStep = 0.02f;

  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<BoxCollider2D> boxCollider2D;
  float timeBreak = 1;
  float timeDelayAppear = 5;
  std::string animIdle, animBreak;

  void StartAttack(float timeAttack);
  void StopAttack();
  void Idle();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  virtual Routine Delay_Attack(float timeAttack);

 private:
  void SetAlpha(float alpha);
  RoutineHandle break_;
  bool started_ = false;  // Start runs the first Idle
};

}  // namespace game
