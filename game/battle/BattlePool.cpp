#include "game/battle/BattlePool.hpp"

#include "engine/core/GameObject.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game::BattlePool {

GameObject* Get(std::string_view tag) {
  ObjectPooling* pool = Master::ObjectPoolingMaster.Get();
  return pool ? pool->GetPooledObject(tag) : nullptr;
}

void HideAfter(Behaviour& host, float seconds) {
  // The wait runs on the object itself, so it never resumes once the object is gone or hidden:
  // a plain pointer is safe, and small enough to keep the wait off the heap (shots burst often).
  Master::WaitAndDo(
      seconds, [object = &host.gameObject()] { object->SetActive(false); }, &host);
}

}  // namespace game::BattlePool
