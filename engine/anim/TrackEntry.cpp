#include "engine/anim/TrackEntry.hpp"

#include <cmath>

float TrackEntry::animationTime() const {
  const float duration = animation_->duration;
  if (duration <= 0) return 0;
  if (!loop) return trackTime_ < duration ? trackTime_ : duration;
  return std::fmod(trackTime_, duration);
}

Until WaitForComplete(TrackEntryPtr entry) {
  // The condition reads a plain pointer (no heap for it); keep holds the entry alive meanwhile.
  const TrackEntry* raw = entry.get();
  return Until{[raw] { return !raw || raw->isComplete() || raw->isEnded(); }, std::move(entry)};
}
