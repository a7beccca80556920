#include "engine/anim/TrackEntry.hpp"

#include <cmath>

float TrackEntry::animationTime() const {
  const float duration = animation_->duration;
  if (duration <= 0) return 0;
  if (!loop) return trackTime_ < duration ? trackTime_ : duration;
  return std::fmod(trackTime_, duration);
}

Until WaitForComplete(TrackEntryPtr entry) {
  return Until{[entry = std::move(entry)] { return !entry || entry->isComplete() || entry->isEnded(); }};
}
