#pragma once
#include <vector>

#include "engine/core/Engine.hpp"

class SkeletonAnimation;

// Advances every active skeleton after LateUpdate, in the order they woke up.
class AnimationSystem : public EngineSystem {
 public:
  // The engine's animation system, made on first use.
  static AnimationSystem& Of(Engine& engine);

  void Add(SkeletonAnimation& skeleton);
  void LateFrame() override;

 private:
  std::vector<Handle<SkeletonAnimation>> skeletons_;
};
