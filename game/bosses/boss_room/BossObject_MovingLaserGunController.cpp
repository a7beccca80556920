/*
 * Drives a gun that slides along its row while its beam switches on and off. DelayAttack starts
 * Move once, and the tween then runs by itself through the firings and gaps until the attack time
 * is nearly used up. Disappear then works out the way out from wherever the gun is.
 */
#include "game/bosses/boss_room/BossObject_MovingLaserGunController.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"

namespace game {

namespace {
// By row and heading: the first corner, then the loop between the row's two corners.
constexpr int kPaths[2][2][3] = {{{0, 1, 0}, {1, 0, 1}}, {{3, 2, 3}, {2, 3, 2}}};
}  // namespace

Routine BossObject_MovingLaserGunController::DelayAttack() {
  co_await Seconds(timeDelayAttack);
  SetAnimation();
  Move();
  Sound_Laser();
  co_await Seconds(kFireSeconds);
  objectInfor.timeAttack -= kFireSeconds;
  ClearAnim();
  Stop_Sound_Laser();
  if (objectInfor.timeAttack <= timeLoopAttack) {
    Disappear();
    co_return;
  }
  co_await Seconds(timeLoopAttack);
  objectInfor.timeAttack -= timeLoopAttack;
  // Only the break ends this loop, once no more than timeLoopAttack of attack time remains.
  while (true) {
    SetAnimation();
    Sound_Laser();
    co_await Seconds(kFireSeconds);
    ClearAnim();
    Stop_Sound_Laser();
    co_await Seconds(timeLoopAttack);
    objectInfor.timeAttack -= kFireSeconds;
    if (objectInfor.timeAttack <= timeLoopAttack) break;
    co_await Seconds(timeLoopAttack);
    objectInfor.timeAttack -= timeLoopAttack;
  }
  Disappear();
}

void BossObject_MovingLaserGunController::Move() {
  sequence_.Kill();
  const int(&path)[3] = kPaths[static_cast<int>(areaAppear)][static_cast<int>(idDirect)];
  // The last point equals the first: path 0, 1, 0 runs from corner 0 to corner 1 and back.
  for (std::size_t i = 0; i < loopPath.size(); ++i) loopPath[i] = arrayPointAppears[static_cast<std::size_t>(path[i])];
  // The time to the first corner is its distance along x, at one unit a second.
  const float toCorner = std::fabs(transform().position().x -
                                   arrayPointAppears[static_cast<std::size_t>(idDirect)].x);
  // The arena gives both rows' ends the same x on each side, so the heading alone picks the right
  // x for either row.
  sequence_ = BossRoomParts::MoveLinear(transform(), loopPath[0], toCorner);
  sequence_.OnComplete([this] {
    sequence_ = Tweens::Path(transform(), std::vector<Vector2>(loopPath.begin(), loopPath.end()), kLoopSeconds);
    // The path closes on itself, so a restart makes no jump.
    sequence_.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  });
}

void BossObject_MovingLaserGunController::Disappear() {
  const Vector2 at = transform().position();
  // Straight up from the upper row or down from the lower one, set before the base method runs.
  positionDisapper = areaAppear == AreaAppear::Above ? Vector2{at.x, at.y + kHideDistance}
                                                     : Vector2{at.x, at.y - kHideDistance};
  BossObject_Laser::Disappear();
}

}  // namespace game
