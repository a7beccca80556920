/*
 * Plays a list of tweens and callbacks along one timeline, itself driven as a tween. The adding
 * methods fill the list, sorted by start time, and stretch the duration. Once started, Apply turns
 * progress into a time on that line, moves each part to its own local time and runs the callbacks
 * passed since the last position.
 */
#include "engine/tween/SequenceCore.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

SequenceCore::SequenceCore() {
  // Replaces the default ease, so that the timeline runs evenly unless SetEase says otherwise.
  ease = Ease::Linear;
}

bool SequenceCore::CanChange(const TweenCore* tween) const {
  if (started || killed) {
    Log::Error("tween: a sequence takes parts only before it starts");
    return false;
  }
  if (tween && (tween->started || tween->killed || tween->nested || tween == this)) {
    Log::Error("tween: a tween that has started, was killed or is in a sequence cannot join one");
    return false;
  }
  return true;
}

void SequenceCore::Place(Part part) {
  // The upper bound puts a part behind those with the same start time, keeping the order they were
  // added.
  auto it = std::upper_bound(parts_.begin(), parts_.end(), part.at,
                             [](float at, const Part& p) { return at < p.at; });
  const float partEnd = part.at + (part.tween ? static_cast<float>(part.tween->FullDuration()) : 0.0f);
  parts_.insert(it, std::move(part));
  duration = std::max(duration, partEnd);
}

bool SequenceCore::Insert(float at, std::shared_ptr<TweenCore> tween) {
  if (!tween || !CanChange(tween.get())) return false;
  if (tween->Forever()) {
    Log::Warning("tween: a tween that repeats for ever plays once inside a sequence");
    // Must come before any use of FullDuration, which is finite only without endless repeats.
    tween->loops = 1;
  }
  tween->nested = true;
  // Leaves end_ and lastAt_ alone, so a plain insert does not move where Append or Join goes next.
  Place({at < 0 ? 0 : at, std::move(tween), {}});
  return true;
}

bool SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
  if (!tween || !CanChange(tween.get())) return false;
  const float at = end_;
  if (!Insert(at, tween)) return false;
  lastAt_ = at;
  end_ = at + static_cast<float>(tween->FullDuration());
  return true;
}

bool SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
  if (!tween || !CanChange(tween.get())) return false;
  const float at = lastAt_;
  if (!Insert(at, tween)) return false;
  // A longer joined part pushes the end out: joining 3 s to an appended 2 s from time 0 puts the
  // next Append at 3.
  end_ = std::max(end_, at + static_cast<float>(tween->FullDuration()));
  return true;
}

bool SequenceCore::AppendInterval(float seconds) {
  if (!CanChange(nullptr)) return false;
  // A Join after an interval therefore starts together with the gap.
  lastAt_ = end_;
  end_ += seconds > 0 ? seconds : 0;
  duration = std::max(duration, end_);
  return true;
}

bool SequenceCore::InsertCallback(float at, std::function<void()> callback) {
  if (!CanChange(nullptr)) return false;
  Place({at < 0 ? 0 : at, nullptr, std::move(callback)});
  return true;
}

bool SequenceCore::TargetsAlive() const {
  // One part whose object is gone stops the whole sequence: its callbacks are about that object.
  if (!TweenCore::TargetsAlive()) return false;
  for (const Part& p : parts_)
    if (p.tween && !p.tween->TargetsAlive()) return false;
  return true;
}

void SequenceCore::Apply(float eased) {
  const double now = static_cast<double>(eased) * duration;
  const double before = position_;
  position_ = now;
  if (now >= before) {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      Part& p = parts_[i];
      if (!p.tween) {
        // Half-open range, so a callback fires once when passed. The starting position of -1 lets
        // one at time 0 fire too.
        if (before < p.at && p.at <= now && p.callback) p.callback();
      } else if (now >= p.at || p.tween->started) {
        // Parts already over are moved as well, in list order, so where two set the same value the
        // later one wins.
        p.tween->Goto(std::max(0.0, now - p.at));
      }
      // A callback may have killed this sequence.
      if (killed) return;
    }
  } else {
    // Backwards (a yoyo loop, a rewind): the later parts go back first; no callbacks.
    for (std::size_t i = parts_.size(); i-- > 0;) {
      Part& p = parts_[i];
      if (p.tween && p.tween->started) p.tween->Goto(std::max(0.0, now - p.at));
    }
  }
}

void SequenceCore::LoopRestarted() {
  for (std::size_t i = parts_.size(); i-- > 0;) {
    Part& p = parts_[i];
    if (p.tween && p.tween->started) p.tween->Goto(0);
  }
  // Lets the callbacks, including those at time 0, fire again in the next loop.
  position_ = -1;
}
