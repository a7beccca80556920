#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/creeps/Enemy.hpp"

class SkeletonAnimation;

namespace game {

// The ground turret: looks along a horizontal ray toward the mecha's side and, when the ray
// meets it, fires a burst of straight shots, then reloads.
class GroundTurretEnemy : public Enemy {
 public:
  static constexpr float kWarningSeconds = 0.567f;
  static constexpr float kShotSeconds = 0.333f;
  static constexpr float kEffectScale = 0.7f;

  AudioClip audioAttack;
  Handle<GameObject> rayOrigin;
  Handle<SkeletonAnimation> skeletonAnimation;
  // True when the turret faces and fires to the left (the mecha was at or left of it).
  bool isMoveRight = false;
  std::string attack = "attack", idle = "idle", dead = "dead", warning = "warning";
  int isCheckedPlayer = 0;  // hits of the last ray

  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }

 protected:
  void OnAwake() override;
  Death DeathStyle() const override { return {true, kEffectScale, -1, dead}; }

 private:
  Routine AttackRoutine();
  void Shoot();

  std::array<RaycastHit2D, 1> result{};  // made once: the step allocates nothing
  Subscription onEvent_;
};

}  // namespace game
