#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/Enemy.hpp"

class Bone;
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;

namespace game {

// The thrower: it stands still, turns toward the mecha when it comes into a box in front of and
// below it, and lobs a bomb at it. Its template names the pool tag of its bomb.
class Anchorman1 : public Enemy {
 public:
  static constexpr float kBoxDrop = 2;                // the box's centre lies this far below the creep
  static constexpr float kMaxThrowSpeed = 10;         // horizontal
  static constexpr float kThrowRise = 5;              // vertical speed of every bomb
  static constexpr float kAimLow = 5, kAimHigh = 10;  // the aim bone's height above the creep
  static constexpr float kEffectScale = 0.5f;
  static constexpr float kDieTimeScale = 2;

  AudioClip audioAttack;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string stringBulletTag;
  bool isCanRotate = true;  // false during a throw
  std::string attack = "attack", idle = "idle", fly = "fly", warning = "warning", die = "die";
  float speed = 0;  // the table's, though the thrower does not move
  Vector2 centerBox;
  Vector2 sizeBox{5, 6};
  bool isMoveRight = false;
  float direction = -1;  // -1 facing left, 1 facing right
  std::string boneName = "aim";
  Bone* bone = nullptr;
  int isCheckedPlayer = 0;       // hits of the last detection
  bool invisibleCamera = false;  // the creep is in a camera's view

  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }
  void HandleEvent(TrackEntry& entry, const AnimationEvent& event);
  // The speed of a bomb thrown by a creep at creep toward a mecha at mecha, facing direction.
  static Vector2 ThrowVelocity(Vector2 creep, Vector2 mecha, float direction);

  void OnBecameVisible() override { invisibleCamera = true; }
  void OnBecameInvisible() override { invisibleCamera = false; }

 protected:
  void OnAwake() override;
  Death DeathStyle() const override;

 private:
  Routine Throw();
  void Release();

  std::array<Collider2D*, 1> result{};  // made once: the step allocates nothing
  Subscription onEvent_;
};

}  // namespace game
