#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "backend/Settings.hpp"
#include "backend/store/Store.hpp"

namespace backend {

class ArrivalQueue;

// The backend service. One entry point: a request as JSON text in, the reply as JSON text out, the same
// whether the request came in-process or over HTTP. See backend/README.md for every request and reply.
// Thread-safe: requests of many clients run in parallel, those of one session one at a time in arrival order.
class Backend {
 public:
  Backend(std::unique_ptr<Store> store, Settings settings);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // sessionToken: the "authToken" of a sign-in reply, empty before sign-in.
  // Replies: an event gives {"scriptData":{...}}, an account or leaderboard request its own members;
  // a refused request {"error":{"error":"<CODE>","message":"..."}} and changes nothing.
  std::string Handle(std::string_view sessionToken, std::string_view requestJson);

  // Makes sure a player with this id exists and holds these documents ({"user":{...},"map":{...}}); documents
  // already stored are kept. For fixed accounts such as the tutorial's opponent. Throws std::runtime_error on
  // a malformed id or document.
  void SeedPlayer(const std::string& playerId, const std::string& displayName,
                  std::string_view documentsJson);

 private:
  void Log(LogLevel level, const std::string& text) const;

  std::unique_ptr<Store> store;
  Settings settings;
  std::unique_ptr<ArrivalQueue> arrivals;
};

}  // namespace backend
