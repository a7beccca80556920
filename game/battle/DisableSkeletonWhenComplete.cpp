/*
 * Each showing starts a coroutine that waits for the very track entry it has just started, so
 * another animation's end does not hide the object. Without a skeleton it ends early and the
 * object stays visible.
 */
#include "game/battle/DisableSkeletonWhenComplete.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void DisableSkeletonWhenComplete::Awake() {
  if (!skeleton) skeleton = GetComponent<SkeletonAnimation>();
}

void DisableSkeletonWhenComplete::OnEnable() {
  StartRoutine(PlayThenHide());
}

Routine DisableSkeletonWhenComplete::PlayThenHide() {
  SkeletonAnimation* body = skeleton.Get();
  if (!body) co_return;
  const Until done = WaitForComplete(body->state().SetAnimation(0, explosion, false));
  co_await done;
  gameObject().SetActive(false);
}

}  // namespace game
