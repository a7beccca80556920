#pragma once
#include <memory>
#include <string>

#include "engine/services/backend/BackendTransport.hpp"

namespace backend {
class Backend;
}

// The default transport: the backend's handlers in-process, over a SQLite file in the user data
// folder (or an in-memory store for tests). Replies are computed at once; the client still
// delivers them in a later frame.
class EmbeddedTransport : public BackendTransport {
 public:
  // storePath empty: an in-memory store.
  EmbeddedTransport(const std::string& storePath, const std::string& identitySecret);
  ~EmbeddedTransport() override;

  void Send(const std::string& sessionToken, const std::string& requestJson, long maxResponseMillis,
            std::function<void(std::string replyJson)> done) override;
  backend::Backend& backend() { return *backend_; }

 private:
  std::unique_ptr<backend::Backend> backend_;
};
