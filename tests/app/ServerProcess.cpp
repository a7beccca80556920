/*
 * Runs the server binary as a child process for the tests and talks to it over loopback HTTP.
 * Spawn puts the child's output on a pipe; the caller then closes its own write end, reads, and
 * reaps the child with WaitExit. A ServerProcess reads just far enough to learn the port from the
 * first printed line, while RunServerToEnd reads both pipes to their end. HttpTransport turns a
 * failed exchange into an exception, so its caller gets a reply body or a throw.
 */
#include "tests/app/ServerProcess.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/support/backend/TestBackend.hpp"
#include "tests/support/TestPaths.hpp"

extern char** environ;

namespace testing_server {
namespace {

constexpr int kStartTimeoutMs = 30000;

// Both ends are close-on-exec, so the child keeps only the copies that Spawn puts on its stdout
// and stderr.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    read = ends[0];
    write = ends[1];
  }
};

// Entries named in extra replace the inherited ones. The equals sign is part of the comparison, so
// an extra MECHASQUAD_DB drops MECHASQUAD_DB=x but keeps MECHASQUAD_DB_OLD=y.
std::vector<std::string> MergedEnvironment(const Environment& extra) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : extra)
      if (text.rfind(name + "=", 0) == 0) replaced = true;
    if (!replaced) merged.push_back(text);
  }
  for (const auto& [name, value] : extra) merged.push_back(name + "=" + value);
  return merged;
}

pid_t Spawn(const std::vector<std::string>& args, const Environment& environment, int outFd, int errFd) {
  std::vector<std::string> argv = {ServerBinary()};
  argv.insert(argv.end(), args.begin(), args.end());
  const std::vector<std::string> env = MergedEnvironment(environment);
  // These pointers lead into argv and env, which must stay unchanged until posix_spawn returns.
  std::vector<char*> argvPtrs, envPtrs;
  for (const std::string& a : argv) argvPtrs.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envPtrs.push_back(const_cast<char*>(e.c_str()));
  argvPtrs.push_back(nullptr);
  envPtrs.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argvPtrs[0], &actions, nullptr, argvPtrs.data(), envPtrs.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

// A child ended by a signal gives 128 plus the signal number, as in a shell: SIGTERM (15) gives
// 143. -1 means that waitpid itself failed.
int WaitExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

Environment TestEnvironment(Environment environment) {
  environment.insert(environment.begin(),
                     {"MECHASQUAD_IDENTITY_KEYS_FILE", testing_backend::TestIdentityKeysPath()});
  return environment;
}

}  // namespace

std::string ServerBinary() {
  return TestBinaryDir() + "/app/mechasquad-server";
}

ServerRun RunServerToEnd(const std::vector<std::string>& args, const Environment& environment) {
  Pipe out, err;
  const pid_t pid = Spawn(args, environment, out.write, err.write);
  // While the parent holds a write end open, ReadAll would never see the end of the file.
  close(out.write);
  close(err.write);
  ServerRun run;
  // The texts here are short; reading one after the other cannot fill the other pipe.
  run.out = ReadAll(out.read);
  run.err = ReadAll(err.read);
  close(out.read);
  close(err.read);
  run.exitCode = WaitExit(pid);
  return run;
}

ServerProcess::ServerProcess(const std::string& dbPath, std::vector<std::string> extraArgs,
                             Environment environment) {
  std::vector<std::string> args = {"--port",    "0", "--rules", testing_backend::TestRaidRulesPath(),
                                   "--threads", "8"};
  if (!dbPath.empty()) args.insert(args.end(), {"--db", dbPath});
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  Pipe out;
  pid = Spawn(args, TestEnvironment(std::move(environment)), out.write, -1);
  close(out.write);
  std::string printed;
  const std::string marker = "listening on http://";
  // One read may bring only part of the line, so text is gathered up to a newline. The timeout
  // applies to each wait, not to the whole start.
  while (printed.find('\n') == std::string::npos) {
    pollfd waiting{out.read, POLLIN, 0};
    if (poll(&waiting, 1, kStartTimeoutMs) <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(out.read, buffer, sizeof buffer);
    if (n <= 0) break;
    printed.append(buffer, static_cast<std::size_t>(n));
  }
  close(out.read);
  const std::size_t at = printed.find(marker);
  const std::size_t colon = printed.rfind(':');
  if (at == std::string::npos || colon == std::string::npos) {
    // No destructor runs when a constructor throws, so the child has to be stopped here.
    Stop();
    throw std::runtime_error("the server did not start; it printed: " + printed);
  }
  port = std::atoi(printed.c_str() + colon + 1);
}

ServerProcess::~ServerProcess() {
  Stop();
}

int ServerProcess::Stop() {
  // After the first Stop pid is -1, so the destructor's call sends nothing; kill with -1 would
  // signal every process the user may reach.
  if (pid < 0) return -1;
  kill(pid, SIGTERM);
  const int code = WaitExit(pid);
  pid = -1;
  return code;
}

struct HttpTransport::Client {
  explicit Client(int port) : http("127.0.0.1", port) {
    http.set_read_timeout(60, 0);
    http.set_keep_alive(true);
  }
  httplib::Client http;
};

HttpTransport::HttpTransport(int port) : client(std::make_unique<Client>(port)) {}
// Defined here because unique_ptr needs the complete Client to delete it.
HttpTransport::~HttpTransport() = default;

std::string HttpTransport::Send(const std::string& token, const std::string& body) {
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  auto reply = client->http.Post("/request", headers, body, "application/json");
  if (!reply) throw std::runtime_error("no HTTP reply: " + httplib::to_string(reply.error()));
  if (reply->status != 200) throw std::runtime_error("HTTP status " + std::to_string(reply->status));
  return reply->body;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mechasquad-server-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal cannot throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace testing_server
