/*
 * Posts queued requests to the server one at a time from a single worker thread and hands each
 * reply, or an error in JSON form, to the request's callback. Send only queues a job; Run takes
 * the jobs out through Next in the order they came. The queue, the flags and the client pointer
 * are shared under one mutex, and one condition variable tells the worker of new work and Shutdown
 * of the worker's end.
 */
#include "engine/services/backend/HttpBackendTransport.hpp"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.hpp"

namespace {
constexpr long kDefaultTimeoutMillis = 15000;
// How often a shutdown cuts the connection again while the worker has not yet left its request.
constexpr auto kStopRetry = std::chrono::milliseconds(5);

// Both texts go in unescaped, so neither may hold a quote or a backslash.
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
  bool finished = false;
  httplib::Client* client = nullptr;  // the worker's own, while it runs
  std::thread thread;

  void Run() {
    httplib::Client connection(baseUrl);
    {
      std::lock_guard lock(mutex);
      // Set under the lock so that Shutdown can stop a request from its own thread; it is cleared
      // again below, before the connection is destroyed.
      client = &connection;
    }
    while (auto job = Next()) {
      const long timeout = job->timeoutMillis > 0 ? job->timeoutMillis : kDefaultTimeoutMillis;
      // Takes seconds and microseconds: 2500 ms becomes 2 and 500000.
      connection.set_read_timeout(timeout / 1000, (timeout % 1000) * 1000);
      httplib::Headers headers;
      if (!job->token.empty()) headers.emplace("Authorization", "Bearer " + job->token);
      auto result = connection.Post("/request", headers, job->body, "application/json");
      std::string reply;
      if (!result) {
        const bool timedOut = result.error() == httplib::Error::Read;
        reply = timedOut ? ErrorReply("timeout", "no answer in time")
                         : ErrorReply("unavailable", httplib::to_string(result.error()));
      } else if (result->status != 200) {
        reply = ErrorReply("unavailable", "status " + std::to_string(result->status));
      } else {
        reply = std::move(result->body);
      }
      {
        // A reply that comes after shutdown has nobody left to take it.
        std::lock_guard lock(mutex);
        if (stopping) break;
      }
      // Runs without the lock, so the callback may call Send. It must not call Shutdown, which
      // waits for this thread to finish.
      job->done(std::move(reply));
    }
    std::lock_guard lock(mutex);
    client = nullptr;
    finished = true;
    wake.notify_all();
  }

  std::optional<Job> Next() {
    std::unique_lock lock(mutex);
    wake.wait(lock, [this] { return stopping || !jobs.empty(); });
    // Tested before the queue is looked at, so no job is begun once a shutdown has started.
    if (stopping) return std::nullopt;
    Job job = std::move(jobs.front());
    jobs.pop_front();
    return job;
  }
};

HttpBackendTransport::HttpBackendTransport(std::string baseUrl) : worker_(std::make_unique<Worker>()) {
  worker_->baseUrl = std::move(baseUrl);
  worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

HttpBackendTransport::~HttpBackendTransport() {
  Shutdown();
}

void HttpBackendTransport::Shutdown() {
  // A second call, such as the destructor's after an explicit Shutdown, finds the thread joined
  // and does nothing.
  if (!worker_->thread.joinable()) return;
  // Outlives the lock below, so whatever the dropped callbacks own is released outside the mutex.
  std::deque<Worker::Job> dropped;
  {
    std::unique_lock lock(worker_->mutex);
    worker_->stopping = true;
    dropped.swap(worker_->jobs);
    worker_->wake.notify_all();
    // The request in flight is cut off, again until the worker has left it: it may only now be connecting.
    while (!worker_->finished) {
      if (worker_->client) worker_->client->stop();
      worker_->wake.wait_for(lock, kStopRetry);
    }
  }
  worker_->thread.join();
}

void HttpBackendTransport::Send(const std::string& sessionToken, const std::string& requestJson,
                                long maxResponseMillis, std::function<void(std::string)> done) {
  {
    std::lock_guard lock(worker_->mutex);
    if (worker_->stopping) return;
    worker_->jobs.push_back({sessionToken, requestJson, maxResponseMillis, std::move(done)});
  }
  worker_->wake.notify_one();
}
