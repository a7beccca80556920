#pragma once
#include "engine/core/Object.hpp"
#include "game/bosses/BossTickBox.hpp"

namespace game {

class BossVuvuRurovozController;

// The flame box in front of the boss: a tenth of the buster's damage per second on entry and
// every 0.2 s while the mecha stays, half of it each second.
class BoxSkillBoss_Controller : public BossTickBox {
 public:
  static constexpr float kInterval = 0.2f;
  static constexpr float kShare = 0.1f;

  Handle<BossVuvuRurovozController> bossVuvuRurovozController;

 protected:
  float TickDamage() const override;
  float TickSeconds() const override { return kInterval; }
};

}  // namespace game
