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
  Master::WaitAndDo(
      seconds,
      [self = Handle<Behaviour>(&host)] {
        if (Behaviour* object = self.Get()) object->gameObject().SetActive(false);
      },
      &host);
}

}  // namespace game::BattlePool
