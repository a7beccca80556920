#include "game/creeps/EffectBullet.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace game {

void EffectBullet::OnEnable() { StartRoutine(Play()); }

// Waits a frame first so that whoever showed it has placed it.
Routine EffectBullet::Play() {
  co_await Seconds(Time::deltaTime());
  if (SkeletonAnimation* body = skeleton.Get()) body->state().SetAnimation(0, effect, false);
  co_await Seconds(time);
  gameObject().SetActive(false);
}

}  // namespace game
