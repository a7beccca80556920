#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "engine/tween/Tween.hpp"
#include "game/creeps/Enemy.hpp"

class Bone;
class SkeletonAnimation;

namespace game {

// The hook creep: it patrols within 2 units of where it was placed and, when the mecha stands
// within 6 units ahead, shoots its hook 7 units out and pulls it back. A hook that catches the
// mecha hurts it and yanks it toward the creep; a hook that meets the ground comes back early.
class Catcher : public Enemy {
 public:
  static constexpr float kGroundRay = 0.5f;
  static constexpr float kSightRay = 6;
  static constexpr float kPatrolReach = 2;  // from where it was placed
  static constexpr float kHookReach = 7;
  static constexpr float kHookSeconds = 1;  // out, and as long back
  static constexpr float kDragSeconds = 0.3f;
  static constexpr float kThrowLock = 5;   // from one throw to the next
  static constexpr float kPullFactor = 4;  // speed of the yank per unit of distance
  static constexpr float kPullFreeze = 0.5f;

  std::string boneNameArrow = "arrow";
  Bone* boneArrow = nullptr;
  Handle<SkeletonAnimation> skeletonAnimation;
  bool isAttack = false;      // a throw started less than 5 s ago
  Handle<GameObject> target;  // the hook follows it while it is out
  Vector2 oldPos;             // where the hook left from
  Sequence mySequence;
  Handle<GameObject> rayOrigin;
  Vector2 velocity;
  float speed = 1;  // along its own facing: the template faces left
  Vector2 startPos;
  Handle<BoxCollider2D> colliderArrow;
  bool isStop = false;  // stands while the hook is out
  std::string run = "run", ready = "ready", attack = "attack", dead = "dead";
  Vector2 localScaleLeft{1, 1}, localScaleRight{-1, 1};  // a mirror stands for the half turn
  bool isMovingRight = false;
  LayerMask groundMask;
  int hitGround = 0, hitPlayer = 0;
  AudioClip audioAttack, audioCatcher_Hit;

  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }
  // Pulls the hook back early; with takeDame it first hurts the mecha on the field.
  void DragBack(bool takeDame);

 protected:
  void OnAwake() override;
  void Die() override { ImmediateDeath(DeathStyle()); }
  Death DeathStyle() const override { return {false, 0, -1, ""}; }

 private:
  void Throw();
  void Turn();
  void HookBack();

  std::array<RaycastHit2D, 1> result{};  // made once: the step allocates nothing
};

}  // namespace game
