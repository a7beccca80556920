#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class SpiderEgg_FlyController;
class SpiderEgg_IdleController;
class SpiderEgg_Object;

// The egg's root: each time it is shown it flies off along its up axis, the flying part showing.
class SpiderEggController : public Behaviour {
 public:
  Handle<SpiderEgg_FlyController> spiderEgg_FlyController;
  Handle<SpiderEgg_IdleController> spiderEgg_IdleController;
  SpiderEgg_Object* spiderEgg_Object = nullptr;
  float velocity = 3;  // launch speed

  // Back to its pool (hidden when it has none).
  void ReturnToPool();

  void OnEnable() override;
};

}  // namespace game
