#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class BossVuvuRurovozController;

// The boss's melee box: each touch costs the mecha the melee damage of the boss's level.
class BoxNormalAttack_Controller : public Behaviour {
 public:
  Handle<BossVuvuRurovozController> bossVuvuRurovozController;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
