#pragma once
#include "engine/core/Component.hpp"

namespace game {

// "Campain" started straight from the command line, with no player signed in: at wake-up it
// gives the data hub a default team (assets/battle/sandbox.json) so that a battle can be tried
// by hand.
class BattleSandbox : public Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
