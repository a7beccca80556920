#pragma once
#include <cstdint>
#include <vector>

#include "engine/services/NotificationService.hpp"
#include "engine/services/ServiceScope.hpp"

// Notifications on the desktop: each is logged and kept in a list; when its time has come on the
// real-time clock it is marked delivered (and logged). A cancelled one leaves the list.
class LocalNotifications : public NotificationService {
 public:
  struct Entry {
    LocalNotification notification;
    double dueTime = 0;  // on the real-time clock
    bool delivered = false;
    std::uint64_t serial = 0;
  };

  LocalNotifications();
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;

  const std::vector<Entry>& scheduled() const { return entries_; }
  const Entry* Find(int id) const;

 private:
  ServiceScope scope_;
  std::vector<Entry> entries_;
  std::uint64_t nextSerial_ = 1;
};
