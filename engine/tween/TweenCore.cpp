/*
 * Moves a tween to a given time and fires its callbacks on the way. Goto is the central path: it
 * turns the time into a loop and a progress, which ApplyProgress eases and hands to the subclass's
 * Apply. Completing and restarting build on it. Any callback may kill the tween, so killed is
 * tested again after them.
 */
#include "engine/tween/TweenCore.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"

TweenCore::TweenCore() : ease(Tweens::defaultEase), createdFrame(Time::frameCount()) {}

double TweenCore::FullDuration() const {
  // With loops at -1 the sum below would be wrong.
  if (Forever()) return std::numeric_limits<double>::max();
  return static_cast<double>(delay) + static_cast<double>(loops) * duration;
}

bool TweenCore::TargetsAlive() const {
  if (target) {
    auto life = targetLife.lock();
    if (!life || !life->alive) return false;
  }
  if (linked) {
    auto life = linkLife.lock();
    if (!life || !life->alive) return false;
  }
  return true;
}

void TweenCore::ApplyProgress(int loop, float raw) {
  // Mirrored before easing, so odd loops retrace the same curve; a Yoyo of two loops ends at its
  // start value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) raw = 1 - raw;
  Apply(Easing::Evaluate(ease, raw, easeParameter, easePeriod));
}

void TweenCore::Goto(double time) {
  if (killed) return;
  if (time < 0) time = 0;
  const bool forward = time >= elapsed;
  elapsed = time;
  if (time < delay) {
    // Rewound before its start: show the start value again.
    if (started) ApplyProgress(0, 0);
    completedLoops = 0;
    completed = false;
    return;
  }
  if (!started) {
    started = true;
    Startup();
    if (onStart) onStart();
    if (killed) return;
  }
  // With delay 0.5, duration 2 and time 3, active is 2.5: loop 1, progress 0.25.
  const double active = time - delay;
  int loop = 0;
  float raw = 1;
  bool finished = false;
  // Avoids dividing by zero: a finite tween finishes at once, an endless one rests at its end
  // value.
  if (duration <= 0) {
    finished = !Forever();
    loop = finished ? loops - 1 : 0;
  } else if (!Forever() && active >= static_cast<double>(loops) * duration) {
    finished = true;
    loop = loops - 1;
  } else {
    loop = static_cast<int>(std::floor(active / duration));
    raw = static_cast<float>((active - static_cast<double>(loop) * duration) / duration);
  }
  const int passed = finished ? loops : loop;
  if (forward) {
    // Each loop passed ends at its end value, so a long step misses nothing.
    while (completedLoops < passed) {
      ApplyProgress(completedLoops, 1);
      ++completedLoops;
      if (onStepComplete) onStepComplete();
      if (killed) return;
      // Not after the last loop, which would rewind a finished sequence.
      if (completedLoops < passed || !finished) {
        if (loopType == LoopType::Restart) LoopRestarted();
        if (killed) return;
      }
    }
  } else {
    completedLoops = passed;
  }
  ApplyProgress(loop, raw);
  if (killed) return;
  if (onUpdate) onUpdate();
  if (killed) return;
  // Fires once, however often the time is set past the end; rewinding arms it again.
  if (finished && !completed) {
    completed = true;
    if (onComplete) onComplete();
  } else if (!finished) {
    completed = false;
  }
}

void TweenCore::Complete() {
  if (killed || completed) return;
  if (!Forever()) {
    Goto(FullDuration());
    return;
  }
  // Makes sure Startup and onStart have run before the end value is applied.
  if (!started) Goto(delay);
  if (killed) return;
  ApplyProgress(completedLoops, 1);
  completed = true;
  if (onComplete) onComplete();
}

void TweenCore::CompleteByRequest() {
  if (killed) return;
  if (!TargetsAlive()) {
    // Ends quietly, without onKill.
    killed = true;
    return;
  }
  Complete();
  if (autoKill && !nested) Kill(false);
}

void TweenCore::Restart() {
  if (killed) return;
  Goto(0);
  // After Goto, which would otherwise leave a sequence at time 0 with its callbacks there already
  // passed.
  LoopRestarted();
  completedLoops = 0;
  completed = false;
  playing = true;
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete && TargetsAlive()) Complete();
  // Completing may have killed it already; this keeps onKill to one call.
  if (killed) return;
  killed = true;
  if (onKill) onKill();
}
