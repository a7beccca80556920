/*
 * Hands out numbered tickets per key and blocks each caller until its number is served. Enter
 * returns a Turn whose destructor calls Leave, which serves the next ticket, so the Turn must live
 * as long as the work it guards and the queue must outlive it.
 */
#include "backend/util/ArrivalQueue.hpp"

namespace backend {

ArrivalQueue::Turn::Turn(Turn&& other) noexcept : queue(other.queue), key(std::move(other.key)) {
  // The moved-from Turn must not leave too, or serving would advance twice for one ticket.
  other.queue = nullptr;
}

ArrivalQueue::Turn::~Turn() {
  if (queue) queue->Leave(key);
}

ArrivalQueue::Turn ArrivalQueue::Enter(const std::string& key) {
  std::unique_lock lock(mutex);
  std::unique_ptr<Line>& slot = lines[key];
  if (!slot) slot = std::make_unique<Line>();
  Line& line = *slot;
  const std::uint64_t ticket = line.nextTicket++;
  ++line.waiting;
  line.turnChanged.wait(lock, [&] { return line.serving == ticket; });
  return Turn(this, key);
}

int ArrivalQueue::Waiting(const std::string& key) {
  std::lock_guard lock(mutex);
  auto found = lines.find(key);
  return found == lines.end() ? 0 : found->second->waiting;
}

void ArrivalQueue::Leave(const std::string& key) {
  std::lock_guard lock(mutex);
  auto found = lines.find(key);
  Line& line = *found->second;
  ++line.serving;
  if (--line.waiting == 0) {
    // Nobody holds or awaits this key now, so its tickets can restart at 0.
    lines.erase(found);
    return;
  }
  // All waiters share one condition; waking just one could pick a ticket that is not next.
  line.turnChanged.notify_all();
}

}  // namespace backend
