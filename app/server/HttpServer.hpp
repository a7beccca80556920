#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace server {

// The server's HTTP/1.1 front: event-driven, so thousands of keep-alive connections cost a few threads.
// `POST /request` runs the handler on a pool of workers (it may wait on the store); `GET /probe` answers
// "ok" at once. A connection's next request is read only after its reply is written, so the requests of one
// connection are served in order.
class HttpServer {
 public:
  // sessionToken: the bearer token of the Authorization header (empty when there is none).
  using Handler = std::function<std::string(std::string_view sessionToken, std::string_view body)>;

  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;                 // 0 picks a free one
    int workers = 64;             // requests served in parallel
    int ioThreads = 2;            // threads that move bytes
    std::size_t maxBodyBytes = 4u << 20;
  };

  // Binds at once; throws std::runtime_error when it cannot.
  HttpServer(const Options& options, Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int Port() const;
  // Serves until Stop; returns once the requests in progress have been answered.
  void Run();
  // Thread-safe: stops accepting and lets Run return after the requests in progress.
  void Stop();

  struct State;  // defined in the source, so Asio stays out of this header

 private:
  std::unique_ptr<State> state;
};

}  // namespace server
