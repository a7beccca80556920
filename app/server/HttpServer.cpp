/*
 * Serves HTTP with asynchronous reads and writes on a few io threads and passes game requests to a
 * worker pool, so a slow handler does not hold up the sockets. A connection loops through read,
 * dispatch and write; the shared pointer captured by its pending callback keeps it alive, and its
 * strand keeps those callbacks from overlapping. The shared state counts requests from dispatch
 * until their reply has been written or has failed. Stopping closes the acceptor and halts the io
 * context once that count is zero.
 */
#include "app/server/HttpServer.hpp"

#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace server {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

// A keep-alive connection that says nothing for this long is closed.
constexpr auto kIdleTimeout = std::chrono::seconds(120);
// A client must send a whole request (or take a whole reply) within this.
constexpr auto kTransferTimeout = std::chrono::seconds(30);
// Covers the request line and headers together; going over it ends in a 400 reply and a closed
// connection.
constexpr std::uint32_t kMaxHeaderBytes = 16 * 1024;

}  // namespace

// The io context is declared before the acceptor because the acceptor is built on it and must be
// destroyed first.
struct HttpServer::State {
  State(const Options& options, Handler handler)
      : options(options),
        handler(std::move(handler)),
        io(options.ioThreads),
        acceptor(net::make_strand(io)),
        workers(static_cast<std::size_t>(options.workers)) {}

  Options options;
  Handler handler;
  net::io_context io;
  tcp::acceptor acceptor;
  net::thread_pool workers;

  // Requests read and not yet answered; Stop waits for them.
  std::mutex mutex;
  std::condition_variable idle;
  // Guarded by the mutex; covers only requests handed to the workers, not probes or refusals.
  int inProgress = 0;
  std::atomic<bool> stopping{false};
  std::thread stopper;

  // Called before the work is posted, so the stopper cannot see zero while a handler is still
  // queued or running.
  void Begin() {
    std::lock_guard lock(mutex);
    ++inProgress;
  }
  // Decrementing under the mutex keeps the wake-up from slipping in between the stopper's test of
  // the count and its sleep.
  void End() {
    std::lock_guard lock(mutex);
    if (--inProgress == 0) idle.notify_all();
  }

  void Accept();
};

namespace {

// "Bearer abc" yields "abc"; a missing header or another scheme yields an empty string, which the
// handler receives as the token.
std::string BearerToken(const http::request<http::string_body>& request) {
  const auto header = request.find(http::field::authorization);
  if (header == request.end()) return {};
  const std::string_view value(header->value().data(), header->value().size());
  constexpr std::string_view kPrefix = "Bearer ";
  return value.starts_with(kPrefix) ? std::string(value.substr(kPrefix.size())) : std::string();
}

// One client's socket and its request loop. It must be owned by a shared_ptr, since each
// asynchronous step calls shared_from_this; when no callback holds it any more, it is destroyed
// and the socket closes.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  // The state outlives every connection: they go with its io_context.
  Connection(tcp::socket socket, HttpServer::State* state) : stream(std::move(socket)), state(state) {}

  void Start() { ReadNext(); }

 private:
  void ReadNext() {
    // A Beast parser handles a single message, so each request needs a new one. The buffer is
    // kept, because it may already hold the start of the next request.
    parser.emplace();
    parser->body_limit(state->options.maxBodyBytes);
    parser->header_limit(kMaxHeaderBytes);
    stream.expires_after(kIdleTimeout);
    // The first bytes of a request start its transfer timer; an idle keep-alive waits longer.
    http::async_read_header(stream, buffer, *parser,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->Fail(error);
                              // The whole header has arrived by now: the idle limit covered the
                              // wait and the header, and the body gets a fresh 30 seconds.
                              self->stream.expires_after(kTransferTimeout);
                              http::async_read(self->stream, self->buffer, *self->parser,
                                               [self](beast::error_code error, std::size_t) {
                                                 self->OnRequest(error);
                                               });
                            });
  }

  // Answers errors the client can be told about and shuts the socket for the rest, such as a
  // timeout or a reset. With no new read started, the connection then goes away by itself.
  void Fail(beast::error_code error) {
    if (error == http::error::body_limit) {
      // The unread rest of the body is still on the wire, so the start of a next request could not
      // be found.
      keepAlive = false;
      return Reply(http::status::payload_too_large, "the request is too large", "text/plain");
    }
    // bad_target only supplies the category to compare with; other errors of Beast's HTTP category
    // take this branch too.
    if (error == http::error::header_limit || error.category() == http::make_error_code(http::error::bad_target).category()) {
      keepAlive = false;
      return Reply(http::status::bad_request, "malformed request", "text/plain");
    }
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
  }

  void OnRequest(beast::error_code error) {
    if (error) return Fail(error);
    http::request<http::string_body>& request = parser->get();
    version = request.version();
    keepAlive = request.keep_alive();
    // Keep-alive clients can still send requests after the acceptor has closed. They are refused
    // without being counted, so they do not prolong the stop.
    if (state->stopping) {
      keepAlive = false;
      return Reply(http::status::service_unavailable, "the server is stopping", "text/plain");
    }
    // The target is compared whole, query included, so "/probe?x=1" gets a 404.
    const std::string_view target(request.target().data(), request.target().size());
    // Answered on the io thread, so a probe gets its reply even when all workers are busy.
    if (target == "/probe" && request.method() == http::verb::get)
      return Reply(http::status::ok, "ok", "text/plain");
    if (target != "/request" || request.method() != http::verb::post)
      return Reply(http::status::not_found, "not found", "text/plain");

    state->Begin();
    // No read or write is pending while the worker runs, so the handler has no deadline here;
    // Reply sets a new one.
    stream.expires_never();
    // The token and body move into the task, so the worker does not touch the parser, and self
    // keeps the connection alive until the reply is posted back.
    net::post(state->workers, [self = shared_from_this(), token = BearerToken(request),
                               body = std::move(request.body())] {
      http::status status = http::status::ok;
      std::string reply;
      try {
        reply = self->state->handler(token, body);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "mechasquad-server: a request failed: %s\n", error.what());
        // The reply text stays empty, so the client sees a bare 500 and the cause goes only to
        // standard error.
        status = http::status::internal_server_error;
      }
      // The stream may only be used on its own strand, so the worker posts the reply there instead
      // of writing it from its own thread.
      net::post(self->stream.get_executor(), [self, status, reply = std::move(reply)]() mutable {
        // Tells the write's completion to call End, matching the Begin in OnRequest. Replies sent
        // without a worker leave it false.
        self->counted = true;
        self->Reply(status, std::move(reply), "application/json");
      });
    });
  }

  // The response is a member because async_write reads from it until the callback runs; only one
  // reply is in flight per connection.
  void Reply(http::status status, std::string body, const char* type) {
    // Clears the previous reply's headers and body, which a keep-alive connection would otherwise
    // carry over.
    response = {};
    response.result(status);
    response.version(version);
    response.set(http::field::content_type, type);
    response.keep_alive(keepAlive);
    response.body() = std::move(body);
    // Derives Content-Length from the body, so it must come after the body is set.
    response.prepare_payload();
    stream.expires_after(kTransferTimeout);
    http::async_write(stream, response, [self = shared_from_this()](beast::error_code error, std::size_t) {
      // Done before the error check: a client that vanished must also be uncounted, or the stopper
      // would wait forever.
      if (self->counted) {
        self->counted = false;
        self->state->End();
      }
      if (error) return;
      if (!self->keepAlive) {
        beast::error_code ignored;
        // Closes only the sending side, so the client reads the full reply and then the end of the
        // stream.
        self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return;
      }
      self->ReadNext();
    });
  }

  beast::tcp_stream stream;
  HttpServer::State* state;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  http::response<http::string_body> response;
  // Starts as HTTP/1.1 (11) for replies to requests that fail before their version has been read.
  unsigned version = 11;
  bool keepAlive = true;
  bool counted = false;  // the reply being written ends a request in progress
};

}  // namespace

// Keeps one accept pending at a time by calling itself again after each connection. Every accepted
// socket gets its own strand, so connections run in parallel with each other.
void HttpServer::State::Accept() {
  acceptor.async_accept(net::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
    // Stop has closed the acceptor; returning without another accept ends the loop.
    if (!acceptor.is_open()) return;
    if (error) {
      // Out of descriptors, most likely: try again shortly rather than spin.
      std::fprintf(stderr, "mechasquad-server: accept failed: %s\n", error.message().c_str());
      // The timer is captured by its own callback, because destroying it would cancel the wait.
      auto timer = std::make_shared<net::steady_timer>(acceptor.get_executor(), std::chrono::milliseconds(50));
      timer->async_wait([this, timer](beast::error_code) { Accept(); });
      return;
    }
    // Small replies go out at once instead of waiting for more bytes to fill a packet.
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    std::make_shared<Connection>(std::move(socket), this)->Start();
    Accept();
  });
}

HttpServer::HttpServer(const Options& options, Handler handler)
    : state(std::make_unique<State>(options, std::move(handler))) {
  beast::error_code error;
  // make_address accepts numeric addresses only, hence the special case for "localhost"; another
  // host name ends in the exception below.
  const tcp::endpoint endpoint(net::ip::make_address(options.host == "localhost" ? "127.0.0.1" : options.host, error),
                               static_cast<unsigned short>(options.port));
  if (error) throw std::runtime_error("cannot listen on " + options.host + ": " + error.message());
  tcp::acceptor& acceptor = state->acceptor;
  // Each step runs only if the one before succeeded, so the error reported is the first one.
  acceptor.open(endpoint.protocol(), error);
  if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
  if (error)
    throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " +
                             error.message());
}

// Stop does nothing if it was called earlier, so a stopper thread exists to join either way. Run
// must have returned by now, since its threads use the state.
HttpServer::~HttpServer() {
  Stop();
  state->stopper.join();
  state->workers.join();
}

// Asks the socket rather than the options, so port 0 gives the port actually chosen. Call it
// before Stop, as a closed acceptor has no endpoint and this throws.
int HttpServer::Port() const {
  return state->acceptor.local_endpoint().port();
}

void HttpServer::Run() {
  // Queues the first accept before the threads start; an io context without work would return from
  // run at once.
  state->Accept();
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread serves as well: with ioThreads = 2, one extra thread is
  // made.
  for (int i = 1; i < state->options.ioThreads; ++i) threads.emplace_back([this] { state->io.run(); });
  state->io.run();
  for (std::thread& thread : threads) thread.join();
}

void HttpServer::Stop() {
  // Only the first call goes on, so the stopper thread is started once.
  if (state->stopping.exchange(true)) return;
  // The acceptor is not thread-safe, so it is closed on its strand, where the accept callbacks run
  // too.
  net::post(state->acceptor.get_executor(), [s = state.get()] {
    beast::error_code ignored;
    s->acceptor.close(ignored);
  });
  // The io threads keep running until every request in progress has its reply written.
  state->stopper = std::thread([s = state.get()] {
    std::unique_lock lock(s->mutex);
    s->idle.wait(lock, [&] { return s->inProgress == 0; });
    lock.unlock();
    // Abandons the reads still pending on idle keep-alive connections, which would otherwise hold
    // Run until they time out.
    s->io.stop();
  });
}

}  // namespace server
