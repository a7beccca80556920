#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.hpp"
#include "engine/core/Routine.hpp"

// One animation placed on a track of an AnimationState. Entries are shared: a routine or a
// handler may keep one after it has left its track and still read it safely.
class TrackEntry {
 public:
  const std::string& animationName() const { return animation_->name; }
  float animationDuration() const { return animation_->duration; }
  int trackIndex() const { return track_; }
  bool isEmptyAnimation() const { return animation_ == &SkeletonData::Empty(); }

  bool loop = false;
  // Multiplies the state's time for this entry (0 holds it where it is).
  float timeScale = 1;
  // How long the change to this entry blends; kept and reported, poses are not blended.
  float mixDuration = 0;
  float mixTime() const { return trackTime_ < mixDuration ? trackTime_ : mixDuration; }
  // Seconds this queued entry waits after the previous one completes (see AddAnimation).
  float delay() const { return delay_; }

  // Seconds since the entry started, across loops.
  float trackTime() const { return trackTime_; }
  // Jumps without firing the events and completions in between.
  void SetTrackTime(float seconds) { trackTime_ = seconds < 0 ? 0 : seconds; }
  // Where in the animation the entry is: wrapped for a loop, held at the end otherwise.
  float animationTime() const;
  int completedLoops() const { return completedLoops_; }
  // Reached the end of its animation at least once.
  bool isComplete() const { return trackTime_ >= animation_->duration; }
  // Left its track (replaced, cleared) or never got one (an unknown animation name).
  bool isEnded() const { return ended_; }

  // Called before the state's events of the same name.
  std::function<void(TrackEntry&)> onStart;
  std::function<void(TrackEntry&)> onComplete;
  std::function<void(TrackEntry&)> onEnd;
  std::function<void(TrackEntry&, const AnimationEvent&)> onEvent;

  TrackEntry(const AnimationData& animation, int track) : animation_(&animation), track_(track) {}

 private:
  friend class AnimationState;
  const AnimationData* animation_;
  int track_;
  float trackTime_ = 0;
  float delay_ = 0;
  float waitLeft_ = 0;  // on an empty track: state seconds before it starts
  float startAt_ = 0;   // behind another entry: that entry's track time at which this one starts
  bool startAtSet_ = false;
  int completedLoops_ = 0;
  bool ended_ = false;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// co_await WaitForComplete(entry): resumes once the entry has completed or left its track.
Until WaitForComplete(TrackEntryPtr entry);
