/*
 * Issues a token and passes messages on through posted callbacks. Until the callback of Start has
 * run, a rotated token is stored without being reported and messages are dropped.
 */
#include "engine/services/LocalPushService.hpp"

#include "engine/core/Log.hpp"
#include "engine/services/RandomId.hpp"
#include "engine/services/Services.hpp"

namespace {
SecretText NewToken() {
  return SecretText("local-push-" + RandomHex(16));
}
}  // namespace

LocalPushService::LocalPushService() : scope_(Services::SharedQueue()), token_(NewToken()) {}

void LocalPushService::CheckAndFixDependencies(std::function<void(bool available)> done) {
  scope_.Post([this, done = std::move(done)] { done(available_); });
}

void LocalPushService::Start() {
  scope_.Post([this] {
    // A repeated Start does not report the token again.
    if (started_) return;
    started_ = true;
    tokenReceived.Raise(token_);
  });
}

void LocalPushService::RotateToken() {
  scope_.Post([this] {
    token_ = NewToken();
    if (started_) tokenReceived.Raise(token_);
  });
}

void LocalPushService::Deliver(PushMessage message) {
  scope_.Post([this, message = std::move(message)] {
    if (!started_) {
      Log::Info("push: a message came before messaging started; dropped");
      return;
    }
    // Subscriptions are looked up when the callback runs, not when Deliver was called; an empty
    // topic skips the test.
    if (!message.topic.empty() && !topics_.count(message.topic)) return;
    messageReceived.Raise(message);
  });
}
