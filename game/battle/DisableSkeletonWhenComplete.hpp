#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

// An explosion that plays its animation each time it is shown and hides itself once that
// animation has completed.
class DisableSkeletonWhenComplete : public Behaviour {
 public:
  std::string explosion = "explosion";
  Handle<SkeletonAnimation> skeleton;  // its own when not set

  void Awake() override;
  void OnEnable() override;

 private:
  Routine PlayThenHide();
};

}  // namespace game
