#pragma once
#include "game/creeps/AimingTurret.hpp"

namespace game {

// The missile turret: senses the mecha within its range and launches one homing missile per
// attack, which carries half of the turret's health at launch.
class GroundTurretEnemyLv3 : public AimingTurret {
 public:
  static constexpr float kMissileHealthShare = 0.5f;

 protected:
  float SenseRadius() const override { return data.Range; }
  int ShotsPerAttack() const override { return 1; }
  void Fire(const PlayerController& mecha) override;
};

}  // namespace game
