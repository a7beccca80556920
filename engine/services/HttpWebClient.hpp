#pragma once
#include <memory>

#include "engine/services/ServiceQueue.hpp"
#include "engine/services/WebClient.hpp"

// Web requests over the network (http and https, redirects followed, server certificates
// verified) on worker threads; each answer is posted to the service queue. "local://"
// addresses are answered as the local client does.
class HttpWebClient : public WebClient {
 public:
  explicit HttpWebClient(std::shared_ptr<ServiceQueue> queue, int workers = 2);
  ~HttpWebClient() override;

  // Blocks until every request started so far has posted its answer (tests, shutdown).
  void WaitIdle();

 protected:
  void Fetch(const std::string& url, std::size_t maxBytes, ResponseCallback done) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
