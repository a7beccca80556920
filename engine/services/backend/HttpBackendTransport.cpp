#include "engine/services/backend/HttpBackendTransport.hpp"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.hpp"

namespace {
constexpr long kDefaultTimeoutMillis = 15000;

std::string ErrorReply(const char* code, const std::string& message) {
  return std::string(R"({"error":{"error":")") + code + R"(","message":")" + message + "\"}}";
}
}  // namespace

struct HttpBackendTransport::Worker {
  struct Job {
    std::string token, body;
    long timeoutMillis;
    std::function<void(std::string)> done;
  };
  std::string baseUrl;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stopping = false;
  std::thread thread;

  void Run() {
    httplib::Client client(baseUrl);
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping && jobs.empty()) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      const long timeout = job.timeoutMillis > 0 ? job.timeoutMillis : kDefaultTimeoutMillis;
      client.set_read_timeout(timeout / 1000, (timeout % 1000) * 1000);
      httplib::Headers headers;
      if (!job.token.empty()) headers.emplace("Authorization", "Bearer " + job.token);
      auto result = client.Post("/request", headers, job.body, "application/json");
      if (!result) {
        const bool timedOut = result.error() == httplib::Error::Read;
        job.done(timedOut ? ErrorReply("timeout", "no answer in time")
                          : ErrorReply("unavailable", httplib::to_string(result.error())));
      } else if (result->status != 200) {
        job.done(ErrorReply("unavailable", "status " + std::to_string(result->status)));
      } else {
        job.done(result->body);
      }
    }
  }
};

HttpBackendTransport::HttpBackendTransport(std::string baseUrl) : worker_(std::make_unique<Worker>()) {
  worker_->baseUrl = std::move(baseUrl);
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

HttpBackendTransport::~HttpBackendTransport() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->wake.notify_all();
  worker_->thread.join();
}

void HttpBackendTransport::Send(const std::string& sessionToken, const std::string& requestJson,
                                long maxResponseMillis, std::function<void(std::string)> done) {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->jobs.push_back({sessionToken, requestJson, maxResponseMillis, std::move(done)});
  }
  worker_->wake.notify_one();
}
