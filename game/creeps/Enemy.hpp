#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The creep base. The battle manager drives every registered creep once per physics step while
// a mecha is on the field; the creep kinds put their detection and attacks there.
class Enemy : public Behaviour {
 public:
  // Called each physics step by GameManagers while a mecha is tracked and the boss area is not
  // entered, in the order the creeps were registered.
  virtual void CheckPlayer() {}
};

}  // namespace game
