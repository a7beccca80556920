/*
 * Runs a saw round the rectangle of the room and damages the player on contact. Enabling it builds
 * its loop and slides it to its first corner; Run then starts the endless path and LeaveTimer,
 * which ends in GoOut unless autoLoop is set. Contact works apart from this movement: the trigger
 * methods start and stop Ticks, with boolAttack as the shared switch. areaBorn and
 * objectInfor.timeAttack must be set before the saw is enabled.
 */
#include "game/bosses/boss_room/BossObject_SawController.hpp"

#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
// The corners each side's saw runs through, starting at its own; all four turn the same way.
constexpr int kLoops[4][5] = {{0, 3, 2, 1, 0}, {1, 0, 3, 2, 1}, {2, 1, 0, 3, 2}, {3, 2, 1, 0, 3}};
}  // namespace

void BossObject_SawController::OnEnable() {
  const int side = static_cast<int>(areaBorn);
  transform().SetPosition(arrayPointAppear[static_cast<std::size_t>(side)]);
  // Side 1 gets corners 1, 0, 3, 2, 1. The loop ends on its first corner, so restarting it makes
  // no jump.
  for (std::size_t i = 0; i < arrayPoint.size(); ++i)
    arrayPoint[i] = arrayPointRoot[static_cast<std::size_t>(kLoops[side][i])];
  // The perimeter over the speed: 2 * (12 + 6) / 3 gives 12 seconds a lap with the default values.
  lapTime = 2.0f * static_cast<float>(roomSizeX + roomSizeY) / pathSpeed;
  // Without a room or its data, damange keeps the value it had.
  if (const BossRoomController* room = BossRoomController::THIS.Get(); room && room->bossRoomData)
    damange = BossRoomParts::DamageAtLevel(room->bossRoomData->bossObject_Saw.listDamageLevels, "saw damage");
  sequence_.Kill();
  sequence_ = Tweens::Move(transform(), arrayPoint[0], kComeInSeconds);
  sequence_.SetEase(Ease::InBack).OnComplete([this] { Run(); });
}

void BossObject_SawController::OnDisable() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().timeScale = 0;
  sequence_.Kill();
  // A saw switched off while touching the player must not come back still attacking, since the
  // manager uses the same object again.
  boolAttack = false;
}

void BossObject_SawController::Run() {
  Sound_Audio_Saw();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->state().timeScale = kSpinTimeScale;
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animRotation, true);
  }
  sequence_ = Tweens::Path(transform(), std::vector<Vector2>(arrayPoint.begin(), arrayPoint.end()), lapTime);
  sequence_.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  if (leave_) StopRoutine(leave_);
  leave_ = StartRoutine(LeaveTimer());
}

Routine BossObject_SawController::LeaveTimer() {
  // This is the saw's stay in the room, counted from the start of its laps; the member timeAttack
  // is the gap between hits.
  co_await Seconds(objectInfor.timeAttack);
  Stop_Audio_Saw();
  // A looping saw keeps running its path and doesn't report to the room.
  if (autoLoop) co_return;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().timeScale = 0;
  // The endless path has to end before GoOut moves the saw.
  sequence_.Kill();
  co_await NextFrame();
  GoOut();
}

// The side edges are tested first, so a saw exactly on a corner goes out sideways. With corner 0
// at (6, 3), a saw at (6, 1) goes to (11, 1) and one at (2, 3) goes to (2, 8).
Vector2 BossObject_SawController::ExitPoint(Vector2 at) const {
  // A stopped saw stands on an edge of its loop, so the comparisons are exact.
  if (at.x == arrayPointRoot[0].x) return {at.x + kExitDistance, at.y};
  if (at.x == arrayPointRoot[1].x) return {at.x - kExitDistance, at.y};
  if (at.y == arrayPointRoot[0].y) return {at.x, at.y + kExitDistance};
  return {at.x, at.y - kExitDistance};
}

void BossObject_SawController::GoOut() {
  sequence_ = Tweens::Move(transform(), ExitPoint(transform().position()), kGoOutSeconds);
  sequence_.OnComplete([this] {
    // Back to the entry point, out of the room, before the saw is switched off.
    transform().SetPosition(arrayPointAppear[static_cast<std::size_t>(areaBorn)]);
    gameObject().SetActive(false);
    if (BossRoomController* room = BossRoomController::THIS.Get()) room->BornNewTurn(1);
  });
}

void BossObject_SawController::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::player)) StartAttack();
}

void BossObject_SawController::OnTriggerExit2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::player)) StopAttack();
}

void BossObject_SawController::StartAttack() {
  if (tick_) StopRoutine(tick_);
  // Set before the routine starts, because Ticks tests it before its first hit.
  boolAttack = true;
  tick_ = StartRoutine(Ticks());
}

void BossObject_SawController::StopAttack() {
  boolAttack = false;
  if (tick_) StopRoutine(tick_);
  tick_ = {};
}

// Hits at once and then every timeAttack seconds, with no limit on the number of hits while
// contact lasts.
Routine BossObject_SawController::Ticks() {
  while (boolAttack) {
    Attack();
    co_await Seconds(timeAttack);
  }
}

void BossObject_SawController::Attack() {
  if (!boolAttack) return;
  if (PlayerController* mecha = BossRoomParts::Mecha()) {
    mecha->HitKnockBack(true, kPush, 0);
    mecha->TakeDamage(damange);
  }
}

void BossObject_SawController::Sound_Audio_Saw() {
  BossRoomParts::StartLoop(audioSource_Saw.Get(), ac_saw);
}

void BossObject_SawController::Stop_Audio_Saw() {
  BossRoomParts::StopLoop(audioSource_Saw.Get());
}

}  // namespace game
