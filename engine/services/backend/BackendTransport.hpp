#pragma once
#include <functional>
#include <string>

// Carries one backend request (JSON text) to the service and its reply (JSON text) back. The
// reply may come on any thread; the client brings it to the logic thread. A transport that
// cannot reach the service answers {"error":{"error":"unavailable",...}} or, past the longest
// response time, {"error":{"error":"timeout"}}.
class BackendTransport {
 public:
  virtual ~BackendTransport() = default;
  virtual void Send(const std::string& sessionToken, const std::string& requestJson, long maxResponseMillis,
                    std::function<void(std::string replyJson)> done) = 0;
  // Stops carrying: requests waiting or in flight are dropped, their `done` never runs, and once this
  // returns no `done` runs any more. The client calls it before it goes.
  virtual void Shutdown() {}
};
