/*
 * Answers web requests inside the process. Fetch takes a response from Answer, turns error
 * statuses and oversized bodies into error texts, and posts the result through the scope, so the
 * callback runs from the queue and not inside the call. Answer asks its sources in a fixed order
 * and the first that replies wins: offline flag, probe, local addresses, responder, then 404.
 */
#include "engine/services/LocalWebClient.hpp"

#include "engine/core/Paths.hpp"
#include "engine/services/PrivateFile.hpp"
#include "engine/services/Services.hpp"

namespace {
constexpr std::string_view kPicturePrefix = "local://picture/";
constexpr const char* kPictureAsset = "services/local_picture.png";
}  // namespace

LocalWebClient::LocalWebClient() : scope_(Services::SharedQueue()) {}

std::optional<WebResponse> LocalWebClient::AnswerLocal(const std::string& url) {
  if (!url.starts_with("local://")) return std::nullopt;
  WebResponse response;
  if (url.starts_with(kPicturePrefix)) {
    if (auto bytes = PrivateFile::Read(Paths::AssetsDir() / kPictureAsset)) {
      response.status = 200;
      response.body = std::move(*bytes);
      return response;
    }
  }
  response.status = 404;
  response.error = "HTTP 404";
  return response;
}

WebResponse LocalWebClient::Answer(const std::string& url) const {
  WebResponse response;
  if (offline_) {
    response.error = "no network";
    return response;
  }
  // The empty check keeps an empty address from matching an empty ProbeUrl().
  if (!url.empty() && url == ProbeUrl()) {
    response.status = 200;
    response.body = "ok";
    return response;
  }
  if (auto local = AnswerLocal(url)) return *local;
  if (responder_)
    if (auto answered = responder_(url)) return *answered;
  response.status = 404;
  response.error = "HTTP 404";
  return response;
}

void LocalWebClient::Fetch(const std::string& url, std::size_t maxBytes, ResponseCallback done) {
  WebResponse response = Answer(url);
  // A responder may give a status without an error text: 503 becomes "HTTP 503".
  if (response.error.empty() && response.status >= 400)
    response.error = "HTTP " + std::to_string(response.status);
  // A body of exactly maxBytes still passes. The status is left alone, so a 200 that was too large
  // shows it only in error.
  if (response.body.size() > maxBytes) {
    response.body.clear();
    response.error = "response too large";
  }
  scope_.Post([response = std::move(response), done = std::move(done)] { done(response); });
}
