/*
 * Parks coroutines with a record of what they wait for, and implements Engine's calls to start,
 * stop and count them. Each timed or conditional awaiter fills a RoutineWait, and Suspend stores
 * it in the coroutine's promise, where the scheduler looks to decide when to resume. Awaiting a
 * Routine instead adds it to the scheduler as a child of the running entry and runs it at once;
 * the parent goes on when that child completes.
 */
#include "engine/core/Routine.hpp"

#include <exception>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"

// The exception stops here, so the coroutine still reaches its final suspend and counts as done; a
// parent awaiting it then resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error("routine failed: ", ex.what());
  } catch (...) {
    Log::Error("routine failed with an unknown error");
  }
}

void* Routine::promise_type::operator new(std::size_t size) { return block_pool::Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  block_pool::Free(frame, size);
}

namespace routine_detail {
// The two stamps let the scheduler insist on a later frame or fixed step, so a wait cannot end in
// the one it began in.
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
  // A fixed deadline, unlike Seconds, whose remaining time is counted down frame by frame.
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
  w.keep = std::move(keep);
  routine_detail::Suspend(h, std::move(w));
}

void Routine::await_suspend(HandleType parent) {
  Engine& engine = Engine::Current();
  RoutineScheduler& scheduler = *engine.routines_;
  // Run pushes an entry before resuming it, so the top of the stack is the routine doing this
  // co_await.
  RoutineScheduler::Entry* current = scheduler.runningStack.empty() ? nullptr : scheduler.runningStack.back();
  RoutineWait w;
  w.kind = WaitKind::Child;
  routine_detail::Suspend(parent, std::move(w));
  if (!current) {  // awaited outside the scheduler: just drop it
    Log::Error("a routine was awaited outside a running routine");
    return;
  }
  RoutineScheduler::Entry& child = scheduler.Add(*current->host, Release(), current->id);
  // The parent's wait must name the child before it runs: a child without waits completes inside
  // Run, and Complete checks this id before resuming the parent. That can end the co_await, so
  // nothing here touches this Routine afterwards.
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
  // Parent 0 marks a routine nobody awaits, as ids start at 1.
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
  // Finished entries stay listed until they are compacted, so the list's size would count too
  // many.
  for (auto& e : routines_->entries)
    if (!e->finished) ++n;
  return n;
}

void Engine::ResumeRoutines(bool fixedStep) {
  routines_->ResumeDue(fixedStep);
}
