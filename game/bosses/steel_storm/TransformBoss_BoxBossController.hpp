#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class TransformBoss_DuviController;
class TransformBoss_ViveveController;

// The body's contact box: touching the body hurts the mecha and pushes it away, by the ground
// form's current blow.
class TransformBoss_BoxBossController : public Behaviour {
 public:
  static constexpr float kGroundPush = 10, kFlyingPush = 20;

  Handle<TransformBoss_ViveveController> viveveController;
  Handle<TransformBoss_DuviController> duviController;

  // The box has a body of its own, so its contacts stay apart from the boss's.
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
