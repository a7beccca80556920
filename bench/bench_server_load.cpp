// Load on mechasquad-server over keep-alive connections, each its own signed-in player: the HTTP round trip
// alone (GET /probe), a read event, a durable write event and a mix of the game's requests. Prints, per case,
// requests a second, p50 and p99, and each case's throughput as a share of /probe's from the same run.
//
//   bench_server_load [--connections N] [--seconds S] [--store sqlite|postgresql|postgresql://...]
//                     [--servers K] [--server PATH]
//
// "postgresql" starts a private cluster in a temporary folder; K servers share the store, and the
// connections are spread over them.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>  // before Asio, which uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/handlers/UserDocument.hpp"
#include "tests/support/PostgresCluster.hpp"

// Starts the servers, signs in one player per connection with blocking calls, then runs the cases
// one after the other over the same open connections. RunCase starts every Connection and gives
// each io_context one thread; Send and Received then call each other, so a connection has one
// request in flight until its deadline passes. A connection and its Player are touched by a single
// thread at a time, which is why they need no locks, and the figures are read after the threads
// have been joined. Exceptions thrown in handlers travel through RunCase and Main to main.
extern char** environ;

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

struct Options {
  int connections = 64;
  double seconds = 3;
  std::string store = "sqlite";
  int servers = 1;
  std::string server;
};

Options Parse(int argc, char** argv) {
  Options options;
  // The default is found from the benchmark's own place, not the working directory:
  // build/bench/bench_server_load leads to build/app/mechasquad-server.
  options.server = (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app" /
                    "mechasquad-server")
                       .string();
  bool serversGiven = false;
  // Flags are read in pairs, so a last flag without a value never enters the loop. The parity
  // check below catches it: the program name plus whole pairs makes argc odd, while "--seconds"
  // alone makes it 2.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--connections")
      options.connections = std::stoi(value);
    else if (flag == "--seconds")
      options.seconds = std::stod(value);
    else if (flag == "--store")
      options.store = value;
    else if (flag == "--servers")
      options.servers = std::stoi(value), serversGiven = true;
    else if (flag == "--server")
      options.server = value;
    else
      throw std::runtime_error("unknown option " + flag);
  }
  if (argc % 2 == 0) throw std::runtime_error("every option takes a value");
  if (options.connections < 1 || options.connections > 1000)
    throw std::runtime_error("--connections takes 1 to 1000");
  // Decided after the loop, so the order of --store and --servers on the command line makes no
  // difference.
  if (!serversGiven && options.store != "sqlite") options.servers = 2;
  if (options.store == "sqlite" && options.servers != 1)
    throw std::runtime_error("a SQLite file serves one server process; use --store postgresql for more");
  return options;
}

// One mechasquad-server process, stopped when the object goes.
class ServerProcess {
 public:
  ServerProcess(const std::string& binary, const std::vector<std::string>& storeArgs) {
    // Port 0 lets the system pick a free port, so several servers can start side by side; the port
    // is then read from what the server prints.
    std::vector<std::string> args = {binary, "--port", "0"};
    args.insert(args.end(), storeArgs.begin(), storeArgs.end());
    int ends[2];
    // Close-on-exec keeps both pipe ends out of the child. The copy that adddup2 makes on its
    // standard output does not carry the flag, so that one stays open.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // The pointers refer into args, so they are collected only once args has stopped growing; the
    // same goes for env and envp below.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A copy of the environment, so the added variable reaches the child and not this process.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("MECHASQUAD_IDENTITY_SECRET=bench-identity-secret-not-for-players");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before the read loop: while it is open, a server that dies
    // without printing a line would never bring end of file, and the loop would wait forever.
    close(ends[1]);
    if (failed) throw std::runtime_error("cannot start " + binary);
    std::string printed;
    char buffer[256];
    // The line may come in pieces, so reading goes on until a newline, end of file or an error.
    for (ssize_t n; printed.find('\n') == std::string::npos && (n = read(ends[0], buffer, sizeof buffer)) > 0;)
      printed.append(buffer, static_cast<std::size_t>(n));
    close(ends[0]);
    // The port follows the last colon: "listening on host:4567" gives 4567, and atoi stops at the
    // newline.
    const std::size_t colon = printed.rfind(':');
    if (printed.find("listening on") == std::string::npos || colon == std::string::npos)
      throw std::runtime_error("the server did not start: " + printed);
    port = std::atoi(printed.c_str() + colon + 1);
  }
  ~ServerProcess() {
    kill(pid, SIGTERM);
    int status = 0;
    // Waiting means the process is really gone, and with it its use of the store, before Main's
    // cluster and folder are taken down.
    waitpid(pid, &status, 0);
  }
  int port = 0;

 private:
  pid_t pid = -1;
};

struct Player {
  std::string id;
  std::string token;
  // Counts the player's writes and goes on from case to case, so that each write carries a value
  // this player has not sent before.
  int round = 0;
};

struct Case {
  const char* name;
  // The next request of a player: empty body means GET /probe.
  std::string (*next)(Player&, std::mt19937&);
};

std::string Event(const char* key, json members) {
  members["@type"] = "LogEventRequest";
  members["eventKey"] = key;
  return members.dump();
}

// A save replaces the whole record, so it holds every member the backend declares.
json UserRecord(const Player& player) {
  // Going through text yields an nlohmann::json whatever type Blank returns. The members set below
  // then replace the blank ones: in round 730 userPoint is 100 + 230 = 330 and Coins is 1730.
  json record = json::parse(backend::UserDocument::Blank().dump());
  record.update({{"userName", "bench"}, {"userId", player.id}, {"userPoint", 100 + player.round % 500},
                 {"Coins", 1000 + player.round}, {"Gems", 10}});
  return record;
}

std::string Probe(Player&, std::mt19937&) {
  return {};
}
std::string Read(Player&, std::mt19937&) {
  return Event("LOAD_DATA_PUBLIC_USER", {{"idPlayer", ""}, {"PATH", "user"}});
}
std::string Write(Player& player, std::mt19937&) {
  return Event("UPDATE_DATA_USER", {{"IDPLAYER", ""}, {"PATH", "user.Coins"}, {"VAL", std::to_string(++player.round)}});
}
std::string Mix(Player& player, std::mt19937& random) {
  // Out of 100 requests about 35 are whole saves, 15 single-value writes, 25 reads, 15 time
  // queries and 10 match searches. A roll of 42, for instance, falls in the 35 to 49 band and
  // becomes a Write.
  const int roll = static_cast<int>(random() % 100);
  if (roll < 35) {
    ++player.round;
    return Event("SAVE_DATA_PUBLIC_USER", {{"user", UserRecord(player)}, {"idPlayer", ""}});
  }
  if (roll < 50) return Write(player, random);
  if (roll < 75) return Read(player, random);
  if (roll < 90) return Event("GET_TIME_SERVER", json::object());
  return Event("QUERY_FINDMATCH", {{"rankMin", 0}, {"rankMax", 1000}});
}

struct Result {
  double perSecond = 0;
  double p50 = 0, p99 = 0;  // milliseconds
  long refused = 0;         // replies that carry an error
  // The smallest number of replies on any connection; 0 exposes one that was starved while the
  // others kept the total high.
  long fewestOnOneConnection = 0;
};

// One keep-alive connection that sends its player's requests one after the other.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(net::io_context& io, tcp::endpoint endpoint, Player& player, unsigned seed)
      : stream(io), endpoint(endpoint), player(player), random(seed) {}

  void Connect() {
    beast::error_code error;
    stream.socket().connect(endpoint, error);
    if (error) throw std::runtime_error("connect failed: " + error.message());
    // Without this, Nagle's algorithm could hold small requests back and the wait would show up as
    // latency.
    stream.socket().set_option(tcp::no_delay(true));
  }

  // A blocking request, for signing in and seeding the player's records.
  json Call(const std::string& body) {
    // Shares request, response and buffer with the asynchronous path, so it may be used only while
    // no Send is under way; Main makes all its calls before the first case.
    Prepare(body);
    http::write(stream, request);
    response = {};
    http::read(stream, buffer, response);
    return json::parse(response.body());
  }

  void Start(const Case& which, Clock::time_point until) {
    current = &which;
    deadline = until;
    // Figures belong to one case, so the previous case's are dropped before the first request.
    latencies.clear();
    refused = 0;
    Send();
  }

  std::vector<float> latencies;  // milliseconds
  long refused = 0;
  Clock::time_point lastDone;

 private:
  void Prepare(const std::string& body) {
    request = {};
    request.version(11);
    request.keep_alive(true);
    request.set(http::field::host, "127.0.0.1");
    if (body.empty()) {
      request.method(http::verb::get);
      request.target("/probe");
    } else {
      request.method(http::verb::post);
      request.target("/request");
      request.set(http::field::content_type, "application/json");
      // The token is still empty during sign-in, so that request alone goes out without the
      // header.
      if (!player.token.empty()) request.set(http::field::authorization, "Bearer " + player.token);
      request.body() = body;
    }
    // Sets Content-Length from the body, so it has to come after the body is filled in.
    request.prepare_payload();
  }

  void Send() {
    // The deadline stops new requests only; one already sent is still awaited and counted. Once
    // each connection on an io_context has returned here, no work is left and its run() ends,
    // which is how a case finishes.
    if (Clock::now() >= deadline) return;
    Prepare(current->next(player, random));
    sent = Clock::now();
    // The captured self keeps the connection, and with it the request and buffer the operation
    // uses, alive until the handler has run.
    http::async_write(stream, request, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) throw std::runtime_error("send failed: " + error.message());
      self->response = {};
      http::async_read(self->stream, self->buffer, self->response,
                       [self](beast::error_code error, std::size_t) { self->Received(error); });
    });
  }

  void Received(beast::error_code error) {
    if (error) throw std::runtime_error("no reply: " + error.message());
    lastDone = Clock::now();
    // Covers the time from just before the write until the whole reply has been read.
    latencies.push_back(std::chrono::duration<float, std::milli>(lastDone - sent).count());
    const std::string& body = response.body();
    // An error can arrive with status 200, so the first 9 characters of the body are checked too.
    // A refused reply still counts in the latencies and the throughput.
    if (response.result() != http::status::ok || body.compare(0, 9, "{\"error\":") == 0) ++refused;
    Send();
  }

  beast::tcp_stream stream;
  tcp::endpoint endpoint;
  // Refers to the entry in Main's vector, so the token stored there after sign-in is seen by the
  // next Prepare.
  Player& player;
  std::mt19937 random;
  // Kept between replies, since a read may take in bytes beyond the end of one message.
  beast::flat_buffer buffer;
  http::request<http::string_body> request;
  http::response<http::string_body> response;
  const Case* current = nullptr;
  Clock::time_point deadline, sent;
};

Result RunCase(const Case& which, std::vector<std::unique_ptr<net::io_context>>& ios,
               std::vector<std::shared_ptr<Connection>>& connections, double seconds) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point until =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // Each connection gets its first request under way here; the completion handlers wait for the
  // threads below to call run().
  for (auto& connection : connections) connection->Start(which, until);
  std::vector<std::thread> threads;
  std::atomic<bool> failed{false};
  std::string failure;
  for (auto& io : ios)
    threads.emplace_back([&, io = io.get()] {
      try {
        io->run();
      } catch (const std::exception& error) {
        // Only the first thread to fail gets false from exchange, so a single thread writes the
        // string, and it is read after the joins.
        if (!failed.exchange(true)) failure = error.what();
      }
    });
  for (std::thread& thread : threads) thread.join();
  // A context that has run out of work stays stopped; without restart the next case's run() would
  // return at once.
  for (auto& io : ios) io->restart();
  if (failed) throw std::runtime_error(std::string(which.name) + ": " + failure);

  Result result;
  std::vector<float> all;
  Clock::time_point end = start;
  // -1 stands for "none seen yet", so a true count of 0 is kept: counts of 0 and 12 give 0.
  result.fewestOnOneConnection = -1;
  for (auto& connection : connections) {
    all.insert(all.end(), connection->latencies.begin(), connection->latencies.end());
    result.refused += connection->refused;
    // A connection that completed nothing in this case still holds an older time, which cannot win
    // because end begins at start.
    end = std::max(end, connection->lastDone);
    const long count = static_cast<long>(connection->latencies.size());
    if (result.fewestOnOneConnection < 0 || count < result.fewestOnOneConnection)
      result.fewestOnOneConnection = count;
  }
  if (all.empty()) return result;
  std::sort(all.begin(), all.end());
  // Divides by the time to the last reply, not by the nominal seconds, because replies still come
  // in after the deadline: 30000 replies in 3.01 s make about 9967 a second.
  result.perSecond = static_cast<double>(all.size()) / std::chrono::duration<double>(end - start).count();
  // With 200 sorted latencies, p50 is the one at index 100 and p99 the one at index 198.
  result.p50 = all[all.size() / 2];
  result.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return result;
}

// Raises the soft limit on open files to the hard one, as each connection takes a descriptor at
// both ends. Main calls it before starting the servers, which inherit the raised limit.
void AllowManyConnections() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

const char* Verdict(bool met) {
  return met ? "met" : "MISSED";
}

int Main(const Options& options) {
  AllowManyConnections();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("mechasquad-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // Declared before the cluster and the servers, so it is destroyed after them and the folder goes
  // once they have stopped, also when an exception leaves Main.
  struct Cleanup {
    std::filesystem::path folder;
    ~Cleanup() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } cleanup{folder};

  // Declared ahead of the servers so that they stop while their database is still running.
  std::unique_ptr<PostgresCluster> cluster;
  std::vector<std::string> storeArgs;
  std::string storeName;
  if (options.store == "sqlite") {
    storeArgs = {"--db", (folder / "store.db").string()};
    storeName = "SQLite file";
  } else if (options.store == "postgresql") {
    if (const std::string missing = PostgresCluster::Missing(); !missing.empty())
      throw std::runtime_error(missing);
    cluster = std::make_unique<PostgresCluster>();
    storeArgs = {"--store", cluster->NewDatabase("bench")};
    storeName = "PostgreSQL (private cluster)";
  } else {
    storeArgs = {"--store", options.store};
    storeName = "PostgreSQL";
  }

  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < options.servers; ++i)
    servers.push_back(std::make_unique<ServerProcess>(options.server, storeArgs));

  // A quarter of the hardware threads, between 1 and 4: 8 give 2, 32 give 4, and an unknown count,
  // reported as 0, gives 1.
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u));
  std::vector<std::unique_ptr<net::io_context>> ios;
  // The hint of 1 promises that one thread runs each context, which RunCase keeps to. The contexts
  // are declared before the connections because they must outlive the sockets built on them.
  for (int i = 0; i < threads; ++i) ios.push_back(std::make_unique<net::io_context>(1));
  // Sized once and never grown, since the connections hold references to its elements.
  std::vector<Player> players(static_cast<std::size_t>(options.connections));
  std::vector<std::shared_ptr<Connection>> connections;
  const std::string run = std::to_string(getpid());
  for (int i = 0; i < options.connections; ++i) {
    const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"),
                                 static_cast<unsigned short>(servers[i % servers.size()]->port));
    // Connections go round the servers and contexts in turn: with 2 of each, number 5 gets server
    // 1 and context 1. The seed differs per connection but repeats from run to run, and so does
    // each one's sequence of rolls.
    auto connection = std::make_shared<Connection>(*ios[i % ios.size()], endpoint, players[i], 1234u + i);
    connection->Connect();
    Player& player = players[i];
    // The process id in the device name keeps this run's players apart from those an earlier run
    // left in a lasting store.
    const json signedIn = connection->Call(
        json{{"@type", "DeviceAuthenticationRequest"}, {"deviceId", "bench-device-" + run + "-" + std::to_string(i)}}
            .dump());
    // at() throws if the reply has no such member, so a refused sign-in ends the benchmark here.
    player.id = signedIn.at("userId");
    player.token = signedIn.at("authToken");
    // Needs the token just stored; it gives the read and write cases a full record to work on.
    connection->Call(Event("SAVE_DATA_PUBLIC_USER", {{"user", UserRecord(player)}, {"idPlayer", ""}}));
    connection->Call(Event("SAVE_DATA_PUBLIC_MAP", {{"map", {{"Width", 40}, {"Height", 20}}}}));
    connections.push_back(std::move(connection));
  }

  // The order is fixed: /probe must come first, as each row is shown as a share of the first
  // result, and the targets below pick the results by index.
  const Case cases[] = {{"GET /probe", &Probe},
                        {"read: LOAD_DATA_PUBLIC_USER", &Read},
                        {"write: UPDATE_DATA_USER", &Write},
                        {"mix of the game's requests", &Mix}};
  std::printf("mechasquad-server load: %d keep-alive connections (one player each), %d server%s, %s store, %.0f s "
              "a case\n",
              options.connections, options.servers, options.servers == 1 ? "" : "s", storeName.c_str(),
              options.seconds);
  std::printf("%-30s %12s %9s %9s %10s %9s %8s\n", "case", "requests/s", "p50 ms", "p99 ms", "of /probe",
              "refused", "min/conn");
  std::vector<Result> results;
  for (const Case& which : cases) {
    results.push_back(RunCase(which, ios, connections, options.seconds));
    const Result& r = results.back();
    // The floor of 1.0 avoids dividing by zero when /probe got no replies.
    std::printf("%-30s %12.0f %9.2f %9.2f %9.0f%% %9ld %8ld\n", which.name, r.perSecond, r.p50, r.p99,
                100 * r.perSecond / std::max(1.0, results.front().perSecond), r.refused, r.fewestOnOneConnection);
    std::fflush(stdout);
  }
  const Result &probe = results[0], &read = results[1], &write = results[2], &mix = results[3];
  // The verdicts are only printed; a missed target does not change the exit code.
  std::printf("targets: reads >= 1/2 of /probe with p99 < 5 ms: %s; durable writes >= 10000/s with p99 < 10 ms: "
              "%s; mix >= 1/3 of /probe: %s",
              Verdict(read.perSecond >= probe.perSecond / 2 && read.p99 < 5),
              Verdict(write.perSecond >= 10000 && write.p99 < 10), Verdict(mix.perSecond >= probe.perSecond / 3));
  // Parse allows at most 1000 connections, so this extra target is judged at exactly that number.
  if (options.connections >= 1000) {
    bool served = true;
    for (const Result& r : results) served = served && r.p99 < 50 && r.fewestOnOneConnection > 0;
    std::printf("; every connection served, p99 < 50 ms: %s", Verdict(served));
  }
  std::printf("\n");
  // Refusals other than find-match's "no one to raid" mean the benchmark is measuring the wrong thing.
  return read.refused + write.refused + probe.refused == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Catching here guarantees that the stack unwinds, so the destructors in Main stop the servers
  // and remove the folder even when a case fails.
  try {
    return Main(Parse(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_server_load: %s\n", error.what());
    return 1;
  }
}
