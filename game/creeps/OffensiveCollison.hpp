#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Enemy;

// The touch or strike trigger of a creep (the minion's and the knight's strikes, the stomper's
// body): a mecha it reaches is hurt by the creep's damage.
class OffensiveCollison : public Behaviour {
 public:
  Handle<Enemy> minion;

  void OnTriggerEnter2D(Collider2D& other) override;
};

using DefenderCollision = OffensiveCollison;
using HappyFeetCollison = OffensiveCollison;

}  // namespace game
