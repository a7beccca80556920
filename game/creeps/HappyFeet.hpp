#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Event.hpp"
#include "game/creeps/Enemy.hpp"

class Collider2D;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;

namespace game {

// The stomper: stomps every ShootDelayTime seconds; a stomp seen on screen shakes the camera and
// throws up whatever stands in a thin wide box at its feet, the mecha the higher the closer it is.
class HappyFeet : public Enemy {
 public:
  static constexpr int kShakePreset = 3;
  static constexpr Vector2 kStompBox{8, 0.1f};
  static constexpr float kThrowSpeed = 10;  // less the mecha's distance
  static constexpr float kSpringSeconds = 0.3f;
  static constexpr float kOtherLift = 2;
  static constexpr float kDeathSeconds = 0.33f;
  static constexpr float kEffectScale = 1.2f;
  static constexpr std::size_t kStompSlots = 8;

  Handle<SkeletonAnimation> skeletonAnimation;
  std::string attack = "attack", die = "die", idle = "idle";
  bool isInvisible = false;  // true while a camera sees the stomper
  AudioClip audioAttack;

  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }

  void OnBecameVisible() override { isInvisible = true; }
  void OnBecameInvisible() override { isInvisible = false; }

 protected:
  void OnAwake() override;
  void Die() override;

 private:
  void OnAnimationEvent(TrackEntry& entry, const AnimationEvent& event);
  void Stomp();

  std::array<Collider2D*, kStompSlots> stomped_{};  // made once: the stomp allocates no buffer
  Subscription onEvent_;
};

}  // namespace game
