#include "engine/tween/TweenPath.hpp"

#include "engine/core/GameObject.hpp"

void TweenPath::Start() {
  tween();
}

Tween& TweenPath::tween() {
  if (tween_.valid()) return tween_;
  tween_ = Tweens::Path(transform(), waypoints, duration, {closed, relative, space});
  // Kept after it ends so that it can be played again; it goes with its object.
  tween_.SetLoops(loops, loopType).SetEase(ease).SetId(id).SetAutoKill(false);
  if (!autoPlay) tween_.Pause();
  return tween_;
}

void TweenPath::OnDestroy() {
  tween_.Kill();
}

void TweenPath::SetId(std::string newId) {
  id = std::move(newId);
  if (tween_.valid()) tween_.SetId(id);
}
