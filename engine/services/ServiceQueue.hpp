#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// The completions of service work, run on the logic thread by the ServiceDispatcher. Whatever is
// posted during a frame runs in a later frame, never inside the call that started the work, so a
// caller's own code after the call always runs first.
class ServiceQueue {
 public:
  using Task = std::function<void()>;

  // Safe from any thread (HTTP workers post their replies here).
  void Post(Task task);
  // Logic thread only: runs once `seconds` of real time have passed, and never before the next frame.
  void PostAfter(double seconds, Task task);

  // The dispatcher's two steps: at the end of a frame what was posted is admitted; in a later
  // frame the admitted tasks that are due run, in the order they were posted.
  void Admit();
  void RunDue(double now);

  void Clear();
  std::size_t PendingCount() const;

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    Task task;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> incoming_;
  std::vector<Entry> admitted_;  // logic thread only
  std::uint64_t nextOrder_ = 0;
};
