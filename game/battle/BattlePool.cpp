#include "game/battle/BattlePool.hpp"

#include "engine/core/Engine.hpp"

namespace game::BattlePool {

GameObject* Get(std::string_view tag) {
  if (!Engine::HasCurrent()) return nullptr;
  // Until the scene's tag pool exists, a hidden copy is made from the template of that name.
  GameObject* object = Engine::Current().Instantiate(tag);
  if (object) object->SetActive(false);
  return object;
}

}  // namespace game::BattlePool
