#include "game/battle/BattlePool.hpp"

#include "game/frame/Master.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game::BattlePool {

GameObject* Get(std::string_view tag) {
  ObjectPooling* pool = Master::ObjectPoolingMaster.Get();
  return pool ? pool->GetPooledObject(tag) : nullptr;
}

}  // namespace game::BattlePool
