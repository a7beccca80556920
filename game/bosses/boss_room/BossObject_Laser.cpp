/*
 * Takes a laser gun through one visit: it is placed at its hiding point, slides onto its slot and
 * starts the firing routine that a subclass supplies. Calling Disappear slides it back, switches
 * it off and asks the room for the next turn. The end of each slide triggers the next step, and
 * sequence_ holds a single slide, killed before another begins.
 */
#include "game/bosses/boss_room/BossObject_Laser.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/bosses/boss_room/BossObject_LaserHurt.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"

namespace game {

void BossObject_Laser::OnEnable() {
  // The slide needs both ends set, so placing comes before Appear.
  RandomPosition();
  Appear();
  if (!laserHurt_)
    if (BoxCollider2D* beam = boxCollider2DLaserChil.Get()) laserHurt_ = beam->GetComponent<BossObject_LaserHurt>();
  const BossRoomController* room = BossRoomController::THIS.Get();
  if (BossObject_LaserHurt* hurt = laserHurt_.Get(); hurt && room && room->bossRoomData)
    hurt->damagePerSecond =
        BossRoomParts::DamageAtLevel(room->bossRoomData->bossObject_LaserGun.listDamageLevels, "laser damage");
}

void BossObject_Laser::OnDisable() {
  SwitchedOff();
}

void BossObject_Laser::SwitchedOff() {
  // No slide may keep moving a gun that is switched off.
  sequence_.Kill();
}

// Nothing is drawn by chance here: idObject picks an entry of its row's list, and that entry picks
// the x position. With a list of 0, 2, 4, gun 1 stands at listPosX[2] from the room's origin.
void BossObject_Laser::RandomPosition() {
  SetBeam(false);
  const BossRoomController* room = BossRoomController::THIS.Get();
  if (!room) return;
  const auto& slots = areaAppear == AreaAppear::Above ? room->listIdLaserAbove : room->listIdLaserBehind;
  // An idObject outside the list becomes -1, which the check below reports.
  const int slot = idObject >= 0 && idObject < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(idObject)] : -1;
  if (slot < 0 || slot >= static_cast<int>(room->listPosX.size())) {
    Log::Error("boss room: laser gun ", idObject, " has no slot");
    return;
  }
  const float x = room->originX + room->listPosX[static_cast<std::size_t>(slot)];
  if (areaAppear == AreaAppear::Above) {
    positionAppear = {x, arrayPointAppears[1].y};
    transform().SetLocalScale({vector3Scale.x, -vector3Scale.y});  // hangs from the ceiling
    // The hiding point lies 3 units beyond the row: a ceiling slot at y 4 hides at 7. Floor guns
    // hide the same distance below.
    positionDisapper = positionAppear + Vector2{0, kHideDistance};
  } else {
    positionAppear = {x, arrayPointAppears[2].y};
    transform().SetLocalScale(vector3Scale);
    positionDisapper = positionAppear - Vector2{0, kHideDistance};
  }
  transform().SetPosition(positionDisapper);
}

void BossObject_Laser::Appear() {
  sequence_.Kill();
  sequence_ = BossRoomParts::MoveLinear(transform(), positionAppear, kComeInSeconds);
  sequence_.OnComplete([this] { Attack(); });
}

void BossObject_Laser::Attack() {
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(DelayAttack());
}

void BossObject_Laser::Disappear() {
  sequence_.Kill();
  sequence_ = BossRoomParts::MoveLinear(transform(), positionDisapper, kHideSeconds);
  sequence_.OnComplete([this] { DisableObject(); });
}

void BossObject_Laser::DisableObject() {
  sequence_.Kill();
  // Switched off before the new turn, so a turn that picks this gun again is not undone.
  gameObject().SetActive(false);
  if (BossRoomController* room = BossRoomController::THIS.Get()) room->BornNewTurn(1);
}

void BossObject_Laser::SetBeam(bool on) {
  if (BoxCollider2D* beam = boxCollider2DLaserChil.Get()) beam->SetEnabled(on);
  // The beam's own ticks end with it, whether or not the physics reports the mecha leaving.
  if (!on)
    if (BossObject_LaserHurt* hurt = laserHurt_.Get()) hurt->StopAttack();
}

void BossObject_Laser::Sound_Laser() {
  BossRoomParts::StartLoop(audioSource_Laser.Get(), ac_laser);
}

void BossObject_Laser::Stop_Sound_Laser() {
  BossRoomParts::StopLoop(audioSource_Laser.Get());
}

// The beam's collider comes on with the firing loop, and ClearAnim ends both together.
void BossObject_Laser::SetAnimation() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animAtk, true);
  }
  SetBeam(true);
}

void BossObject_Laser::ClearAnim() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearState();
  SetBeam(false);
}

}  // namespace game
