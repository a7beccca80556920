#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/services/SecretText.hpp"

struct PushMessage {
  std::string from;
  std::string title;
  std::string body;
  std::string link;
  std::string topic;  // empty for a message to this device
  std::map<std::string, std::string> data;
};

// Push messaging. Events are raised on the logic thread, never inside the call that caused them.
class PushService {
 public:
  virtual ~PushService() = default;
  // Answers whether messaging can run here (after trying to fix what it needs).
  virtual void CheckAndFixDependencies(std::function<void(bool available)> done) = 0;
  // Begins delivery: the token is reported through tokenReceived, then messages as they come.
  virtual void Start() = 0;
  virtual void SubscribeTopic(const std::string& topic) = 0;
  virtual void UnsubscribeTopic(const std::string& topic) = 0;

  // At start and whenever the token changes.
  Event<const SecretText&> tokenReceived;
  Event<const PushMessage&> messageReceived;
};
