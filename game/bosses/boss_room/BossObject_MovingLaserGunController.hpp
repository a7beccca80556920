#pragma once
#include <array>

#include "game/bosses/boss_room/BossObject_Laser.hpp"

namespace game {

// A moving laser gun: once it fires it runs along its row and back for good, its beam going on
// and off, and leaves from wherever it is; it never hides and comes back.
class BossObject_MovingLaserGunController : public BossObject_Laser {
 public:
  static constexpr float kLoopSeconds = 30.72f;

  DirectionAppear idDirect = DirectionAppear::Right;
  std::array<Vector2, 3> loopPath{};

 protected:
  void Disappear() override;
  Routine DelayAttack() override;

 private:
  void Move();
};

}  // namespace game
