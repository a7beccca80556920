#pragma once
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/backend/BackendTransport.hpp"

// For tests: records every request in order and answers from a script. A scripted reply is
// keyed by the event's short code (or the request's "@type"); unscripted requests get
// {"scriptData":{}}.
class RecordingTransport : public BackendTransport {
 public:
  struct Sent {
    std::string key;  // short code, or the request type
    std::string requestJson;
    bool hadSession = false;
  };

  void Send(const std::string& sessionToken, const std::string& requestJson, long maxResponseMillis,
            std::function<void(std::string replyJson)> done) override;

  // The next request with this key gets reply (queued replies are used once each, in order).
  void Script(const std::string& key, std::string replyJson);
  // Every request with this key gets reply, once its queue is empty.
  void Always(const std::string& key, std::string replyJson);

  std::vector<Sent> sent() const;
  std::vector<std::string> keys() const;
  void Clear();
  // The attribute of the n-th request with this key, as JSON text ("" when absent).
  std::string Attribute(const std::string& key, const std::string& attribute, int nth = 0) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Sent> sent_;
  std::map<std::string, std::deque<std::string>> queued_;
  std::map<std::string, std::string> always_;
};
