#pragma once
#include <string>

// A local notification: shown by the phone after delaySeconds, even when the game is closed.
// The flags and the icon are the platform's; they pass through unchanged.
struct LocalNotification {
  int id = 0;
  float delaySeconds = 0;
  std::string title;
  std::string text;
  bool sound = true;
  bool vibrate = true;
  bool light = true;
  std::string smallIcon;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Scheduling an id again replaces the earlier one.
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int id) = 0;
};
