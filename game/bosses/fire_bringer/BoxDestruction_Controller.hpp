#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class BossVuvuRurovoz_Destruction_Controller;

// The pillar's box: it hurts the mecha it touches.
class BoxDestruction_Controller : public Behaviour {
 public:
  Handle<BossVuvuRurovoz_Destruction_Controller> bossVuvuRurovoz_Destruction_Controller;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
