#pragma once
#include <string>

namespace testing_backend {

// How a test reaches the backend: in-process, or over HTTP to the server binary. Both carry the same JSON.
class BackendTransport {
 public:
  virtual ~BackendTransport() = default;
  // One request with the session token ("" for none); the JSON reply.
  virtual std::string Send(const std::string& token, const std::string& body) = 0;
};

}  // namespace testing_backend
