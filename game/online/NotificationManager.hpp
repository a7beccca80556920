#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class FirebaseCloudMessenger;

// Local notifications (capsules ready, crypto bank cycles) and pushes to other players.
class NotificationManager : public Behaviour {
 public:
  static inline Handle<NotificationManager> THIS;
  Handle<FirebaseCloudMessenger> firebaseCloudMessenger;

  // Schedules local notification id after timeNoti seconds; the flags and the icon pass to the
  // phone unchanged. Scheduling an id again replaces it.
  void Button_SendNotification_Alarm(int id, float timeNoti, const std::string& tittle, const std::string& message,
                                     bool sound, bool vibrate, bool light, const std::string& smallIcon);
  void CancerMessage(int id);
  // A fresh id for a local notification, 0 to 2147483646.
  static int NewMessageId();
  void Button_SendNotification_OtherPlayer(const std::string& idPlayer, const std::string& tittle,
                                           const std::string& body);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
