#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;
class TrackEntry;

namespace game {

// A short-lived effect that plays its animation each time it is shown and hides itself when an
// animation of its skeleton completes (a pooled effect thereby goes back to its pool).
class DisableAnimWhenComplete : public Behaviour {
 public:
  std::string anim = "play";
  Handle<SkeletonAnimation> skeleton;  // its own when not set

  void Awake() override;
  void OnEnable() override;

 private:
  Subscription onComplete_;
};

}  // namespace game
