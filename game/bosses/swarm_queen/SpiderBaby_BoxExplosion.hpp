#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class SpiderBabyController;

// A baby's blast: hurts the mecha it reaches by the baby's damage.
class SpiderBaby_BoxExplosion : public Behaviour {
 public:
  Handle<SpiderBabyController> spiderBabyController;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
