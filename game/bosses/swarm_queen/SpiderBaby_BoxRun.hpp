#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class SpiderBabyController;

// A baby's body: meeting the mecha sets it off, the mecha's shots hurt it.
class SpiderBaby_BoxRun : public Behaviour {
 public:
  Handle<SpiderBabyController> spiderBabyController;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
