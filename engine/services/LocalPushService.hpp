#pragma once
#include <set>

#include "engine/services/PushService.hpp"
#include "engine/services/ServiceScope.hpp"

// Push messaging on this machine: a token made for this run, and messages handed in by Deliver
// (the backend's server messages, once wired). A message for a topic reaches only a device
// subscribed to it; messages that come before Start are dropped.
class LocalPushService : public PushService {
 public:
  LocalPushService();

  void CheckAndFixDependencies(std::function<void(bool available)> done) override;
  void Start() override;
  void SubscribeTopic(const std::string& topic) override { topics_.insert(topic); }
  void UnsubscribeTopic(const std::string& topic) override { topics_.erase(topic); }

  // Safe from any thread; the message is raised on the logic thread in a later frame.
  void Deliver(PushMessage message);
  // A new token, reported as a change would be.
  void RotateToken();
  void SetAvailable(bool available) { available_ = available; }
  const SecretText& token() const { return token_; }
  bool IsSubscribed(const std::string& topic) const { return topics_.count(topic) > 0; }

 private:
  ServiceScope scope_;
  SecretText token_;
  std::set<std::string> topics_;
  bool started_ = false;
  bool available_ = true;
};
