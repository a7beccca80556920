#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class CircleCollider2D;

namespace game {

// On the mine's blast object: the blast's circle reaches out for half a second once shown.
class MineExplosion : public Behaviour {
 public:
  static constexpr float kOutSeconds = 0.5f;

  Handle<CircleCollider2D> circleBox;

  void OnEnable() override;
};

}  // namespace game
