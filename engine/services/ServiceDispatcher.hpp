#pragma once
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/services/ServiceQueue.hpp"

// Runs the service completions on the logic thread: what was posted during a frame is admitted
// at its end and runs in the LateFrame of a later frame (after LateUpdate, before the destroys).
class ServiceDispatcher : public EngineSystem {
 public:
  explicit ServiceDispatcher(std::shared_ptr<ServiceQueue> queue) : queue_(std::move(queue)) {}
  void LateFrame() override;
  void EndOfFrame() override;

 private:
  std::shared_ptr<ServiceQueue> queue_;
};
