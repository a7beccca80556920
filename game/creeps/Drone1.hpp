#pragma once
#include <string>

#include "game/creeps/Enemy.hpp"

class CharacterMover2D;
class Renderer;
class SkeletonAnimation;

namespace game {

// The patrol drone: walks a short stretch on its mover while it is on screen, turning at walls,
// at edges and at its patrol limit (where it pauses), and hurts the mecha that touches it.
class Drone1 : public Enemy {
 public:
  static constexpr float kPatrolHalfWidth = 3;
  static constexpr float kPauseSeconds = 0.7f;
  static constexpr float kEffectScale = 0.7f;
  static constexpr float kHealthBarFade = 0.1f;

  std::string run = "run", idle = "idle", die = "die", hitdame = "hitdame";
  // Distance per physics step; its sign is the direction of travel, and every flip negates it.
  float speed = 0;
  Vector2 startPos;
  Handle<CharacterMover2D> controller;
  Vector2 velocity;  // handed to the mover each step
  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<Renderer> render;
  bool isHitDame = false;  // the contact-damage lock
  bool isIdle = false;     // the pause at the patrol limit
  bool invisibleCamera = false;  // true while on screen

  void Start() override;
  void CheckPlayer() override;
  void HitDame(float increaseDame) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  void OnTriggerStay2D(Collider2D& other) override;

 protected:
  void OnAwake() override;
  virtual void AddMoreOnStart() {}
  virtual void MovingAttack();
  void Die() override;
  Death DeathStyle() const override { return {false, kEffectScale, -1, die}; }

  // Turns the drone round: the skeleton flips and the travel reverses.
  void Flip();
  // Walls, edges and the patrol limit; true when the limit turned it.
  bool TurnWhereNeeded();
  // One step of travel on the mover.
  void Run();
  // The pause at the patrol limit.
  void Idle();
};

}  // namespace game
