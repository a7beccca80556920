#pragma once
#include "game/creeps/AimingTurret.hpp"

namespace game {

// The aiming turret: senses the mecha within a fixed circle and fires three aimed shots per
// attack; its death shakes the camera.
class GroundTurretEnemyLv2 : public AimingTurret {
 public:
  static constexpr float kSenseRadius = 8;
  static constexpr int kShots = 3;
  static constexpr int kDeathShake = 0;

 protected:
  float SenseRadius() const override { return kSenseRadius; }
  int ShotsPerAttack() const override { return kShots; }
  void Fire(const PlayerController& mecha) override;
  Death DeathStyle() const override { return {true, kEffectScale, kDeathShake, dead}; }
};

}  // namespace game
