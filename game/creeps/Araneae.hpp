#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/Enemy.hpp"

class Bone;
class SkeletonAnimation;
class TrackEntry;
class TweenPath;
struct AnimationEvent;

namespace game {

// The spider: its body roams along the path of its template; when the mecha comes within 4
// units it stops, aims and spits a web that holds the mecha fast, then rests before it roams on.
class Araneae : public Enemy {
 public:
  enum class State { Ilde = 0, PendingAttack = 1, Attack = 2 };

  static constexpr float kSightRadius = 4;
  static constexpr float kWebSpeed = 8;
  static constexpr float kWebHealthShare = 0.5f;  // of the spider's full health
  static constexpr float kRestSeconds = 5;
  static constexpr float kEffectScale = 0.7f;

  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<GameObject> target;  // the point the body follows while it roams
  std::string boneNameShoot = "shoot", boneNameMove = "body";
  Bone* bone = nullptr;      // aims at the mecha
  Bone* boneRoot = nullptr;  // the body
  std::string idle = "idle", warning = "warning", attack = "attack", moving = "moving";
  State currentState = State::Ilde;
  Handle<TweenPath> dot;  // the roaming path
  Vector2 oldPosRotate;   // the aim bone's rest place
  int isCheckedPlayer = 0;
  AudioClip audioAttack;

  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }
  void HandleEvent(TrackEntry& entry, const AnimationEvent& event);
  void ShootTypeEnemy();
  void IdleState();

 protected:
  void OnAwake() override;
  void Die() override { ImmediateDeath(DeathStyle()); }
  Death DeathStyle() const override;

 private:
  std::array<Collider2D*, 1> result{};  // made once: the step allocates nothing
  Subscription onEvent_;
};

}  // namespace game
