/*
 * Fetches web addresses on worker threads and hands the answers back through a shared queue. Fetch
 * first tries a local answer, which skips the workers; otherwise it adds a job to a list that the
 * workers empty in order. A worker performs its job without holding the lock, then posts the
 * callback with the response. One mutex guards the job list, the busy count and the stopping flag.
 */
#include "engine/services/HttpWebClient.hpp"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Settings.hpp"
#include "engine/services/LocalWebClient.hpp"

namespace {
constexpr int kDefaultTimeoutSeconds = 10;

struct Job {
  std::string url;
  std::size_t maxBytes;
  int timeoutSeconds;
  WebClient::ResponseCallback done;
};

struct SplitUrl {
  std::string origin;  // scheme://host[:port]
  std::string target;  // path and query
};

// Only lower-case http and https with a non-empty host pass. A query right after the host gets a
// leading slash and the fragment is cut, as servers are not sent it: host?a=1#top gives the target
// /?a=1.
bool Split(const std::string& url, SplitUrl& out) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::string name = url.substr(0, scheme);
  if (name != "http" && name != "https") return false;
  const auto pathStart = url.find_first_of("/?#", scheme + 3);
  out.origin = url.substr(0, pathStart);
  if (out.origin.size() <= scheme + 3) return false;
  out.target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  if (out.target.front() != '/') out.target.insert(0, "/");
  if (auto hash = out.target.find('#'); hash != std::string::npos) out.target.erase(hash);
  return true;
}

WebResponse Perform(const Job& job) {
  const int timeoutSeconds = job.timeoutSeconds;
  WebResponse response;
  SplitUrl parts;
  if (!Split(job.url, parts)) {
    response.error = "unsupported address";
    return response;
  }
  httplib::Client client(parts.origin);
  if (!client.is_valid()) {
    response.error = "unsupported address";
    return response;
  }
  // These limits apply to the separate steps, not to the request as a whole, so a slow but steady
  // download can take longer.
  client.set_connection_timeout(timeoutSeconds);
  client.set_read_timeout(timeoutSeconds);
  client.set_write_timeout(timeoutSeconds);
  client.set_follow_location(true);
  bool tooLarge = false;
  auto result = client.Get(
      parts.target,
      [&](const httplib::Response& head) {
        response.status = head.status;
        if (head.has_header("Content-Length")) {
          const auto length = std::strtoull(head.get_header_value("Content-Length").c_str(), nullptr, 10);
          // A declared length over the limit stops the transfer before any of the body is read.
          if (length > job.maxBytes) tooLarge = true;
        }
        return !tooLarge;
      },
      [&](const char* data, std::size_t length) {
        // The length header may be absent or wrong, so received bytes are counted as well: with a
        // limit of 1000 and 900 held, a piece of 200 ends the transfer.
        if (response.body.size() + length > job.maxBytes) {
          tooLarge = true;
          return false;
        }
        response.body.append(data, length);
        return true;
      });
  // Tested before the result, because stopping the transfer ourselves also makes the result a
  // failure and would hide the real reason.
  if (tooLarge) {
    response.body.clear();
    response.error = "response too large";
  } else if (!result) {
    response.body.clear();
    response.error = httplib::to_string(result.error());
  } else {
    response.status = result->status;
    // An HTTP error keeps its body, unlike the failures above, so the caller can still read what
    // the server said.
    if (response.status >= 400) response.error = "HTTP " + std::to_string(response.status);
  }
  return response;
}
}  // namespace

struct HttpWebClient::Impl {
  std::shared_ptr<ServiceQueue> queue;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Job> jobs;
  int busy = 0;
  bool stopping = false;
  std::vector<std::thread> workers;

  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping with nothing left
        job = std::move(jobs.front());
        jobs.pop_front();
        // Counted under the same lock that removes the job, so WaitIdle cannot see an empty list
        // and no busy worker in between.
        ++busy;
      }
      WebResponse response = Perform(job);
      // Posted before the busy count drops: when WaitIdle returns, the callbacks of finished jobs
      // are already in the queue, though not necessarily run.
      queue->Post([response = std::move(response), done = std::move(job.done)] { done(response); });
      {
        std::lock_guard lock(mutex);
        --busy;
      }
      idle.notify_all();
    }
  }
};

HttpWebClient::HttpWebClient(std::shared_ptr<ServiceQueue> queue, int workers)
    : impl_(std::make_unique<Impl>()) {
  // Set before the first thread starts, since workers read it without the lock.
  impl_->queue = std::move(queue);
  for (int i = 0; i < (workers > 0 ? workers : 1); ++i)
    impl_->workers.emplace_back([this] { impl_->Work(); });
}

HttpWebClient::~HttpWebClient() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
    impl_->jobs.clear();  // not started: their callbacks would land in a queue nobody wants
  }
  impl_->wake.notify_all();
  // Requests under way are finished, not cut short, so this can block for as long as they take.
  // The threads use impl_, which must outlive them.
  for (auto& worker : impl_->workers) worker.join();
}

void HttpWebClient::WaitIdle() {
  std::unique_lock lock(impl_->mutex);
  impl_->idle.wait(lock, [&] { return impl_->jobs.empty() && impl_->busy == 0; });
}

void HttpWebClient::Fetch(const std::string& url, std::size_t maxBytes, ResponseCallback done) {
  // Settings and the assets folder are read here, on the logic thread, never by a worker.
  if (auto local = LocalWebClient::AnswerLocal(url)) {
    // Local answers obey the same size limit and lose their body and status when over it.
    if (local->body.size() > maxBytes) *local = {0, {}, "response too large"};
    impl_->queue->Post([response = std::move(*local), done = std::move(done)] { done(response); });
    return;
  }
  const int timeout = Settings::GetInt("net.timeoutSeconds", kDefaultTimeoutSeconds);
  {
    std::lock_guard lock(impl_->mutex);
    // A zero or negative setting falls back to 10 seconds.
    impl_->jobs.push_back({url, maxBytes, timeout > 0 ? timeout : kDefaultTimeoutSeconds, std::move(done)});
  }
  impl_->wake.notify_one();
}
