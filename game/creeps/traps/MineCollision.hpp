#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class Mine1;

// On the mine's blast object: the blast circle grows out when it is shown, then goes; the
// mecha caught in it takes the mine's hit.
class MineCollision : public Behaviour {
 public:
  static constexpr float kBlastScale = 2.5f;
  static constexpr float kGrowSeconds = 0.1f;

  Handle<Mine1> mine;
  Handle<GameObject> circleBox;  // the blast circle

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
