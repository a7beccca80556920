#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

// Base of the pooled one-shot impact effects: each time it is shown it plays its animation for
// half a second and hands itself back to its pool.
class ImpactController : public Behaviour {
 public:
  static constexpr float kShowSeconds = 0.5f;

  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animName;
  float timeDelay = 0.5f;  // kept for the effects' data; the show time is fixed

  // A kind gives its pooled record back; the base does nothing.
  virtual void ReturnToPool() {}

  void OnEnable() override;

 private:
  Routine Show();
  RoutineHandle show_;
};

}  // namespace game
