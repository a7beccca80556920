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
// computed at once; the client still delivers them in a later frame.
class EmbeddedTransport : public BackendTransport {
 public:
  // storePath empty: an in-memory store. identityKeys: the public keys identity tokens are
  // verified with (PEM).
  EmbeddedTransport(const std::string& storePath, std::vector<std::string> identityKeys);
  ~EmbeddedTransport() override;

  void Send(const std::string& sessionToken, const std::string& requestJson, long maxResponseMillis,
            std::function<void(std::string replyJson)> done) override;
  backend::Backend& backend() { return *backend_; }

 private:
  std::unique_ptr<backend::Backend> backend_;
};
