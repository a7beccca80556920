#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/online/DependencyStatus.hpp"

struct PushMessage;
class SecretText;

namespace game {

// Push messaging: registers this device's messaging token with the backend and asks the
// backend to push a message to another player. Received messages are only logged.
class FirebaseCloudMessenger : public Behaviour {
 public:
  static inline Handle<FirebaseCloudMessenger> instance;
  DependencyStatus dependencyStatus = DependencyStatus::Unavailable;
  std::string topic = "TestTopic";

  static constexpr const char* kTopicSetting = "push.topic";
  static constexpr const char* kDeviceOS = "FCM";
  static constexpr const char* kSendMessenger = "FCM_SEND_MESSENGER";

  // Sets up push messaging; the login calls it once after the first-login check.
  void DangKy();
  // Asks the backend to push title and body to the player idPlayer; the reply is only logged.
  void ButtonSendMessenger(const std::string& idPlayer, const std::string& title, const std::string& body);

  virtual void OnMessageReceived(const PushMessage& message);
  // At set-up and whenever the token changes: the backend's push registration.
  virtual void OnTokenReceived(const SecretText& token);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnDependencies(bool available);

  Subscription messageSubscription_;
  Subscription tokenSubscription_;
};

}  // namespace game
