#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"

class Rigidbody2D;

namespace game {

// A bare mover for trying a level by hand: on the ground it walks by the raw axes, and a fresh
// touch makes it hop forward. Nothing in the game depends on it.
class TestControllPlayer : public Behaviour {
 public:
  static constexpr float kGroundRay = 0.1f;
  static constexpr float kMoveSpeed = 5;

  float jumpForce = 2;
  LayerMask groundMask;
  Handle<Rigidbody2D> rig;

  void Awake() override;
  void Update() override;

 private:
  bool wasTouching_ = false;
};

}  // namespace game
