#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/bosses/boss_room/BossRoomTypes.hpp"

namespace game {

class BossObject_GodEyesController;
class BossObject_LaserGunController;
class BossObject_MovingLaserGunController;
class BossObject_RocketGunController;
class BossObject_SawController;

namespace Varkon {

// Makes the Boss Room's objects from their templates at the scene's root and keeps the saws, the
// laser guns, the moving laser guns and the God Eye for the next groups; a cached object always
// has the side, row, direction and slot of its cache index. Rocket guns are made anew each time.
class BossObjectsManager : public Behaviour {
 public:
  static constexpr std::size_t kSaws = 4, kLaserGuns = 6, kMovingLasers = 4;

  static inline Handle<BossObjectsManager> THIS;

  // Template names, scene data.
  std::string objSawController, objLaserGun, objMovingLaser, objRocketGun, objGodEyes;
  std::vector<Handle<BossObject_SawController>> arraySaw;
  std::vector<Handle<BossObject_LaserGunController>> arrayLaserGun;
  std::vector<Handle<BossObject_MovingLaserGunController>> arrayMovingLaser;
  Handle<BossObject_GodEyesController> godEye;

  void InsBossObject_Saw(AreaBorn side, float timeAttack, int index, bool loop);
  void InsBossObject_LaserGun(AreaAppear row, float timeAttack, int slot, int index, bool loop);
  void InsBossObject_MovingLaserGun(AreaAppear row, DirectionAppear direction, float timeAttack, int slot,
                                    int index, bool loop);
  void InsBossObject_GodEye(float timeAttack, bool loop);
  void InsBossObject_RocketGun(AreaBorn side, float timeAttack, bool loop);

  void Awake() override;
  void OnDestroy() override;

 private:
  template <typename T>
  T* Make(const std::string& templateName);
};

}  // namespace Varkon

}  // namespace game
