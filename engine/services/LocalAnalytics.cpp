/*
 * Turns analytics calls into JSON objects, one per line, and keeps the same data in memory. Both
 * LogEvent overloads go through Record, while the setters call Append themselves; each of them
 * checks the collection switch first, so nothing is kept or written while it is off.
 */
#include "engine/services/LocalAnalytics.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/services/Services.hpp"

LocalAnalytics::LocalAnalytics(std::filesystem::path path)
    : scope_(Services::SharedQueue()), path_(std::move(path)) {}

std::filesystem::path LocalAnalytics::DefaultPath() {
  return Paths::UserDataDir() / "analytics.jsonl";
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(bool available)> done) {
  scope_.Post([this, done = std::move(done)] { done(available_); });
}

void LocalAnalytics::Append(const nlohmann::json& line) {
  // Append mode keeps the lines of earlier runs. A failed open also shows in the check after the
  // write, since the stream stays in its failed state.
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  // A name that is not UTF-8 is written with replacement characters rather than lost.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) Log::Error("analytics: cannot write ", path_.string());
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  if (!collectionEnabled_) return;
  userProperties_[name] = value;
  Append({{"userProperty", name}, {"value", value}});
}

void LocalAnalytics::SetUserId(const std::string& id) {
  if (!collectionEnabled_) return;
  userId_ = id;
  Append({{"userId", id}});
}

void LocalAnalytics::Record(const LoggedEvent& event) {
  if (!collectionEnabled_) return;
  events_.push_back(event);
  nlohmann::json line{{"event", event.name}};
  // An event without a parameter gets no "parameter" key, not a null one.
  if (event.parameter)
    line["parameter"] = {{"name", event.parameter->name}, {"value", event.parameter->value}};
  Append(line);
}

void LocalAnalytics::LogEvent(const std::string& name) {
  Record({name, std::nullopt});
}

void LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParameter& parameter) {
  Record({name, parameter});
}
