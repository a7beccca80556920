/*
 * Supplies timers, an animation event hook, contact damage and aim points to creeps. TouchDamage
 * and ClearAfter work as a pair: one raises the caller's flag, the other lowers it after the lock.
 */
#include "game/creeps/CreepActions.hpp"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::CreepActions {

Routine CountDownFrames(float seconds) {
  // The time is taken off before the frame is awaited: 0.05 s at 0.02 s a frame takes three
  // frames, and 0 or less ends without waiting.
  while (seconds > 0) {
    seconds -= Time::deltaTime();
    co_await NextFrame();
  }
}

Routine ClearAfter(bool& flag, float seconds) {
  // The reference is held across the wait, so the flag must still exist when the routine resumes.
  co_await Seconds(seconds);
  flag = false;
}

Subscription OnSkeletonEvent(const Behaviour& host, SkeletonAnimation* skeleton, std::string eventName,
                             std::function<void()> action) {
  if (!skeleton) return {};
  return skeleton->state().onEvent.Subscribe(
      host, [name = std::move(eventName), action = std::move(action)](TrackEntry&, const AnimationEvent& event) {
        if (event.name == name) action();
      });
}

void TouchDamage(Enemy& creep, Collider2D& other, bool& isHitDame, float damage) {
  if (isHitDame || creep.isDead || !other.gameObject().CompareTag(ObjTag::player)) return;
  PlayerController* mecha = creep.playerController.Get();
  if (!mecha) return;
  // Raised before the damage, so later stay calls return at the top until the lock ends.
  isHitDame = true;
  mecha->TakeDamage(damage);
  creep.StartRoutine(ClearAfter(isHitDame, kTouchLockSeconds));
}

Vector2 RandomHitPoint(const PlayerController& mecha) {
  // With three points the draw is 0 to 2; with eight it is 0 to 4. An empty list or a vanished
  // point falls through to the mecha's position.
  const int points = std::min(static_cast<int>(mecha.pointHitDames.size()), kHitPoints);
  if (points > 0)
    if (GameObject* point = mecha.pointHitDames[static_cast<std::size_t>(CreepRules::Uniform(0, points - 1))].Get())
      return point->transform().position();
  return mecha.transform().position();
}

Vector2 AimPoint(const PlayerController& mecha) {
  if (!mecha.pointHitDames.empty())
    if (GameObject* point = mecha.pointHitDames.front().Get()) return point->transform().position();
  return mecha.transform().position();
}

PlayerController* MechaOnField() {
  return GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
}

}  // namespace game::CreepActions
