/*
 * Keeps a list of notifications with at most one entry per id, and posts a timer for each. Timers
 * are not stopped on Cancel or replacement: the callback looks for its own serial and does nothing
 * when that entry has gone. Delivered entries stay in the list, marked, until they are replaced or
 * cancelled.
 */
#include "engine/services/LocalNotifications.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/services/Services.hpp"

LocalNotifications::LocalNotifications() : scope_(Services::SharedQueue()) {}

void LocalNotifications::Schedule(const LocalNotification& notification) {
  std::erase_if(entries_, [&](const Entry& e) { return e.notification.id == notification.id; });
  // A negative delay counts as zero, so the entry is due at once.
  const double delay = notification.delaySeconds > 0 ? notification.delaySeconds : 0;
  const std::uint64_t serial = nextSerial_++;
  entries_.push_back({notification, Time::unscaledTime() + delay, false, serial});
  Log::Info("notification ", notification.id, " \"", notification.title, "\" in ", delay,
            " s: ", notification.text);
  // The serial tells this schedule from a later one under the same id.
  scope_.PostAfter(delay, [this, serial] {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.serial == serial; });
    if (it == entries_.end()) return;  // cancelled or replaced
    it->delivered = true;
    Log::Info("notification ", it->notification.id, " shown: \"", it->notification.title, "\"");
  });
}

void LocalNotifications::Cancel(int id) {
  const auto removed = std::erase_if(entries_, [&](const Entry& e) { return e.notification.id == id; });
  if (removed > 0) Log::Info("notification ", id, " cancelled");
}

// The pointer leads into the vector, so it must not be kept across a Schedule or Cancel.
const LocalNotifications::Entry* LocalNotifications::Find(int id) const {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.notification.id == id; });
  return it == entries_.end() ? nullptr : &*it;
}
