#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/Enemy.hpp"

class CharacterMover2D;
class Collider2D;
class SkeletonAnimation;

namespace game {

// The theme minion: stands until the mecha comes into a wide box around it, then chases it,
// keeps a small distance of its own, jumps over walls and strikes with one of two attacks.
class OffensiveMinion : public Enemy {
 public:
  static constexpr float kGravity = 40;
  static constexpr float kWallJumpSpeed = 15;
  static constexpr float kMinKeptDistance = 0.3f;
  static constexpr float kMaxKeptDistance = 1.3f;

  float speed = 0;  // toward +x when positive
  Handle<CharacterMover2D> controller;
  Vector2 velocity;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string run = "run", idle = "idle";
  std::array<std::string, 2> attack{"attack1", "attack2"};
  std::array<AudioClip, 2> audioAtks;
  std::array<float, 2> timeAttack{0.8f, 1.0f};  // seconds each attack locks the minion
  Vector2 boxSize{9, 6};
  int isCheckedPlayer = 0;
  float distanceAcction = 1.5f;  // striking distance
  float distanceAttack = 0;      // distance kept from the mecha in x, drawn at creation
  bool isWaitAttack = false;
  bool isJumping = false;
  float oldXAfterJump = 0;
  // The strike's trigger, on while a strike plays, on the facing side.
  Handle<Collider2D> attackBox;
  float attackReach = 0.6f;

  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }

 protected:
  void OnAwake() override;
  void OnStart() override;
  void Die() override { ImmediateDeath({false, 0, -1, ""}); }

 private:
  void Stand();
  void Approach(const PlayerController& mecha);
  void Run();
  void Strike();
  void Turn();
  void Fall();
  void PlayLoop(const std::string& animation);

  std::array<Collider2D*, 1> bufferCollider{};  // made once: the step allocates nothing
};

}  // namespace game
