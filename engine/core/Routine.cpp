#include "engine/core/Routine.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <new>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"

namespace {
// Freed frames by size class, linked through their first bytes. Routines run on the logic thread
// only; each thread keeps its own list all the same.
class FramePool {
 public:
  static constexpr std::size_t kGrain = 64, kClasses = 64;  // up to 4 KiB

  ~FramePool() {
    for (Block*& head : free_)
      while (Block* block = head) {
        head = block->next;
        ::operator delete(block);
      }
  }
  void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (Block* block = free_[c]) {
      free_[c] = block->next;
      return block;
    }
    return ::operator new(c * kGrain);
  }
  void Give(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
      ::operator delete(frame);
      return;
    }
    auto* block = static_cast<Block*>(frame);
    block->next = free_[c];
    free_[c] = block;
  }

 private:
  struct Block {
    Block* next;
  };
  static std::size_t ClassOf(std::size_t size) { return (std::max(size, sizeof(Block)) + kGrain - 1) / kGrain; }
  std::array<Block*, kClasses> free_{};
};

FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

// The address sanitizer is to see every use of a finished routine's frame.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuseFrames = false;
#else
constexpr bool kReuseFrames = true;
#endif
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  return kReuseFrames ? Pool().Take(size) : ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (kReuseFrames)
    Pool().Give(frame, size);
  else
    ::operator delete(frame);
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error("routine failed: ", ex.what());
  } catch (...) {
    Log::Error("routine failed with an unknown error");
  }
}

namespace routine_detail {
void Suspend(Routine::HandleType h, RoutineWait wait) {
  wait.sinceFrame = Time::frameCount();
  wait.sinceFixedStep = Time::fixedStepCount();
  h.promise().wait = std::move(wait);
}
}  // namespace routine_detail

void Seconds::await_suspend(Routine::HandleType h) const {
  RoutineWait w;
  w.kind = WaitKind::GameSeconds;
  w.seconds = seconds;
  routine_detail::Suspend(h, std::move(w));
}

void RealSeconds::await_suspend(Routine::HandleType h) const {
  RoutineWait w;
  w.kind = WaitKind::RealSeconds;
  w.realUntil = Time::realtimeSinceStartup() + seconds;
  routine_detail::Suspend(h, std::move(w));
}

void NextFrame::await_suspend(Routine::HandleType h) const {
  RoutineWait w;
  w.kind = WaitKind::Frame;
  routine_detail::Suspend(h, std::move(w));
}

void NextFixedStep::await_suspend(Routine::HandleType h) const {
  RoutineWait w;
  w.kind = WaitKind::FixedStep;
  routine_detail::Suspend(h, std::move(w));
}

void Until::await_suspend(Routine::HandleType h) const {
  RoutineWait w;
  w.kind = WaitKind::Condition;
  w.condition = std::move(condition);
  routine_detail::Suspend(h, std::move(w));
}

void Routine::await_suspend(HandleType parent) {
  Engine& engine = Engine::Current();
  RoutineScheduler& scheduler = *engine.routines_;
  RoutineScheduler::Entry* current = scheduler.runningStack.empty() ? nullptr : scheduler.runningStack.back();
  RoutineWait w;
  w.kind = WaitKind::Child;
  routine_detail::Suspend(parent, std::move(w));
  if (!current) {  // awaited outside the scheduler: just drop it
    Log::Error("a routine was awaited outside a running routine");
    return;
  }
  RoutineScheduler::Entry& child = scheduler.Add(*current->host, Release(), current->id);
  parent.promise().wait.child = child.id;
  scheduler.Run(child);
}

// Engine's routine calls.

RoutineHandle Engine::StartRoutine(Behaviour& host, Routine routine) {
  if (!routine.Valid()) return {};
  if (host.gameObject().destroyed() || !host.gameObject().activeInHierarchy()) {
    Log::Warning("routine not started: its host ", host.gameObject().name(), " is inactive");
    return {};
  }
  RoutineScheduler::Entry& entry = routines_->Add(host, routine.Release(), 0);
  RoutineHandle handle{entry.id};
  routines_->Run(entry);
  return handle;
}

void Engine::StopRoutine(RoutineHandle handle) {
  if (auto* e = routines_->Find(handle.id)) routines_->Stop(*e);
}

void Engine::StopRoutinesOf(const Behaviour& host) {
  for (std::size_t i = 0; i < routines_->entries.size(); ++i) {
    auto& e = *routines_->entries[i];
    if (e.host == &host && !e.finished) routines_->Stop(e);
  }
}

bool Engine::IsRunning(RoutineHandle handle) const {
  auto* e = routines_->Find(handle.id);
  return e && !e->finished;
}

std::size_t Engine::routineCount() const {
  std::size_t n = 0;
  for (auto& e : routines_->entries)
    if (!e->finished) ++n;
  return n;
}

void Engine::ResumeRoutines(bool fixedStep) {
  routines_->ResumeDue(fixedStep);
}
