#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

class SpiderEggController;
class SpiderEgg_IdleController;

// The flying egg: at the first ground it touches the egg stops and lies on the floor.
class SpiderEgg_FlyController : public Behaviour {
 public:
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animFly;
  Handle<SpiderEgg_IdleController> spiderEgg_IdleController;
  Handle<SpiderEggController> spiderEggController;

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
