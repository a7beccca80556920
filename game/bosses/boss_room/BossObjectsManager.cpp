/*
 * Hands out the room's objects: each Ins method gets an object, writes its side, times and loop
 * flag, and then switches it on. Cached fills a list up to its limit and afterwards picks from it
 * by index, so callers must ask for objects in index order the first time round. Make creates the
 * object from a named template and finds its controller; when that fails the caller gets null and
 * spawns nothing.
 */
#include "game/bosses/boss_room/BossObjectsManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/bosses/boss_room/BossObject_GodEyesController.hpp"
#include "game/bosses/boss_room/BossObject_LaserGunController.hpp"
#include "game/bosses/boss_room/BossObject_MovingLaserGunController.hpp"
#include "game/bosses/boss_room/BossObject_RocketGunController.hpp"
#include "game/bosses/boss_room/BossObject_SawController.hpp"

namespace game::Varkon {

namespace {
// A made or cached object: the one at `index`, or a new one while the cache is not full.
template <typename T, typename Make>
T* Cached(std::vector<Handle<T>>& cache, std::size_t limit, int index, Make&& make) {
  // While the list is filling, index is ignored. With a limit of 4, the first four calls make saws
  // 0 to 3, and a fifth call with index 2 returns the third one made.
  if (cache.size() < limit) {
    T* made = make();
    // A failed make isn't stored, so the next call tries again.
    if (made) cache.emplace_back(made);
    return made;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= cache.size()) {
    Log::Error("boss room: no cached object ", index);
    return nullptr;
  }
  return cache[static_cast<std::size_t>(index)].Get();
}
}  // namespace

void BossObjectsManager::Awake() {
  THIS = this;
}

void BossObjectsManager::OnDestroy() {
  // A newer manager may have taken THIS over already; only its current holder clears it.
  if (THIS.Get() == this) THIS = nullptr;
}

template <typename T>
T* BossObjectsManager::Make(const std::string& templateName) {
  GameObject* made = engine().Instantiate(templateName);
  T* object = made ? made->GetComponent<T>() : nullptr;
  if (!object) Log::Error("boss room: the template '", templateName, "' makes no room object");
  return object;
}

void BossObjectsManager::InsBossObject_Saw(AreaBorn side, float timeAttack, int index, bool loop) {
  auto* saw = Cached(arraySaw, kSaws, index, [this] { return Make<BossObject_SawController>(objSawController); });
  if (!saw) return;
  // The fields go in before SetActive because the saw's OnEnable reads areaBorn to choose its
  // entry point and loop. The other objects are filled in the same order.
  saw->areaBorn = side;
  saw->objectInfor.timeAttack = timeAttack;
  saw->autoLoop = loop;
  saw->gameObject().SetActive(true);
}

void BossObjectsManager::InsBossObject_LaserGun(AreaAppear row, float timeAttack, int slot, int index, bool loop) {
  auto* gun = Cached(arrayLaserGun, kLaserGuns, index,
                     [this] { return Make<BossObject_LaserGunController>(objLaserGun); });
  if (!gun) return;
  gun->areaAppear = row;
  // The slot is written on reuse too, so idObject follows the caller's value and not the one from
  // an earlier group.
  gun->idObject = slot;
  gun->objectInfor.timeAttack = timeAttack;
  gun->autoLoop = loop;
  gun->gameObject().SetActive(true);
}

void BossObjectsManager::InsBossObject_MovingLaserGun(AreaAppear row, DirectionAppear direction, float timeAttack,
                                                      int slot, int index, bool loop) {
  auto* gun = Cached(arrayMovingLaser, kMovingLasers, index,
                     [this] { return Make<BossObject_MovingLaserGunController>(objMovingLaser); });
  if (!gun) return;
  gun->areaAppear = row;
  gun->idDirect = direction;
  gun->idObject = slot;
  gun->objectInfor.timeAttack = timeAttack;
  gun->autoLoop = loop;
  gun->gameObject().SetActive(true);
}

void BossObjectsManager::InsBossObject_GodEye(float timeAttack, bool loop) {
  // One eye serves all groups; another is made only when the handle is empty.
  if (!godEye) godEye = Make<BossObject_GodEyesController>(objGodEyes);
  BossObject_GodEyesController* eye = godEye.Get();
  if (!eye) return;
  eye->objectInfor.timeAttack = timeAttack;
  eye->autoLoop = loop;
  eye->gameObject().SetActive(true);
}

void BossObjectsManager::InsBossObject_RocketGun(AreaBorn side, float timeAttack, bool loop) {
  auto* gun = Make<BossObject_RocketGunController>(objRocketGun);
  if (!gun) return;
  // OnEnable takes a spot by idLaser at once, so the side has to be known by then.
  gun->idLaser = side;
  gun->objectInfor.timeAttack = timeAttack;
  gun->autoLoop = loop;
  gun->gameObject().SetActive(true);
}

}  // namespace game::Varkon
