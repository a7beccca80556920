#pragma once
#include <string>

#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Object.hpp"

class AudioSource;
class Collider2D;
class SkeletonAnimation;

namespace game::TrapParts {

inline constexpr const char* kPlayerTag = "Player";

// The mecha's body: what traps and hazards react to.
bool IsMecha(const Collider2D& other);
// Each does nothing when its target is gone; Play and Queue then return null.
void PlaySound(const Handle<AudioSource>& source, const AudioClip& clip);
TrackEntryPtr Play(const Handle<SkeletonAnimation>& skeleton, int track, const std::string& animation,
                   bool loop);
TrackEntryPtr Queue(const Handle<SkeletonAnimation>& skeleton, int track, const std::string& animation,
                    bool loop);
}  // namespace game::TrapParts
