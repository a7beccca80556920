#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/Enemy.hpp"

class CharacterMover2D;
class Collider2D;
class SkeletonAnimation;

namespace game {

// The mine wheel: rolls between walls and edges; when the mecha is near and not above it, it
// rolls at the mecha and, close enough, winds up and blows up in a growing blast, then is gone.
class Wheel1 : public Enemy {
 public:
  static constexpr float kWindUpSeconds = 0.6f;
  static constexpr float kBlastScale = 6;
  static constexpr float kBlastSeconds = 0.5f;
  static constexpr float kSelfDestructSeconds = 1.33f;
  static constexpr float kPushPower = 4;
  static constexpr float kChaseHeight = 1;  // a mecha higher above the wheel is not chased

  AudioClip audioAttack;
  std::string run = "run", attack = "attack", die = "die", idle = "idle", explosion = "explosion";
  float speed = 0;  // toward +x when positive
  Handle<CharacterMover2D> controller;
  Vector2 velocity;  // this step's displacement
  Handle<SkeletonAnimation> skeletonAnimation;
  bool isExplosion = true;  // an attack is under way: the wheel stands by
  Vector2 boxSize{6, 2};
  float distanceAcction = 0.5f;
  bool isWaitAttack = false;
  int isCheckedPlayer = 0;
  Handle<Collider2D> circle;  // the blast, off until it goes off

  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }
  // A touch of the blast or slam: pushes the mecha away from the wheel and hurts it.
  void Collison2DPlayer(Collider2D& other);

 protected:
  void OnAwake() override;
  void OnStart() override { AddMoreOnStart(); }
  void Die() override { ImmediateDeath({false, 0, -1, die}); }
  virtual void AddMoreOnStart() {}
  virtual void Explosion();
  void Move();
  void Flip();
  void PlayOnce(const AudioClip& clip);

 private:
  void Chase(const PlayerController& mecha);
  void Roll();
  Routine BlastRoutine();
  Routine SelfDestruct();

  std::array<Collider2D*, 1> bufferCollider{};  // made once: the step allocates nothing
};

}  // namespace game
