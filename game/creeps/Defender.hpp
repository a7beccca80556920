#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/Enemy.hpp"

class CharacterMover2D;
class Collider2D;
class SkeletonAnimation;

namespace game {

// The theme shield knight: patrols 3 units either side of its start; when the mecha comes into
// a short box in front of it, it raises its shield (hits do nothing while it is up) and strikes
// twice.
class Defender : public Enemy {
 public:
  static constexpr float kGravity = 40;
  static constexpr float kPatrolReach = 3;
  static constexpr float kShieldSeconds = 2.5f;
  static constexpr float kHealthBarFade = 0.1f;
  static constexpr float kEffectScale = 0.7f;

  std::string run = "run", defense = "defense", die = "die", idle = "idle";
  std::array<std::string, 2> attack{"attack1", "attack2"};
  AudioClip audioAtack;
  float speed = 0;  // toward +x when positive; a flipped skeleton faces +x
  Vector2 startPos;
  Handle<CharacterMover2D> controller;
  Vector2 velocity;
  Handle<SkeletonAnimation> skeletonAnimation;
  bool isDefense = false;  // the shield is up: hits are ignored
  bool isRight = false;    // the mecha is to the +x side
  Vector2 boxSize{5, 1};
  int isCheckedPlayer = 0;
  float timeWaitDefense = 3;  // from the start of an attack until the next may start
  // The strike's trigger, on while the shield is up, on the facing side.
  Handle<Collider2D> attackBox;
  float attackReach = 0.7f;

  void CheckPlayer() override;
  void HitDame(float increaseDame) override;
  // Raises the shield without striking.
  void Defense();

 protected:
  void OnAwake() override;
  void OnStart() override;
  void Die() override;
  Death DeathStyle() const override { return {false, kEffectScale, 0, die}; }
  virtual void MovingAttack();

 private:
  void Turn(bool faceRight);
  void Attack();

  std::array<Collider2D*, 1> bufferCollider{};  // made once: the step allocates nothing
};

}  // namespace game
