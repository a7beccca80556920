/*
 * Plays named animations on numbered tracks, each holding one current entry and a queue behind it.
 * Update scales the time and hands it to UpdateTrack, which cuts the step where a queued entry
 * begins. Advance then turns each piece into event ranges and loop completions. Start, end,
 * complete and event calls go out through Notify, which puts them in one first-in, first-out list.
 * Handlers may change tracks in the middle of a step, so the stepping code asks StillCurrent after
 * notifying and drops its work when the entry was replaced.
 */
#include "engine/anim/AnimationState.hpp"

#include <cmath>

#include "engine/core/BlockPool.hpp"
#include "engine/core/Log.hpp"

namespace {
// A track index past this is a fault of the caller, not a wish for a million tracks.
constexpr int kMaxTracks = 64;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Null data becomes an empty skeleton, so the other methods can dereference data_ without a
  // check.
  if (!data_) data_ = SkeletonData::Parse("{}", "");
}

const AnimationData* AnimationState::Resolve(std::string_view animationName) const {
  const AnimationData* animation = data_->FindAnimation(animationName);
  if (!animation) data_->ReportUnknown("animation", animationName);
  return animation;
}

TrackEntryPtr AnimationState::Make(int track, const AnimationData& animation, bool loop) {
  auto entry = std::allocate_shared<TrackEntry>(block_pool::Allocator<TrackEntry>{}, animation, track);
  entry->loop = loop;
  return entry;
}

// Grows the list up to the index: asking for track 3 of an empty state makes tracks 0 to 3.
// Callers run BadTrack first, which bounds the size. Growing moves the tracks, so a Track
// reference must not be used after a call that can reach a handler.
AnimationState::Track& AnimationState::TrackAt(int track) {
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
  return tracks_[static_cast<std::size_t>(track)];
}

// Built with ended_ already set and put on no track, so callers get a non-null entry and no
// listener hears of it.
TrackEntryPtr AnimationState::Ignored() {
  auto entry = std::allocate_shared<TrackEntry>(block_pool::Allocator<TrackEntry>{}, SkeletonData::Empty(), -1);
  entry->ended_ = true;
  return entry;
}

namespace {
bool BadTrack(int track) {
  if (track >= 0 && track < kMaxTracks) return false;
  Log::Error("animation: no track ", track);
  return true;
}
}  // namespace

// Both checks come before SetCurrent, so a bad name or index leaves the track and its queue as
// they were.
TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  const AnimationData* animation = Resolve(animationName);
  if (!animation || BadTrack(track)) {
    return Ignored();
  }
  TrackEntryPtr entry = Make(track, *animation, loop);
  SetCurrent(track, entry);
  return entry;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  if (BadTrack(track)) {
    return Ignored();
  }
  TrackEntryPtr entry = Make(track, SkeletonData::Empty(), false);
  SetCurrent(track, entry);
  // SetCurrent writes the mix looked up by name, so the caller's duration has to be stored after
  // it.
  entry->mixDuration = mixDuration;
  return entry;
}

void AnimationState::SetCurrent(int track, TrackEntryPtr entry) {
  Track& t = TrackAt(track);
  for (auto& queued : t.queue) queued->ended_ = true;  // never started: no end call
  t.queue.clear();
  // The new entry is in place before End runs: an end handler then sees it as current, and a
  // replacement made there is not overwritten afterwards. The reference t is not touched once End
  // has been called, since a handler may grow tracks_.
  TrackEntryPtr old = std::move(t.current);
  entry->mixDuration = old ? GetMix(old->animationName(), entry->animationName()) : 0;
  t.current = entry;
  if (old) End(old);
  // An end handler may already have put something else on the track.
  if (StillCurrent(track, entry)) Start(entry);
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view animationName, bool loop,
                                           float delay) {
  const AnimationData* animation = Resolve(animationName);
  if (!animation || BadTrack(track)) {
    return Ignored();
  }
  return Queue(track, Make(track, *animation, loop), delay);
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  if (BadTrack(track)) {
    return Ignored();
  }
  TrackEntryPtr entry = Queue(track, Make(track, SkeletonData::Empty(), false), delay);
  entry->mixDuration = mixDuration;
  return entry;
}

// The mix is looked up against the entry that will play just before this one: the last queued, or
// else the current. With nothing playing, the delay becomes a countdown in waitLeft_. Behind the
// current entry the start is fixed now; behind another queued entry it is left until that one
// becomes current, because its track time has not begun.
TrackEntryPtr AnimationState::Queue(int track, TrackEntryPtr entry, float delay) {
  Track& t = TrackAt(track);
  entry->delay_ = delay;
  const TrackEntry* previous = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  entry->mixDuration = previous ? GetMix(previous->animationName(), entry->animationName()) : 0;
  if (!t.current)
    entry->waitLeft_ = delay > 0 ? delay : 0;
  else if (t.queue.empty())
    ComputeStart(*t.current, *entry);
  t.queue.push_back(entry);
  return entry;
}

// Gives the start as a point on the previous entry's own track time. A loop of 1 second at time
// 2.5 has finished 2 loops, so its end is 3, and a delay of 0.5 gives 3.5. Without looping the end
// is simply the duration. A negative delay starts the next entry before that end.
void AnimationState::ComputeStart(const TrackEntry& previous, TrackEntry& next) const {
  const float duration = previous.animationDuration();
  float end = duration;
  if (previous.loop && duration > 0) {
    // The end of the loop under way.
    float loops = std::floor(previous.trackTime_ / duration);
    end = (loops + 1) * duration;
  }
  next.startAt_ = end + next.delay_;
  next.startAtSet_ = true;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Track& t = tracks_[static_cast<std::size_t>(track)];
  for (auto& queued : t.queue) queued->ended_ = true;
  t.queue.clear();
  // Moving the pointer out empties the track before the end handler runs, so whatever the handler
  // sets there stays.
  if (TrackEntryPtr old = std::move(t.current)) End(old);
}

void AnimationState::ClearTracks() {
  for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].current;
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
  // The map compares without building a string, so keys are allocated only when a pair is new.
  // Pairs have a direction: a mix from A to B says nothing about B to A.
  auto into = mixes_.find(from);
  if (into == mixes_.end()) into = mixes_.emplace(std::string(from), std::map<std::string, float, std::less<>>{}).first;
  auto it = into->second.find(to);
  if (it == into->second.end())
    into->second.emplace(std::string(to), duration);
  else
    it->second = duration;
}

float AnimationState::GetMix(std::string_view from, std::string_view to) const {
  const auto into = mixes_.find(from);
  if (into == mixes_.end()) return defaultMix;
  const auto it = into->second.find(to);
  return it == into->second.end() ? defaultMix : it->second;
}

// Compares the entry itself, not its animation, so restarting the same animation counts as a
// change.
bool AnimationState::StillCurrent(int track, const TrackEntryPtr& entry) const {
  return track < static_cast<int>(tracks_.size()) &&
         tracks_[static_cast<std::size_t>(track)].current == entry;
}

// ---- time ----

void AnimationState::Update(float deltaSeconds) {
  float delta = deltaSeconds * timeScale;
  // Written as a negation so that NaN is turned away along with zero and negative time.
  if (!(delta > 0)) return;
  // By index: handlers may add tracks.
  for (std::size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(static_cast<int>(i), delta);
}

void AnimationState::UpdateTrack(int track, float delta) {
  float remaining = delta;
  // Each pass either finishes the step or starts the next queued entry; the cap only guards
  // against a queue of zero-length entries refilled by its own handlers.
  for (int pass = 0; pass < 1000; ++pass) {
    // Looked up anew in each pass, because handlers called in the last one may have moved tracks_.
    // The copied pointer below keeps the entry alive even if a handler takes it off the track.
    Track& t = tracks_[static_cast<std::size_t>(track)];
    TrackEntryPtr current = t.current;
    if (!current) {
      if (t.queue.empty()) return;
      TrackEntryPtr next = t.queue.front();
      if (next->waitLeft_ > remaining) {
        next->waitLeft_ -= remaining;
        return;
      }
      // The wait uses up part of the step and the new entry gets the rest: 0.5 seconds against a
      // wait of 0.2 leaves 0.3.
      remaining -= next->waitLeft_;
      next->waitLeft_ = 0;
      t.queue.erase(t.queue.begin());
      t.current = next;
      // Worked out before Start, whose handlers may change the queue or move tracks_ and so make t
      // stale.
      if (!t.queue.empty()) ComputeStart(*next, *t.queue.front());
      Start(next);
      if (!StillCurrent(track, next)) return;
      continue;
    }
    const float scale = current->timeScale > 0 ? current->timeScale : 0;
    const float step = remaining * scale;
    if (!t.queue.empty()) {
      TrackEntryPtr next = t.queue.front();
      if (!next->startAtSet_) ComputeStart(*current, *next);
      // Measured in the current entry's time, like step. Zero or less means the start is already
      // reached, and the entry is then advanced by nothing before the change.
      const float until = next->startAt_ - current->trackTime_;
      if (until <= step) {
        const float used = until > 0 ? until : 0;
        Advance(track, current, used);
        if (!StillCurrent(track, current)) return;
        Track& again = tracks_[static_cast<std::size_t>(track)];
        if (again.queue.empty() || again.queue.front() != next) return;  // a handler changed the queue
        // Turns entry time back into track time. With 0.5 left at scale 2 the step is 1; if the
        // next entry starts after 0.4, that costs 0.2 and leaves 0.3 for it.
        remaining -= scale > 0 ? used / scale : 0;
        again.queue.erase(again.queue.begin());
        // The change is complete, with the following start computed, before End and Start let
        // handlers look at the track.
        again.current = next;
        if (!again.queue.empty()) ComputeStart(*next, *again.queue.front());
        End(current);
        if (!StillCurrent(track, next)) return;
        Start(next);
        if (!StillCurrent(track, next)) return;
        continue;
      }
    }
    Advance(track, current, step);
    return;
  }
}

// Moves the entry's time by step, already scaled by UpdateTrack, and reports what was passed. The
// time is stored before any handler runs.
void AnimationState::Advance(int track, const TrackEntryPtr& entry, float step) {
  TrackEntry& e = *entry;
  const float duration = e.animationDuration();
  if (duration <= 0) {
    // A zero-length animation completes at once (and, looping, once per step).
    if (e.completedLoops_ == 0 || (e.loop && step > 0)) {
      e.trackTime_ += step;
      Complete(entry);
    }
    return;
  }
  if (!(step > 0)) return;
  const float from = e.trackTime_;
  const float to = from + step;
  e.trackTime_ = to;
  if (!e.loop) {
    // Time goes on growing past the end, so a queued entry with a delay can still be reached, but
    // events and completion are not repeated.
    if (from >= duration) return;
    const bool reachesEnd = to >= duration;
    FireEvents(track, entry, from, reachesEnd ? duration : to, reachesEnd);
    if (reachesEnd && StillCurrent(track, entry)) Complete(entry);
    return;
  }
  // Loop by loop, so that a long step fires every loop's events and completion in order.
  float loop = std::floor(from / duration);
  // The division can round across a loop boundary. These two corrections restore loop * duration
  // <= from < (loop + 1) * duration, without which a loop could be reported twice or skipped.
  if ((loop + 1) * duration <= from) loop += 1;
  if (loop * duration > from) loop -= 1;
  // With a duration of 1, a step from 0.8 to 2.3 fires 0.8 to 1 and completes, 0 to 1 and
  // completes, then 0 to 0.3.
  while (true) {
    const float loopStart = loop * duration;
    const float loopEnd = loopStart + duration;
    const bool reachesEnd = to >= loopEnd;
    const float a = (from > loopStart ? from : loopStart) - loopStart;
    const float b = (reachesEnd ? loopEnd : to) - loopStart;
    FireEvents(track, entry, a, b, reachesEnd);
    if (!StillCurrent(track, entry)) return;
    if (!reachesEnd) return;
    Complete(entry);
    // A step landing exactly on the loop's end stops here. Events at time 0 of the next loop fire
    // with the next step, which begins at that point.
    if (!StillCurrent(track, entry) || to <= loopEnd) return;
    loop += 1;
  }
}

void AnimationState::FireEvents(int track, const TrackEntryPtr& entry, float from, float to,
                                bool reachesEnd) {
  // Events at [from, to); an event at the very end fires with the step that reaches it.
  for (const AnimationEvent& ev : entry->animation_->events) {
    if (ev.time < from) continue;
    // Parse sorts events by time, so the first one past the range ends the search.
    if (ev.time >= to && !reachesEnd) break;
    Notify(Note::Event, entry, &ev);
    if (!StillCurrent(track, entry)) return;
  }
}

void AnimationState::Start(const TrackEntryPtr& entry) {
  Notify(Note::Start, entry, nullptr);
}

void AnimationState::End(const TrackEntryPtr& entry) {
  if (entry->ended_) return;
  // Set before notifying, so a handler that clears or replaces the track cannot cause a second end
  // call.
  entry->ended_ = true;
  Notify(Note::End, entry, nullptr);
}

void AnimationState::Complete(const TrackEntryPtr& entry) {
  // Counted before notifying; Advance relies on the count to complete a zero-length animation
  // without looping just once.
  ++entry->completedLoops_;
  Notify(Note::Complete, entry, nullptr);
}

// Calls made by a handler wait until the call being handled has reached every listener, so all
// listeners hear of things in the order they happened.
void AnimationState::Notify(Note kind, const TrackEntryPtr& entry, const AnimationEvent* event) {
  pending_.push_back({kind, entry, event});
  // Inside a handler the note is only stored; the outermost call, still in the loop below,
  // delivers it.
  if (draining_) return;
  draining_ = true;
  while (pendingNext_ < pending_.size()) {
    // Moved out of the list because a handler may append to it and make it reallocate. The local
    // copy also keeps the entry alive through the calls, where the entry's own handler goes before
    // the shared event.
    Pending p = std::move(pending_[pendingNext_++]);
    TrackEntry& e = *p.entry;
    switch (p.kind) {
      case Note::Start:
        if (e.onStart) e.onStart(e);
        onStart.Raise(e);
        break;
      case Note::End:
        if (e.onEnd) e.onEnd(e);
        onEnd.Raise(e);
        break;
      case Note::Complete:
        if (e.onComplete) e.onComplete(e);
        onComplete.Raise(e);
        break;
      case Note::Event:
        if (e.onEvent) e.onEvent(e, *p.event);
        onEvent.Raise(e, *p.event);
        break;
    }
  }
  pending_.clear();
  pendingNext_ = 0;
  draining_ = false;
}
