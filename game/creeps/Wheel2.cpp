/*
 * Replaces the blast with a hop and slam that can repeat. Explosion stops the rolling and turns
 * the slam trigger on, and the animation's event turns it off and lets the wheel roll again. A
 * second flag, isWaitAttack, delays the next slam.
 */
#include "game/creeps/Wheel2.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
constexpr const char* kSlamDone = "done";
}

void Wheel2::AddMoreOnStart() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    onEvent_ = skeleton->state().onEvent.Subscribe(
        *this, [this](TrackEntry& entry, const AnimationEvent& event) { OnAnimationEvent(entry, event); });
  // This replaces the 0.5 set in OnAwake, so it has to run later.
  distanceAcction = 2;
}

void Wheel2::Explosion() {
  velocity.x = 0;
  // While this is set CheckPlayer does not call Move, so the wheel's own fall cannot work against
  // the hop.
  isExplosion = true;
  isWaitAttack = true;
  if (Collider2D* zone = slam.Get()) zone->SetEnabled(true);
  Tweens::MoveY(transform(), transform().position().y + kHopHeight, kHopSeconds).SetLink(*this);
  PlayOnce(audioAttack);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->state().SetAnimation(0, attack, false);
    skeleton->state().AddAnimation(0, idle, false, 0);
  }
}

void Wheel2::OnAnimationEvent(TrackEntry&, const AnimationEvent& event) {
  if (event.name != kSlamDone) return;
  // It falls back through its own motion.
  velocity.y = 0;
  isExplosion = false;
  if (Collider2D* zone = slam.Get()) zone->SetEnabled(false);
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, run, true);
  // The wheel may chase at once but cannot slam for another second.
  Master::WaitAndDo(kAttackLockSeconds, [this] { isWaitAttack = false; }, this);
}

}  // namespace game
