/*
 * Forwards the calls on a tween handle to the core that its copies share. Setters write straight
 * into the core's fields and return the handle for chaining, while playback calls go to the core's
 * own methods. An empty handle is skipped, with queries giving 0, false or an empty id. The
 * sequence calls also need the core to be a SequenceCore.
 */
#include "engine/tween/Tween.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/SequenceCore.hpp"
#include "engine/tween/TweenCore.hpp"

namespace {
// id() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoId;
}

Tween& Tween::SetEase(Ease ease, float parameter, float period) {
  if (core_) {
    core_->ease = ease;
    core_->easeParameter = parameter;
    core_->easePeriod = period;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Fixed once started: the core works out its loop and progress from the delay, and a change
  // would make it jump.
  if (core_ && !core_->started) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_ && !core_->started) {
    // Any negative count means for ever and 0 means once, so the core sees -1 or at least 1.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}

// Also sets the loop type, so it undoes a Yoyo chosen earlier.
Tween& Tween::SetLoops(int loops) {
  return SetLoops(loops, LoopType::Restart);
}

Tween& Tween::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const GameObject& object) {
  if (core_) {
    core_->target = &object;
    // The life record tells whether the object still exists, so the core need not follow the raw
    // pointer to find out.
    core_->targetLife = object.Life();
  }
  return *this;
}

Tween& Tween::SetTarget(const Component& component) {
  return SetTarget(component.gameObject());
}

Tween& Tween::SetLink(const Object& object) {
  if (core_) {
    // The flag tells a tween that was never linked from one whose object is gone; the life record
    // alone cannot.
    core_->linked = true;
    core_->linkLife = object.Life();
  }
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (core_) core_->realTime = realTime;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  if (core_) core_->timeScale = scale > 0 ? scale : 0;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}

// As with the other callback setters, a new callback replaces the earlier one.
Tween& Tween::OnStart(std::function<void()> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

void Tween::Play() {
  if (core_) core_->playing = true;
}

void Tween::Pause() {
  if (core_) core_->playing = false;
}

void Tween::Restart() {
  // The core's Restart applies the start value without looking at the targets, so they are checked
  // here first.
  if (core_ && core_->TargetsAlive()) core_->Restart();
}

void Tween::Complete() {
  if (core_) core_->CompleteByRequest();
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

bool Tween::IsActive() const {
  return core_ && !core_->killed;
}

bool Tween::IsPlaying() const {
  // The playing flag stays set after the end, hence the test for completed. A tween still in its
  // delay counts as playing.
  return IsActive() && core_->playing && !core_->completed;
}

// Stays true after the automatic kill that follows completion.
bool Tween::IsComplete() const {
  return core_ && core_->completed;
}

float Tween::Elapsed() const {
  return core_ ? static_cast<float>(core_->elapsed) : 0;
}

float Tween::Duration() const {
  return core_ ? core_->duration : 0;
}

int Tween::CompletedLoops() const {
  return core_ ? core_->completedLoops : 0;
}

const std::string& Tween::id() const {
  return core_ ? core_->id : kNoId;
}

namespace {
// Gives null for an empty handle and for a plain tween, so the callers below then do nothing.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
  return dynamic_cast<SequenceCore*>(core.get());
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  // The result is dropped: a refused part shows only in the log, and an empty tween is passed over
  // silently.
  if (SequenceCore* s = AsSequence(core_)) s->Append(tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (SequenceCore* s = AsSequence(core_)) s->Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (SequenceCore* s = AsSequence(core_)) s->Insert(at, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* s = AsSequence(core_)) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // Takes no time on the line, so several in a row share one moment and run in the order added.
  if (SequenceCore* s = AsSequence(core_)) s->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (SequenceCore* s = AsSequence(core_)) s->InsertCallback(at, std::move(callback));
  return *this;
}
