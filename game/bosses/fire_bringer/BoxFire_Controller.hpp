#pragma once
#include "engine/core/Object.hpp"
#include "game/bosses/BossTickBox.hpp"

namespace game {

class BossVuvuRurovoz_Fire_Controller;

// The ground fire's box: the fire's damage on entry and every second while the mecha stays.
class BoxFire_Controller : public BossTickBox {
 public:
  static constexpr float kInterval = 1;

  Handle<BossVuvuRurovoz_Fire_Controller> fire_Controller;

 protected:
  float TickDamage() const override;
  float TickSeconds() const override { return kInterval; }
};

}  // namespace game
