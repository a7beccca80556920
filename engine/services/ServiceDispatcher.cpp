/*
 * Runs due tasks in LateFrame and admits new posts at EndOfFrame.
 */
#include "engine/services/ServiceDispatcher.hpp"

#include "engine/core/Time.hpp"

void ServiceDispatcher::LateFrame() {
  queue_->RunDue(Time::unscaledTime());
}

void ServiceDispatcher::EndOfFrame() {
  queue_->Admit();
}
