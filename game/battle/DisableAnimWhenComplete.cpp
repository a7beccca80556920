/*
 * Subscribes to the skeleton's completion once, on waking, and restarts the animation on track 0
 * at each showing, so reuse adds no second subscription.
 */
#include "game/battle/DisableAnimWhenComplete.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void DisableAnimWhenComplete::Awake() {
  if (!skeleton) skeleton = GetComponent<SkeletonAnimation>();
  if (SkeletonAnimation* body = skeleton.Get())
    onComplete_ =
        body->state().onComplete.Subscribe(*this, [this](TrackEntry&) { gameObject().SetActive(false); });
}

void DisableAnimWhenComplete::OnEnable() {
  if (SkeletonAnimation* body = skeleton.Get()) body->state().SetAnimation(0, anim, false);
}

}  // namespace game
