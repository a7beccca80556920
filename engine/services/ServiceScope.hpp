#pragma once
#include <memory>

#include "engine/services/ServiceQueue.hpp"

// Posts on behalf of one service object: its tasks still queued when it is destroyed (replaced in
// the registry, or a test's own instance going out of scope) are dropped instead of run.
class ServiceScope {
 public:
  explicit ServiceScope(std::shared_ptr<ServiceQueue> queue);
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;

  void Post(ServiceQueue::Task task) const;
  void PostAfter(double seconds, ServiceQueue::Task task) const;

 private:
  ServiceQueue::Task Guard(ServiceQueue::Task task) const;

  std::shared_ptr<ServiceQueue> queue_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
