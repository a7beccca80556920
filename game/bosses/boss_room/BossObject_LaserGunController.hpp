#pragma once
#include "game/bosses/boss_room/BossObject_Laser.hpp"

namespace game {

// A fixed laser gun: fires, hides, and comes back on a newly drawn slot until it leaves.
class BossObject_LaserGunController : public BossObject_Laser {
 public:
  static constexpr float kPauseSeconds = 1, kComeBackSeconds = 1;
  // At most this much attack time left after a pause: the gun leaves.
  static constexpr float kLeaveBelow = 1;

 protected:
  void Hidden() override;
  Routine DelayAttack() override;

 private:
  Routine ComeBack();
};

}  // namespace game
