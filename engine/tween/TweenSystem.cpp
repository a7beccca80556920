/*
 * Advances a shared list of tweens once a frame and removes the dead ones afterwards. Add only
 * appends, so insertion order is play order. A killed tween is merely flagged: LateFrame and
 * ForEach pass over it until the sweep at the end of LateFrame takes it out.
 */
#include "engine/tween/TweenSystem.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/tween/TweenCore.hpp"

TweenSystem& TweenSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<TweenSystem>()) return *system;
  return engine.AddSystem<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
  tweens_.push_back(std::move(tween));
}

void TweenSystem::LateFrame() {
  const std::int64_t frame = Time::frameCount();
  // Tweens made by callbacks during this pass start next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, since a callback in Goto may add a tween and move the vector's
    // storage.
    std::shared_ptr<TweenCore> t = tweens_[i];
    if (t->killed || t->nested || !t->playing || t->createdFrame == frame) continue;
    if (!t->TargetsAlive()) {
      t->killed = true;  // quietly: its callbacks would reach what is gone
      continue;
    }
    const float dt = (t->realTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * t->timeScale;
    // Stopped game time or a zero timeScale leaves the tween where it is.
    if (!(dt > 0)) continue;
    t->Goto(t->elapsed + dt);
    if (t->completed && t->autoKill) t->Kill(false);
  }
  // Erased only after the loop, so its indexes stay good.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

void TweenSystem::ForEach(const std::function<void(TweenCore&)>& action) {
  // A copy: an action may kill tweens or make new ones.
  std::vector<std::shared_ptr<TweenCore>> all = tweens_;
  for (const auto& t : all)
    if (!t->killed && !t->nested) action(*t);
}

int TweenSystem::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->nested; }));
}
