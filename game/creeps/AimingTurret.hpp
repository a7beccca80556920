#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/Enemy.hpp"

class Bone;
class SkeletonAnimation;

namespace game {

// What the two aiming turrets share: they sense the mecha within a circle, turn their gun bone
// toward it, and attack with a warning, a number of shots (each raised by the attack animation's
// "attack" event) and a reload.
class AimingTurret : public Enemy {
 public:
  static constexpr float kEffectScale = 0.7f;

  AudioClip audioAttack;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string attack = "attack", idle = "idle", dead = "dead", warning = "warning";
  std::string boneName = "gun";  // the aiming bone
  Bone* bone = nullptr;
  int isCheckedPlayer = 0;  // colliders found by the last circle

  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }

 protected:
  void OnAwake() override;
  Death DeathStyle() const override { return {true, kEffectScale, -1, dead}; }

  // The circle it senses the mecha in.
  virtual float SenseRadius() const = 0;
  // Shots of one attack.
  virtual int ShotsPerAttack() const = 0;
  // One shot, at the attack animation's event.
  virtual void Fire(const PlayerController& mecha) = 0;
  // Where the shots leave.
  Vector2 Muzzle() const;

 private:
  Routine AttackRoutine();
  void OnShotEvent();

  std::array<Collider2D*, 1> result{};  // made once: the step allocates nothing
  Subscription onEvent_;
};

}  // namespace game
