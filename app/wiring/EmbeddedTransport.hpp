#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/backend/BackendTransport.hpp"

namespace backend {
class Backend;
}

// The default transport: the backend's handlers in-process, over a SQLite file in the user data
// folder (or an in-memory store for tests), with the tutorial's opponent seeded. Replies are
// computed at once; the client still delivers them in a later frame. A store file that cannot be
// opened is never replaced by a throw-away one: the transport stays closed, tells why, and answers
// every request "unavailable" until it is opened again or started afresh.
class EmbeddedTransport : public BackendTransport {
 public:
  // storePath empty: an in-memory store. identityKeys: the public keys identity tokens are
  // verified with (PEM).
  EmbeddedTransport(const std::string& storePath, std::vector<std::string> identityKeys);
  ~EmbeddedTransport() override;

  void Send(const std::string& sessionToken, const std::string& requestJson, long maxResponseMillis,
            std::function<void(std::string replyJson)> done) override;
  // Only while the store is open.
  backend::Backend& backend() { return *backend_; }

  std::string SavedGameProblem() const override { return problem_; }
  bool ReopenSavedGame() override;
  // Moves the store file and its side files to "<name>.<date and time>" before opening a new one.
  bool StartNewSavedGame(std::string& keptAs, std::string& why) override;

 private:
  bool Open();

  std::string storePath_;
  std::vector<std::string> identityKeys_;
  std::string problem_;
  std::unique_ptr<backend::Backend> backend_;
};
