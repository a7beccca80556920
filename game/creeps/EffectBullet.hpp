#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

// A pooled one-shot effect (hits, explosions): each time it is shown it plays its animation once
// and hides itself after its time.
class EffectBullet : public Behaviour {
 public:
  Handle<SkeletonAnimation> skeleton;
  std::string effect = "play";
  float time = 0.5f;  // seconds it stays shown

  void OnEnable() override;

 private:
  Routine Play();
};

}  // namespace game
