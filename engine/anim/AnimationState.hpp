#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonData.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/Event.hpp"

// Animations by name on numbered tracks, advanced by Update.
//
// - SetAnimation replaces what a track plays (the old entry ends, the new one starts at once);
//   AddAnimation queues behind the last entry of the track: it starts when that one completes
//   (the end of its current loop for a looping one) plus `delay` seconds of its time; on an
//   empty track it starts after `delay` seconds.
// - Each animation event fires exactly once each time the track time passes it, loop after
//   loop, however long the step; complete fires at the end of every loop; a queued entry takes
//   the rest of a step that reaches its start.
// - Start and end fire at once when an entry is set, replaced or cleared; events and complete
//   fire inside Update. Handlers may set and clear animations (also of the track they fire for):
//   what such a call causes is told to every listener after the call being handled, and a
//   track changed by a handler fires nothing more of its old entry.
// - An unknown animation name is logged once and ignored: the track keeps what it had and the
//   call returns an entry that has already ended, so a routine waiting on it goes on.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  void Update(float deltaSeconds);

  TrackEntryPtr SetAnimation(int track, std::string_view animationName, bool loop);
  TrackEntryPtr AddAnimation(int track, std::string_view animationName, bool loop, float delay);
  TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
  TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  // What the track plays now, or null.
  TrackEntryPtr GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Multiplies every track's time (0 freezes the whole state).
  float timeScale = 1;
  // Mix duration of a change between two animations without an entry in SetMix.
  float defaultMix = 0;
  void SetMix(std::string_view from, std::string_view to, float duration);
  float GetMix(std::string_view from, std::string_view to) const;

  Event<TrackEntry&> onStart;
  Event<TrackEntry&> onComplete;
  Event<TrackEntry&> onEnd;
  Event<TrackEntry&, const AnimationEvent&> onEvent;

  const SkeletonData& data() const { return *data_; }

 private:
  // Lists here are vectors that keep their memory: a track changes animation every few frames.
  struct Track {
    TrackEntryPtr current;
    std::vector<TrackEntryPtr> queue;
  };

  // What a call that cannot play gets back: an entry that has already ended.
  static TrackEntryPtr Ignored();
  const AnimationData* Resolve(std::string_view animationName) const;
  TrackEntryPtr Make(int track, const AnimationData& animation, bool loop);
  Track& TrackAt(int track);
  TrackEntryPtr Queue(int track, TrackEntryPtr entry, float delay);
  void SetCurrent(int track, TrackEntryPtr entry);
  void UpdateTrack(int track, float delta);
  void Advance(int track, const TrackEntryPtr& entry, float step);
  void FireEvents(int track, const TrackEntryPtr& entry, float from, float to, bool reachesEnd);
  bool StillCurrent(int track, const TrackEntryPtr& entry) const;
  void ComputeStart(const TrackEntry& previous, TrackEntry& next) const;
  enum class Note { Start, Complete, End, Event };
  struct Pending {
    Note kind;
    TrackEntryPtr entry;
    const AnimationEvent* event;
  };
  void Start(const TrackEntryPtr& entry);
  void End(const TrackEntryPtr& entry);
  void Complete(const TrackEntryPtr& entry);
  void Notify(Note kind, const TrackEntryPtr& entry, const AnimationEvent* event);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> mixes_;  // from, to
  std::vector<Pending> pending_;
  std::size_t pendingNext_ = 0;  // the first of pending_ not yet told
  bool draining_ = false;
};
