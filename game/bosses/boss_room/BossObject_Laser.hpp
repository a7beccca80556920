#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "game/bosses/boss_room/BossRoomTypes.hpp"

class AudioSource;
class BoxCollider2D;
class SkeletonAnimation;

namespace game {

class BossObject_LaserHurt;

// A laser gun of the Boss Room: it slides in from its hiding point beyond the ceiling or the
// floor onto its slot, fires its beam into the room and leaves when its attack time is used up.
class BossObject_Laser : public Behaviour {
 public:
  static constexpr float kHideDistance = 3, kComeInSeconds = 0.5f, kHideSeconds = 0.25f;
  static constexpr float kFireSeconds = 2;

  AreaAppear areaAppear = AreaAppear::Above;
  int idObject = 0;  // the slot number within the row
  AudioClip ac_laser;
  Handle<AudioSource> audioSource_Laser;
  ObjectInfor objectInfor{TypeObjectBossRoom::LaserGun, 0};
  std::array<Vector2, 4> arrayPointAppears{};  // corners 0 and 1 on the ceiling row, 2 and 3 on the floor row
  Handle<BoxCollider2D> boxCollider2DLaserChil;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animAtk;
  float timeDelayAttack = 2, timeLoopAttack = 1;
  Vector2 positionAppear, positionDisapper;
  bool autoLoop = false;
  Vector2 vector3Scale{1, 1};

  void Sound_Laser();
  void Stop_Sound_Laser();
  void SetAnimation();
  void ClearAnim();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void RandomPosition();
  virtual void SwitchedOff();
  virtual void Appear();
  virtual void Disappear();
  virtual void Hidden() {}
  virtual void DisableObject();
  virtual Routine DelayAttack() = 0;

  // The firing routine takes over from whatever ran.
  void Attack();
  void SetBeam(bool on);

  Tween sequence_;
  RoutineHandle routine_;
  Handle<BossObject_LaserHurt> laserHurt_;
};

}  // namespace game
