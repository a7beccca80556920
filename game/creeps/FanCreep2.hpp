#pragma once
#include <string>

#include "game/creeps/FanCreep1.hpp"

namespace game {

// The fan creep with a gun: as the fan creep, and each fan attack also starts its gun (unless it
// is still busy), which fires one slow electric ball where the gun animation raises "attack".
class FanCreep2 : public FanCreep1 {
 public:
  static constexpr float kBallSpeed = 3;
  static constexpr int kGunTrack = 1;

  std::string gunWarning = "gunWarning", gunFire = "gunFire";
  bool isShoot = false;  // the gun is busy

  // What a ball carries: the table's damage at the creep's level (no theme bonus) and the
  // creep's full health at its level.
  struct Ball {
    float damage = 0;
    float health = 0;
    Vector2 velocity;
  };
  Ball BallOf() const;

 protected:
  void OnStart() override;
  void Shoot() override;

 private:
  Routine Gun();
  void FireBall();

  float timeDelayShoot = 0;  // the gun's reload
  Subscription onEvent_;
};

}  // namespace game
