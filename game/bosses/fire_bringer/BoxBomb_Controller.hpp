#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class BossFireBirnger_Bomb_Controller;

// The bomb's box: it hurts the mecha it touches, in flight or while exploding.
class BoxBomb_Controller : public Behaviour {
 public:
  Handle<BossFireBirnger_Bomb_Controller> bomb_Controller;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
