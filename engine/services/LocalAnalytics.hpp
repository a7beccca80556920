/*
 * Holds the recorded events, the latest value of each user property and the current user id in
 * memory, next to the appended file. The two flags are independent: one stops recording, the other
 * is only the answer of the dependency check.
 */
#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "engine/services/AnalyticsService.hpp"
#include "engine/services/ServiceScope.hpp"

// Analytics on this machine: each record is a JSON line appended to a file (analytics.jsonl in
// the user data folder) and kept in memory for tests.
class LocalAnalytics : public AnalyticsService {
 public:
  struct LoggedEvent {
    std::string name;
    std::optional<AnalyticsParameter> parameter;
  };

  explicit LocalAnalytics(std::filesystem::path path = DefaultPath());
  static std::filesystem::path DefaultPath();

  void CheckAndFixDependencies(std::function<void(bool available)> done) override;
  // Switching off stops later records; what was already kept or written stays.
  void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& id) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const AnalyticsParameter& parameter) override;

  // Read when the posted check runs, so a change made before then still counts.
  void SetAvailable(bool available) { available_ = available; }
  const std::vector<LoggedEvent>& events() const { return events_; }
  const std::map<std::string, std::string>& userProperties() const { return userProperties_; }
  const std::string& userId() const { return userId_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void Record(const LoggedEvent& event);
  void Append(const nlohmann::json& line);

  ServiceScope scope_;
  std::filesystem::path path_;
  bool collectionEnabled_ = true;
  bool available_ = true;
  std::vector<LoggedEvent> events_;
  // One value per name; a value it replaces remains as an earlier line in the file.
  std::map<std::string, std::string> userProperties_;
  std::string userId_;
};
