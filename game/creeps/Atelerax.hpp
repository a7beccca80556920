#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/Enemy.hpp"

class CharacterMover2D;
class Collider2D;
class SkeletonAnimation;

namespace game {

enum class StateEnemy : int { None = 0, idle = 1, attack = 2 };

// The roller: stands 3.5 s, then rolls straight ahead until a wall or the end of the ground,
// turns back and stands again. Rolling, it cannot be hurt and hurts the mecha it touches.
class Atelerax : public Enemy {
 public:
  static constexpr float kWaitSeconds = 3.5f;
  static constexpr float kProbeRadius = 0.15f;
  static constexpr float kEffectScale = 0.7f;

  float speed = 0;
  bool isMoveRight = true;  // the heading
  bool isCanHitDame = true;  // hits count: standing, not rolling
  bool isCanAtk = true;      // the contact damage is ready
  StateEnemy stateEnemy = StateEnemy::idle;
  Vector2 velocity;  // this step's displacement
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string run = "run", attack = "attack", die = "die", idle = "idle", readyAttack = "ready_attack";
  // Probe points below and ahead; they turn with the heading.
  Handle<GameObject> groundCheck, directionCheck;
  LayerMask groundMask;
  int isGrounded = 0, isLeftRightCollision = 0;
  AudioClip audioAttack;
  // Holds the roll on the ground and at walls.
  Handle<CharacterMover2D> controller;

  void CheckPlayer() override;
  // Only while standing.
  void HitDame(float increaseDame) override;
  void OnTriggerStay2D(Collider2D& other) override;

 protected:
  void OnAwake() override;
  void Die() override { ImmediateDeath({false, kEffectScale, -1, die}); }

 private:
  void Roll();
  void TurnBack();
  void SetHeading(bool right);

  std::array<Collider2D*, 2> result{};  // made once: the step allocates nothing
};

}  // namespace game
