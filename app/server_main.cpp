// mechasquad-server: the backend's handlers over HTTP with JSON, for many players at once.
#include <arpa/inet.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "backend/Backend.hpp"
#include "backend/IdentityToken.hpp"
#include "backend/store/SqliteStore.hpp"
#include "engine/core/Paths.hpp"

namespace {

// Repeats the defaults of Options and the flags of ParseOptions by hand, so a change there needs
// one here.
constexpr const char* kHelp = R"(Usage: mechasquad-server [options]

Serves the Mecha Squad backend over HTTP with JSON on a loopback address.

  POST /request   body: one request as JSON; header "Authorization: Bearer <authToken>"
                  after sign-in; reply: the JSON reply, always with status 200
  GET  /probe     200 "ok": the game's connectivity check

Options (each also read from the environment variable shown; an option wins):
  --host ADDR              MECHASQUAD_HOST      loopback address to listen on (127.0.0.1;
                                                only 127.x.x.x, ::1 or localhost)
  --port N                 MECHASQUAD_PORT      port (8470; 0 picks a free one)
  --db PATH                MECHASQUAD_DB        SQLite file of every player's records
                                                (mechasquad-server.db)
  --rules PATH             MECHASQUAD_RAID_RULES
                                                league and raid reward table that bounds a
                                                raid's write-back (assets/backend/raid_rules.json)
  --seed PATH              MECHASQUAD_SEED      JSON list of fixed players to create when missing:
                                                [{"userId","displayName","documents":{...}}]
  --tutorial-opponent ID   MECHASQUAD_TUTORIAL_OPPONENT
                                                the fixed player the tutorial raids (the game's
                                                idTutorialOpponent); loading him starts a raid
  --threads N              MECHASQUAD_THREADS   requests served in parallel (8)
  --identity-keys-file PATH
                           MECHASQUAD_IDENTITY_KEYS_FILE
                                                PEM file of the identity providers' public keys
                                                (Ed25519 or ECDSA P-256 "PUBLIC KEY" blocks);
                                                identity tokens must be signed by one of them.
                                                Without it, identity connects are refused.
  --help                                        this text

On start it prints "listening on http://HOST:PORT" on standard output. SIGINT or SIGTERM
stops it after the requests in progress.
)";

// Holds the defaults, which the environment and then the command line overwrite. An empty seed
// means no seeding, and an empty keysFile means no identity keys.
struct Options {
  std::string host = "127.0.0.1";
  int port = 8470;
  std::string db = "mechasquad-server.db";
  std::string rules = (Paths::AssetsDir() / "backend" / "raid_rules.json").string();
  std::string seed;
  std::string tutorialOpponent;
  int threads = 8;
  std::string keysFile;
};

// Treats a variable that is set but empty like one that is not set, so it leaves the default in
// place.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Accepts the text only if all of it is a number: for "80x", stoi returns 80 with used = 2 against
// a length of 3, so it throws. Text without digits and values beyond int make stoi throw, and both
// end in the same message.
int ToInt(const std::string& text, const char* what) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw std::runtime_error(std::string(what) + " needs a whole number, not \"" + text + "\"");
}

// Reads the bytes unchanged; "what" only names the file's role in the error message.
std::string ReadFile(const std::string& path, const char* what) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read the ") + what + " file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Returns false when the caller should exit at once (after --help).
bool ParseOptions(int argc, char** argv, Options& options) {
  // The environment is read first so that flags can overwrite it. A malformed number in a variable
  // therefore throws even when a flag would replace it.
  if (std::string v = Env("MECHASQUAD_HOST"); !v.empty()) options.host = v;
  if (std::string v = Env("MECHASQUAD_PORT"); !v.empty()) options.port = ToInt(v, "MECHASQUAD_PORT");
  if (std::string v = Env("MECHASQUAD_DB"); !v.empty()) options.db = v;
  if (std::string v = Env("MECHASQUAD_RAID_RULES"); !v.empty()) options.rules = v;
  if (std::string v = Env("MECHASQUAD_SEED"); !v.empty()) options.seed = v;
  if (std::string v = Env("MECHASQUAD_THREADS"); !v.empty()) options.threads = ToInt(v, "MECHASQUAD_THREADS");
  if (std::string v = Env("MECHASQUAD_TUTORIAL_OPPONENT"); !v.empty()) options.tutorialOpponent = v;
  if (std::string v = Env("MECHASQUAD_IDENTITY_KEYS_FILE"); !v.empty()) options.keysFile = v;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Checked before the test for a following value, as help is the one flag that takes none.
    if (flag == "--help" || flag == "-h") {
      std::cout << kHelp;
      return false;
    }
    if (i + 1 >= argc) throw std::runtime_error("unknown option or missing value: " + flag + " (see --help)");
    // The next argument is taken as the value whatever it looks like, so "--db --port" names a
    // database "--port". An empty value counts as well: --seed "" switches off a seed set in the
    // environment.
    const std::string value = argv[++i];
    if (flag == "--host")
      options.host = value;
    else if (flag == "--port")
      options.port = ToInt(value, "--port");
    else if (flag == "--db")
      options.db = value;
    else if (flag == "--rules")
      options.rules = value;
    else if (flag == "--seed")
      options.seed = value;
    else if (flag == "--threads")
      options.threads = ToInt(value, "--threads");
    else if (flag == "--tutorial-opponent")
      options.tutorialOpponent = value;
    else if (flag == "--identity-keys-file")
      options.keysFile = value;
    else
      throw std::runtime_error("unknown option " + flag + " (see --help)");
  }
  // Checked after both sources are merged, so the limits hold wherever a value came from.
  if (!IsLoopback(options.host))
    throw std::runtime_error("the server listens on loopback addresses only, not " + options.host);
  // Zero is allowed, since main turns it into a free port.
  if (options.port < 0 || options.port > 65535) throw std::runtime_error("the port lies in 0 to 65535");
  if (options.threads < 1) throw std::runtime_error("--threads needs at least 1");
  return true;
}

// No file gives an empty list, while a file that is named but unreadable throws and stops the
// start.
std::vector<std::string> IdentityKeys(const Options& options) {
  if (options.keysFile.empty()) return {};
  return backend::ParseIdentityKeys(ReadFile(options.keysFile, "identity keys"));
}

// Entries are handed over one by one, so those before a faulty entry have already reached the
// backend when it throws.
void Seed(backend::Backend& backend, const std::string& path) {
  // Ordered, so the seeded documents keep the member order of the file.
  using Json = nlohmann::ordered_json;
  // With exceptions off, broken JSON becomes a discarded value that is not an array, so bad syntax
  // and a wrong top-level type share one error.
  const Json players = Json::parse(ReadFile(path, "seed"), nullptr, false);
  if (!players.is_array()) throw std::runtime_error("the seed file " + path + " is not a JSON list");
  for (const Json& player : players) {
    // The object test comes first because value() throws on other types. A missing userId becomes
    // null, which fails the string test.
    if (!player.is_object() || !player.value("userId", Json()).is_string())
      throw std::runtime_error("a seed entry needs a \"userId\"");
    // A missing displayName becomes an empty string and missing documents become "{}"; the
    // documents travel on as JSON text.
    backend.SeedPlayer(player["userId"].get<std::string>(), player.value("displayName", std::string()),
                       player.value("documents", Json::object()).dump());
  }
}

// An absent header reads as an empty string, which lacks the prefix and gives an empty token.
// "Bearer abc" gives "abc", as the prefix is 7 characters long.
std::string BearerToken(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  return header.starts_with(kPrefix) ? header.substr(kPrefix.size()) : std::string();
}

}  // namespace

// Exits with 2 when options or the files they name are bad, 1 when the store, the seeding or the
// listening fails, and 0 after help or a normal stop.
int main(int argc, char** argv) {
  Options options;
  backend::Settings settings;
  try {
    if (!ParseOptions(argc, argv, options)) return 0;
    settings.identityKeys = IdentityKeys(options);
    settings.tutorialOpponentId = options.tutorialOpponent;
    settings.raidRules = backend::LoadRaidRules(options.rules);
  } catch (const std::exception& error) {
    std::cerr << "mechasquad-server: " << error.what() << '\n';
    return 2;
  }

  // Signals go to one waiting thread, which stops the server cleanly.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before any thread is created, since new threads inherit the mask. A thread with
  // these signals unblocked could receive one, and its default action would end the process at
  // once.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Declared outside the try block so that it outlives the server, whose handlers refer to it.
  std::unique_ptr<backend::Backend> service;
  try {
    // Copied out first, because settings is moved into the backend on the next statement.
    const std::size_t maxRequestBytes = settings.maxRequestBytes;
    service = std::make_unique<backend::Backend>(std::make_unique<backend::SqliteStore>(options.db),
                                                 std::move(settings));
    // Done before the port is bound, so no client meets a partly seeded store.
    if (!options.seed.empty()) Seed(*service, options.seed);

    httplib::Server server;
    // httplib calls this when it starts listening and takes ownership of the returned pool. The
    // thread count is captured by value.
    server.new_task_queue = [threads = options.threads] {
      return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    // httplib turns away larger bodies itself, before the handler runs.
    server.set_payload_max_length(maxRequestBytes);
    server.Get("/probe", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
    // Runs on the pool's threads, so Handle can be entered by several at once. No status is set,
    // so httplib's default of 200 goes with whatever JSON Handle returns.
    server.Post("/request", [&](const httplib::Request& request, httplib::Response& response) {
      response.set_content(service->Handle(BearerToken(request), request.body), "application/json");
    });

    int port = options.port;
    if (port == 0) {
      // Returns the port chosen, or a negative number on failure; the other branch sets -1 to
      // match, so one check serves both.
      port = server.bind_to_any_port(options.host);
    } else if (!server.bind_to_port(options.host, port)) {
      port = -1;
    }
    if (port < 0)
      throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));

    // Started only after the bind check, because an exception that destroyed this thread before
    // its join would terminate the process.
    std::thread stopper([&] {
      int signal = 0;
      // Takes a signal that is blocked everywhere else, so stop is called from an ordinary thread
      // and not from a signal handler.
      sigwait(&stopSignals, &signal);
      server.stop();
    });
    // Shows the real port even when 0 was asked for, and std::endl flushes it so that a program
    // reading the output sees it at once.
    std::cout << "listening on http://" << options.host << ":" << port << std::endl;
    // Blocks until the stopper calls stop or the server fails.
    server.listen_after_bind();
    // listen_after_bind also returns when the server fails; make sure the stopper ends either way.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  } catch (const std::exception& error) {
    std::cerr << "mechasquad-server: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
