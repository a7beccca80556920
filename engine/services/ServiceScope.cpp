/*
 * Wraps each task with a weak reference to the scope's alive_ token, so a task whose turn comes
 * after the scope is destroyed does nothing.
 */
#include "engine/services/ServiceScope.hpp"

ServiceScope::ServiceScope(std::shared_ptr<ServiceQueue> queue) : queue_(std::move(queue)) {}

ServiceQueue::Task ServiceScope::Guard(ServiceQueue::Task task) const {
  return [alive = std::weak_ptr<int>(alive_), task = std::move(task)] {
    if (alive.lock()) task();
  };
}

void ServiceScope::Post(ServiceQueue::Task task) const {
  queue_->Post(Guard(std::move(task)));
}

void ServiceScope::PostAfter(double seconds, ServiceQueue::Task task) const {
  queue_->PostAfter(seconds, Guard(std::move(task)));
}
