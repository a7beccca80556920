#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Notes the mecha's attacks reaching the walrus in the debug log.
class CollisionWalrus : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
