/*
 * Runs one firing round of a fixed gun, then decides whether it leaves or goes round again.
 * DelayAttack hands over to Hidden, whose finished slide starts ComeBack, and ComeBack calls
 * Appear to bring the gun in again. What is left of objectInfor.timeAttack after a round decides
 * when this chain ends.
 */
#include "game/bosses/boss_room/BossObject_LaserGunController.hpp"

#include "game/bosses/boss_room/BossRoomController.hpp"

namespace game {

namespace {
constexpr int kFixedGuns = 6, kPerRow = 3;
}

Routine BossObject_LaserGunController::DelayAttack() {
  ClearAnim();
  co_await Seconds(timeDelayAttack);
  objectInfor.timeAttack -= timeDelayAttack;
  SetAnimation();
  Sound_Laser();
  co_await Seconds(kFireSeconds);
  objectInfor.timeAttack -= kFireSeconds;
  SetBeam(false);
  ClearAnim();
  Stop_Sound_Laser();
  co_await Seconds(kPauseSeconds);
  // With 1 second left the gun leaves; with 1.5 it hides for another round.
  if (objectInfor.timeAttack <= kLeaveBelow)
    Disappear();
  else
    Hidden();
}

void BossObject_LaserGunController::Hidden() {
  sequence_ = BossRoomParts::MoveLinear(transform(), positionDisapper, kHideSeconds);
  sequence_
      .OnStart([this] {
        // The first ceiling gun draws the next slots for all six as they hide.
        if (areaAppear != AreaAppear::Above || idObject != 0) return;
        if (BossRoomController* room = BossRoomController::THIS.Get()) {
          room->ResetRandomLaser();
          room->RandomLaser(kFixedGuns, kPerRow);
        }
      })
      .OnComplete([this] {
        // The position changes only after the slide out is done.
        RandomPosition();
        if (routine_) StopRoutine(routine_);
        routine_ = StartRoutine(ComeBack());
      });
}

Routine BossObject_LaserGunController::ComeBack() {
  co_await Seconds(kComeBackSeconds);
  objectInfor.timeAttack -= kComeBackSeconds;
  Appear();
}

}  // namespace game
