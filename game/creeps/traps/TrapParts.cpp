/*
 * Helpers that let traps use their handles unchecked: each looks its target up at the call and
 * does nothing when it is gone. IsMecha is the shared tag test, made on the collider's own object.
 */
#include "game/creeps/traps/TrapParts.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game::TrapParts {

bool IsMecha(const Collider2D& other) {
  return other.gameObject().CompareTag(kPlayerTag);
}

void PlaySound(const Handle<AudioSource>& source, const AudioClip& clip) {
  // An unset clip is skipped too, so a template may leave a sound out.
  if (AudioSource* audio = source.Get(); audio && clip) audio->PlayOneShot(clip);
}

TrackEntryPtr Play(const Handle<SkeletonAnimation>& skeleton, int track, const std::string& animation,
                   bool loop) {
  SkeletonAnimation* body = skeleton.Get();
  // Routines that wait for an animation's end pass this result, null included, straight to
  // WaitForComplete.
  return body ? body->state().SetAnimation(track, animation, loop) : nullptr;
}

TrackEntryPtr Queue(const Handle<SkeletonAnimation>& skeleton, int track, const std::string& animation,
                    bool loop) {
  SkeletonAnimation* body = skeleton.Get();
  // Adds to the track where Play replaces what is there; callers chain animations this way, as the
  // mine does with push and then warning.
  return body ? body->state().AddAnimation(track, animation, loop, 0) : nullptr;
}

}  // namespace game::TrapParts
