/*
 * Holds tasks in two lists: posts go into incoming_ under the mutex, Admit moves them to
 * admitted_, and RunDue takes out and runs those whose time has come. The second list is changed
 * without the lock, so Admit, RunDue and Clear belong on one thread.
 */
#include "engine/services/ServiceQueue.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"

void ServiceQueue::Post(Task task) {
  std::lock_guard lock(mutex_);
  // Due time 0 means the first RunDue after the task is admitted.
  incoming_.push_back({0.0, nextOrder_++, std::move(task)});
}

void ServiceQueue::PostAfter(double seconds, Task task) {
  // A negative delay counts as zero.
  const double due = Time::unscaledTime() + (seconds > 0 ? seconds : 0);
  std::lock_guard lock(mutex_);
  incoming_.push_back({due, nextOrder_++, std::move(task)});
}

void ServiceQueue::Admit() {
  std::vector<Entry> arrived;
  {
    std::lock_guard lock(mutex_);
    arrived.swap(incoming_);
  }
  for (auto& entry : arrived) admitted_.push_back(std::move(entry));
}

void ServiceQueue::RunDue(double now) {
  // Take the due tasks out first: a task may post again (that waits for a later frame) or clear.
  std::vector<Entry> due;
  // Tasks not yet due stay in front, in order. At now = 5, due times 0, 7, 5 leave 7 and take out
  // 0 and 5.
  auto split = std::stable_partition(admitted_.begin(), admitted_.end(),
                                     [now](const Entry& e) { return e.due > now; });
  std::move(split, admitted_.end(), std::back_inserter(due));
  admitted_.erase(split, admitted_.end());
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    // The order number settles equal due times, so plain posts run as they were posted.
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& entry : due) entry.task();
}

void ServiceQueue::Clear() {
  std::vector<Entry> dropped;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so the tasks are destroyed after the lock is released: a captured object whose
    // destructor posts again would otherwise deadlock.
    dropped.swap(incoming_);
  }
  dropped.clear();
  admitted_.clear();
}

std::size_t ServiceQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return incoming_.size() + admitted_.size();
}
