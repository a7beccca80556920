#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/services/ServiceScope.hpp"
#include "engine/services/WebClient.hpp"

// The web on this machine, with no network: the probe page answers 200, the local sign-in
// pictures ("local://picture/...") answer with the bundled picture, and any other address goes
// to the responder (the embedded backend, once wired), else 404.
class LocalWebClient : public WebClient {
 public:
  using Responder = std::function<std::optional<WebResponse>(const std::string& url)>;

  LocalWebClient();
  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  // Every request fails as with no network (the probe too).
  void SetOffline(bool offline) { offline_ = offline; }
  bool offline() const { return offline_; }

  // The answers for "local://" addresses, which any client can give without a network.
  static std::optional<WebResponse> AnswerLocal(const std::string& url);

 protected:
  void Fetch(const std::string& url, std::size_t maxBytes, ResponseCallback done) override;

 private:
  WebResponse Answer(const std::string& url) const;

  ServiceScope scope_;
  Responder responder_;
  bool offline_ = false;
};
