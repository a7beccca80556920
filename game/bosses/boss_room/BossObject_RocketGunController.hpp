#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "game/bosses/boss_room/BossRoomTypes.hpp"

class SkeletonAnimation;

namespace game {

namespace Varkon {
class BossObject_HomeMisillePool;
}

// A rocket gun of the Boss Room on one side of the room: launches a homing missile, re-arms,
// waits, ducks out and comes back at another spot of its side, and leaves for good when its
// attack time is used up. Each spawn makes a new gun.
class BossObject_RocketGunController : public Behaviour {
 public:
  enum class Status { None = 0, Idle = 1, Attack = 2, Reload = 3 };
  static constexpr int kMissilePoolCount = 8;
  static constexpr float kHideDistance = 3, kComeInSeconds = 0.5f, kHideSeconds = 0.25f;
  static constexpr float kAimSeconds = 1, kLaunchSeconds = 0.4f, kReloadSeconds = 0.3f;
  static constexpr float kSideMargin = 2, kWallMargin = 1;
  static constexpr float kTimeEpsilon = 1e-4f;

  ObjectInfor objectInfor{TypeObjectBossRoom::RocketGun, 0};
  AreaBorn idLaser = AreaBorn::Above;
  AudioClip ac_miss;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animAtk, animIdle, animReload;
  Status currentStatus = Status::None;
  Handle<GameObject> positionFire;
  float timeFire = 3;
  Vector2 positionHide, positionStand;
  std::array<Vector2, 4> arrayPointAppears{};
  bool autoLoop = false;
  Vector2 vector3Scale{1, 1};
  std::string missileTemplate;
  Varkon::BossObject_HomeMisillePool* m_BossObject_HomeMisillePool = nullptr;

  // Takes a new spot on the gun's side and stands at its hiding point.
  void TakeSpot();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void Hidden();

 private:
  void ComeIn();
  void Leave();
  Routine Fire();

  Tween sequence_;
  RoutineHandle routine_;
};

}  // namespace game
