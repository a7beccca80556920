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

  // A transport that keeps the saved game on this device: why it cannot be opened ("" when it is open,
  // or when the saved game lives elsewhere), another try, and a fresh start that first keeps the old
  // file aside (keptAs: where it went; why: what failed).
  virtual std::string SavedGameProblem() const { return {}; }
  virtual bool ReopenSavedGame() { return true; }
  virtual bool StartNewSavedGame(std::string& keptAs, std::string& why) {
    keptAs.clear();
    why = "the saved game is not kept on this device";
    return false;
  }
};
