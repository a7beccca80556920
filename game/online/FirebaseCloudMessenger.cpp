/*
 * Sets up push messaging in two stages: DangKy asks for a dependency check, and its answer either
 * stops there or subscribes to messages and tokens, joins the topic and starts the service. Tokens
 * then go on to the backend and incoming messages to the log. Sending to another player is a
 * separate backend request that does not depend on this set-up.
 */
#include "game/online/FirebaseCloudMessenger.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/PushService.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"

namespace game {

void FirebaseCloudMessenger::Awake() {
  instance = this;
  // Read in Awake so that the topic is settled before DangKy can lead to subscribing to it.
  topic = Settings::GetString(kTopicSetting, topic);
}

void FirebaseCloudMessenger::OnDestroy() {
  // Both handlers capture this directly, so they have to be released before the object goes.
  messageSubscription_.Reset();
  tokenSubscription_.Reset();
  if (instance.Get() == this) instance.Reset();
}

void FirebaseCloudMessenger::DangKy() {
  // The check may answer after this object is destroyed; the Handle then turns the answer into a
  // no-op.
  Handle<FirebaseCloudMessenger> self(this);
  Services::Push().CheckAndFixDependencies([self](bool available) {
    if (FirebaseCloudMessenger* messenger = self.Get()) messenger->OnDependencies(available);
  });
}

void FirebaseCloudMessenger::OnDependencies(bool available) {
  dependencyStatus = available ? DependencyStatus::Available : DependencyStatus::Unavailable;
  if (!available) {
    Log::Error("push: could not resolve the messaging client's dependencies");
    // Without the client nothing is subscribed or started, so no token is registered. Calling
    // DangKy again repeats the check.
    return;
  }
  PushService& push = Services::Push();
  // A second set-up replaces the first subscriptions instead of doubling them.
  messageSubscription_ = push.messageReceived.Subscribe(*this, [this](const PushMessage& m) { OnMessageReceived(m); });
  // Both handlers are in place before Start, so a token or message delivered by starting is not
  // missed.
  tokenSubscription_ = push.tokenReceived.Subscribe(*this, [this](const SecretText& t) { OnTokenReceived(t); });
  push.SubscribeTopic(topic);
  push.Start();
  Log::Info("push: messaging started, topic ", topic);
}

void FirebaseCloudMessenger::OnTokenReceived(const SecretText& token) {
  // The token is a secret: it goes to the backend and nowhere else.
  Services::Backend().RegisterPush(kDeviceOS, token, [](const BackendReply& reply) {
    // A failed registration is only logged; the next attempt comes with the next token event.
    if (reply.HasErrors())
      Log::Warning("push: registration failed: ", reply.ErrorText());
    else
      Log::Info("push: device registered");
  });
}

void FirebaseCloudMessenger::OnMessageReceived(const PushMessage& message) {
  std::string data;
  // Each pair brings its own leading space: a=1 and b=2 give " a=1 b=2", and an empty map adds
  // nothing after the word data.
  for (const auto& [key, value] : message.data) data += Log::Concat(" ", key, "=", value);
  Log::Info("push: message from ", message.from, ": title \"", message.title, "\", body \"", message.body,
            "\", link \"", message.link, "\", data", data);
}

void FirebaseCloudMessenger::ButtonSendMessenger(const std::string& idPlayer, const std::string& title,
                                                 const std::string& body) {
  LogEventRequest(kSendMessenger)
      .SetEventAttribute("title", title)
      .SetEventAttribute("body", body)
      .SetEventAttribute("idPlayer", idPlayer)
      .Send([](const BackendReply& reply) {
        // An error-free reply tells about the backend request only; whether the other device
        // received the message is not seen here.
        if (reply.HasErrors())
          Log::Warning("push: FCM_SEND_MESSENGER failed: ", reply.ErrorText());
        else
          Log::Info("push: FCM_SEND_MESSENGER sent");
      });
}

}  // namespace game
