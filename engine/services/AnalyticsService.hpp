#pragma once
#include <functional>
#include <string>

// One parameter of an analytics event: a name and a value, both texts.
struct AnalyticsParameter {
  std::string name;
  std::string value;
};

// Named events with at most one parameter, user properties and a user id.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Answers, in a later frame, whether analytics can run here (after trying to fix what it needs).
  virtual void CheckAndFixDependencies(std::function<void(bool available)> done) = 0;
  // While collection is off nothing is recorded.
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsParameter& parameter) = 0;
};
