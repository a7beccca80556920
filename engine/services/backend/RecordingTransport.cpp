/*
 * Answers each request at once on the calling thread: Send notes the request, picks a reply by its
 * key and runs the callback before it returns. One mutex guards the record and both reply tables.
 */
#include "engine/services/backend/RecordingTransport.hpp"

#include <nlohmann/json.hpp>

// Documents keep the member order their writer gave.
using Json = nlohmann::ordered_json;

void RecordingTransport::Send(const std::string& sessionToken, const std::string& requestJson, long,
                              std::function<void(std::string)> done) {
  // Parsing without exceptions: malformed text is no object, so it is recorded under an empty key.
  Json request = Json::parse(requestJson, nullptr, false);
  std::string key;
  if (request.is_object()) key = request.value("eventKey", request.value("@type", ""));
  std::string reply = R"({"scriptData":{}})";
  {
    std::lock_guard lock(mutex_);
    sent_.push_back({key, requestJson, !sessionToken.empty()});
    // A queued reply goes before the standing one and is used up.
    if (auto it = queued_.find(key); it != queued_.end() && !it->second.empty()) {
      reply = std::move(it->second.front());
      it->second.pop_front();
    } else if (auto always = always_.find(key); always != always_.end()) {
      reply = always->second;
    }
  }
  // Called after the lock is released, so the callback may send again or read the record.
  done(std::move(reply));
}

void RecordingTransport::Script(const std::string& key, std::string replyJson) {
  std::lock_guard lock(mutex_);
  queued_[key].push_back(std::move(replyJson));
}

void RecordingTransport::Always(const std::string& key, std::string replyJson) {
  std::lock_guard lock(mutex_);
  always_[key] = std::move(replyJson);
}

std::vector<RecordingTransport::Sent> RecordingTransport::sent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::vector<std::string> RecordingTransport::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const Sent& s : sent_) out.push_back(s.key);
  return out;
}

// Forgets the requests only; scripted replies stay in force.
void RecordingTransport::Clear() {
  std::lock_guard lock(mutex_);
  sent_.clear();
}

std::string RecordingTransport::Attribute(const std::string& key, const std::string& attribute,
                                          int nth) const {
  std::lock_guard lock(mutex_);
  for (const Sent& s : sent_) {
    if (s.key != key) continue;
    // Counts from 0: with nth 1 the first match is skipped and the second one used.
    if (nth-- > 0) continue;
    Json request = Json::parse(s.requestJson, nullptr, false);
    if (!request.is_object() || !request.contains(attribute)) return "";
    const Json& v = request[attribute];
    // A string comes back without its quotes; other values as JSON, so the number 5 gives "5".
    return v.is_string() ? v.get<std::string>() : v.dump();
  }
  return "";
}
