#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

// Routines are C++20 coroutines that wait on the frame loop:
//
//   Routine Blink() {
//     co_await Seconds(0.5f);        // game time: stands still at time scale 0
//     co_await RealSeconds(0.1f);    // real time
//     co_await NextFrame();
//     co_await NextFixedStep();      // resumes after the next physics step
//     co_await Until([this] { return ready; });
//     co_await OtherRoutine();       // runs it to its end first
//   }
//
// A routine is started by a Behaviour (its host) and runs at once up to its first wait. It never
// resumes once its host is deactivated or destroyed. Coroutine lambdas must not capture what dies
// before them: prefer member functions, whose host outlives every resume.

class Behaviour;

enum class WaitKind { None, GameSeconds, RealSeconds, Frame, FixedStep, Condition, Child };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  float seconds = 0;     // game seconds left
  double realUntil = 0;  // real time to resume at
  std::function<bool()> condition;
  std::shared_ptr<const void> keep;  // what the condition reads, held for as long as it waits
  std::uint64_t child = 0;
  std::int64_t sinceFrame = 0;
  std::int64_t sinceFixedStep = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    // Frames come from a pool: routines start and end every few frames for the whole game.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine to the scheduler.
  HandleType Release() { return std::exchange(handle_, nullptr); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine inside another runs it under the same host and waits for its end.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(HandleType parent);
  void await_resume() const noexcept {}

 private:
  HandleType handle_;
};

// A started routine, for stopping it. Zero means none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace routine_detail {
void Suspend(Routine::HandleType h, RoutineWait wait);
}

struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const;
  void await_resume() const noexcept {}
};

struct RealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const;
  void await_resume() const noexcept {}
};

struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const;
  void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once a frame. keep holds what the condition reads
// (a small condition of plain pointers needs no heap, a captured shared pointer does). Both move
// into the wait and are emptied on resume: g++ 12 may destroy a co_await temporary twice, which
// is harmless only for empty ones.
struct Until {
  mutable std::function<bool()> condition;
  mutable std::shared_ptr<const void> keep;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::HandleType h) const;
  void await_resume() const noexcept {
    condition = nullptr;
    keep = nullptr;
  }
};
