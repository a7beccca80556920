/*
 * Keeps the beam's trigger and picture in step with the skeleton: an animation start on track 0
 * shows them if its name is shownWhile and hides them otherwise.
 */
#include "game/creeps/traps/LaserBeam.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game {

void LaserBeam::Awake() {
  Show(false);
  if (SkeletonAnimation* body = skeleton.Get())
    onStart_ = body->state().onStart.Subscribe(*this, [this](TrackEntry& entry) { OnAnimationStart(entry); });
}

void LaserBeam::OnAnimationStart(TrackEntry& entry) {
  // Other tracks are ignored, so the spark that Laser1 starts on track 1 does not hide the beam.
  if (entry.trackIndex() == 0) Show(entry.animationName() == shownWhile);
}

void LaserBeam::Show(bool shown) {
  if (Collider2D* trigger = beam.Get()) trigger->SetEnabled(shown);
  if (Renderer* picture = look.Get()) picture->SetEnabled(shown);
}

}  // namespace game
