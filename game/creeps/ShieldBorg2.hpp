#pragma once
#include <array>
#include <string>

#include "engine/physics/RaycastHit2D.hpp"
#include "game/creeps/ShieldBorg1.hpp"

namespace game {

// The shield basher: turns faster than the guard and thrusts its shield at a mecha within Range
// on its facing side.
class ShieldBorg2 : public ShieldBorg1 {
 public:
  static constexpr float kTurnSpeed = 1.5f;
  static constexpr float kShotReach = 8;
  static constexpr float kBashMix = 0.2f;
  static constexpr float kBashHoldSeconds = 1;
  static constexpr float kBashLockSeconds = 4.5f;

  std::string attackLeft = "attack_left", attackRight = "attack_right", backAttackLeft = "back_attack_left",
              backAttackRight = "back_attack_right", warningLeft = "warning_left", warningRight = "warning_right";
  bool isCanShoot = true;  // the gun may fire
  int isCheckedPlayer = 0;  // hits of the last ray

  void CheckPlayer() override;

 protected:
  // A mecha beyond the bash but within 8 units; the basher has no gun.
  virtual void Shoot() {}
  // The shield is thrust out while the attack animation holds.
  float ShieldReach() override;

 private:
  Routine TurnRoutine();
  Routine BashRoutine();

  std::array<RaycastHit2D, 1> result{};  // made once: the step allocates nothing
};

}  // namespace game
