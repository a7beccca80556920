#pragma once
#include <memory>
#include <string>

#include "engine/services/backend/BackendTransport.hpp"

// Carries requests to a mechasquad-server over HTTP ("POST /request", the session as a bearer
// token) on a worker thread.
class HttpBackendTransport : public BackendTransport {
 public:
  // baseUrl like "http://127.0.0.1:8470".
  explicit HttpBackendTransport(std::string baseUrl);
  ~HttpBackendTransport() override;

  void Send(const std::string& sessionToken, const std::string& requestJson, long maxResponseMillis,
            std::function<void(std::string replyJson)> done) override;
  // Cuts off the request in flight, drops those waiting and joins the worker.
  void Shutdown() override;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};
