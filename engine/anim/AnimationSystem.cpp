/*
 * Keeps a handle to each skeleton that registers itself on waking and advances the active ones
 * once a frame, by real or game time as each one asks.
 */
#include "engine/anim/AnimationSystem.hpp"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Time.hpp"

AnimationSystem& AnimationSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<AnimationSystem>()) return *system;
  return engine.AddSystem<AnimationSystem>();
}

void AnimationSystem::Add(SkeletonAnimation& skeleton) {
  skeletons_.emplace_back(&skeleton);
}

void AnimationSystem::LateFrame() {
  // Skeletons woken by a handler during this pass start next frame.
  const std::size_t count = skeletons_.size();
  bool gone = false;
  // Goes by index because a handler may add skeletons and move the list. Dead handles are removed
  // after the loop, so positions hold while it runs.
  for (std::size_t i = 0; i < count; ++i) {
    SkeletonAnimation* s = skeletons_[i].Get();
    if (!s) {
      gone = true;
      continue;
    }
    if (!s->isActiveAndEnabled() || s->gameObject().destroyed()) continue;
    s->Advance(s->useRealTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  if (gone) std::erase_if(skeletons_, [](const Handle<SkeletonAnimation>& h) { return !h; });
}
