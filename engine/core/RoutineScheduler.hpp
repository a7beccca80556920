/*
 * Owns every started routine as an Entry and resumes it when its wait is over. Add takes over the
 * coroutine handle, Run resumes it up to its next wait, and Release destroys the frame once it is
 * done or stopped. ResumeDue walks the entries for a frame or a fixed step and asks Ready about
 * each, while a completed child resumes its parent directly. Compact shifts the entries, so it
 * must not run in the middle of ResumeDue.
 */
#pragma once
// Internal to engine/core: the scheduler behind Engine's routine calls.
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"

// The scheduler behind Engine's routine calls. Entries are kept by pointer so that a routine
// may start others while it runs.
struct RoutineScheduler {
  struct Entry {
    std::uint64_t id;
    Routine::HandleType handle;
    Behaviour* host;
    // Tells whether the host still exists without touching the raw pointer above, which may
    // dangle.
    std::weak_ptr<LifeToken> hostLife;
    std::uint64_t parent = 0;
    bool running = false;
    bool finished = false;
  };

  std::vector<std::unique_ptr<Entry>> entries;
  std::vector<std::unique_ptr<Entry>> spare;
  // Innermost routine last: one started or awaited by another runs on top of it.
  std::vector<Entry*> runningStack;
  std::uint64_t nextId = 1;

  Entry* Find(std::uint64_t id) {
    for (auto& e : entries)
      if (e->id == id) return e.get();
    return nullptr;
  }

  static bool HostAlive(const Entry& e) {
    auto life = e.hostLife.lock();
    return life && life->alive;
  }

  Entry& Add(Behaviour& host, Routine::HandleType handle, std::uint64_t parent) {
    std::unique_ptr<Entry> entry;
    if (spare.empty()) {
      entry = std::make_unique<Entry>();
    } else {
      entry = std::move(spare.back());
      spare.pop_back();
    }
    *entry = Entry{nextId++, handle, &host, host.Life(), parent};
    entries.push_back(std::move(entry));
    return *entries.back();
  }

  void Run(Entry& e) {
    if (e.finished || !e.handle) return;
    e.running = true;
    runningStack.push_back(&e);
    e.handle.resume();
    runningStack.pop_back();
    e.running = false;
    if (e.finished) {  // stopped while it ran
      Release(e);
      return;
    }
    if (e.handle.done()) Complete(e);
  }

  void Release(Entry& e) {
    if (e.handle) {
      e.handle.destroy();
      e.handle = nullptr;
    }
    e.finished = true;
  }

  // The parent resumes only if it still waits for this very child. When it ends in turn, its own
  // parent follows within the same call.
  void Complete(Entry& e) {
    Release(e);
    if (!e.parent) return;
    Entry* parent = Find(e.parent);
    if (parent && !parent->finished && parent->handle &&
        parent->handle.promise().wait.kind == WaitKind::Child &&
        parent->handle.promise().wait.child == e.id) {
      parent->handle.promise().wait = {};
      Run(*parent);
    }
  }

  // Marks the entry finished before recursing, so children stop with it and the early return ends
  // repeated visits.
  void Stop(Entry& e) {
    if (e.finished) return;
    e.finished = true;
    if (!e.running) Release(e);  // a running routine is released when it next suspends
    for (auto& other : entries)
      if (other->parent == e.id) Stop(*other);
  }

  // Counts game time down as a side effect, so ask once per entry and frame. With frames of 0.02,
  // Seconds(0.05) leaves 0.03, 0.01, then -0.01 and is ready on the third.
  bool Ready(Entry& e, bool fixedPass) {
    RoutineWait& w = e.handle.promise().wait;
    if (fixedPass) return w.kind == WaitKind::FixedStep && Time::fixedStepCount() > w.sinceFixedStep;
    if (w.kind == WaitKind::FixedStep || w.kind == WaitKind::Child) return false;
    if (Time::frameCount() <= w.sinceFrame) return false;
    switch (w.kind) {
      case WaitKind::None:
      case WaitKind::Frame:
        return true;
      case WaitKind::GameSeconds:
        w.seconds -= Time::deltaTime();
        // The tolerance absorbs rounding from the repeated subtraction, which could otherwise cost
        // an extra frame.
        return w.seconds <= 1e-5f;
      case WaitKind::RealSeconds:
        return Time::realtimeSinceStartup() + 1e-9 >= w.realUntil;
      case WaitKind::Condition:
        return !w.condition || w.condition();
      default:
        return false;
    }
  }

  void ResumeDue(bool fixedPass) {
    // Routines added during this pass have already run to their first wait; the fixed count leaves
    // them for the next pass.
    std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = *entries[i];
      if (e.finished || e.running || !e.handle) continue;
      // Liveness comes first, because the host pointer may only be followed while its object
      // exists.
      if (!HostAlive(e) || !e.host->gameObject().activeInHierarchy()) {
        Stop(e);
        continue;
      }
      if (Ready(e, fixedPass)) Run(e);
    }
  }

  // Finished entries are kept for the next routines, in order of the live ones.
  void Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // An entry stopped while running stays, since Run still has to release its frame. From live
      // A, finished B and live C, C moves to slot 1 and the size becomes 2.
      if (entries[i]->finished && !entries[i]->running) {
        entries[i]->hostLife.reset();
        spare.push_back(std::move(entries[i]));
      } else {
        if (kept != i) entries[kept] = std::move(entries[i]);
        ++kept;
      }
    }
    entries.resize(kept);
  }

  ~RoutineScheduler() {
    for (auto& e : entries)
      if (e->handle) e->handle.destroy();
  }
};
