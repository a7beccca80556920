/*
 * Passes notification requests on to two channels: delayed ones for this phone go to the
 * notification service, pushes to another player go to the FirebaseCloudMessenger component. Awake
 * publishes the object in THIS and settles which messenger is used.
 */
#include "game/online/NotificationManager.hpp"

#include <random>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/NotificationService.hpp"
#include "engine/services/Services.hpp"
#include "game/online/FirebaseCloudMessenger.hpp"

namespace game {

namespace {
// One below the largest 32-bit int; the distribution in NewMessageId includes both of its ends.
constexpr int kMaxMessageId = 2147483646;
}  // namespace

void NotificationManager::Awake() {
  THIS = this;
  // A messenger assigned beforehand wins over the one on this object. If neither exists the handle
  // stays null, and a push is logged instead of sent.
  if (!firebaseCloudMessenger.Get()) firebaseCloudMessenger = GetComponent<FirebaseCloudMessenger>();
}

void NotificationManager::OnDestroy() {
  if (THIS.Get() == this) THIS.Reset();
}

void NotificationManager::Button_SendNotification_Alarm(int id, float timeNoti, const std::string& tittle,
                                                        const std::string& message, bool sound, bool vibrate,
                                                        bool light, const std::string& smallIcon) {
  LocalNotification notification;
  notification.id = id;
  notification.delaySeconds = timeNoti;
  notification.title = tittle;
  notification.text = message;
  notification.sound = sound;
  notification.vibrate = vibrate;
  notification.light = light;
  notification.smallIcon = smallIcon;
  Services::Notifications().Schedule(notification);
}

int NotificationManager::NewMessageId() {
  // Seeded once, on the first call, and reused after that. Ids are random and not compared with
  // earlier ones; a caller that wants to cancel a notification must keep its id.
  static std::mt19937 rng{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, kMaxMessageId)(rng);
}

void NotificationManager::CancerMessage(int id) {
  Services::Notifications().Cancel(id);
}

void NotificationManager::Button_SendNotification_OtherPlayer(const std::string& idPlayer, const std::string& tittle,
                                                              const std::string& body) {
  FirebaseCloudMessenger* messenger = firebaseCloudMessenger.Get();
  if (!messenger) {
    Log::Error("push to ", idPlayer, " not sent: no push component");
    return;
  }
  messenger->ButtonSendMessenger(idPlayer, tittle, body);
}

}  // namespace game
