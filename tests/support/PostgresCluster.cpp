/*
 * Runs a throwaway PostgreSQL server for tests out of one temporary folder, which holds its data,
 * log and socket. The constructor finds the installed programs, initialises the data and starts
 * the server; the destructor stops it and deletes the folder. Each program runs as a child process
 * whose exit code decides success. NewDatabase then adds databases to the running server and
 * returns their connection strings.
 */
#include "tests/support/PostgresCluster.hpp"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kSuperuser = "mechasquad";

// The newest installed server's programs folder (Debian keeps them out of PATH).
std::string ServerBinFolder() {
  std::vector<fs::path> found;
  // With an error code, a missing directory gives an empty loop instead of an exception, and the
  // caller gets an empty string.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error))
    if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "pg_ctl"))
      found.push_back(entry.path() / "bin");
  if (found.empty()) return {};
  // Versions compare as numbers: as text, "9" would sort after "15".
  std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
  });
  return found.back().string();
}

// Runs a program to its end with its output into logFile; as the postgres user when this process is root.
int RunProgram(const std::vector<std::string>& args, const std::string& logFile) {
  const bool asPostgres = geteuid() == 0;
  const passwd* user = asPostgres ? getpwnam("postgres") : nullptr;
  if (asPostgres && !user) throw std::runtime_error("running as root, but there is no \"postgres\" user");
  // The array is built before the fork, so the child needs no allocation; its pointers stay valid
  // as long as args does.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Groups go first: once setuid has given up root, the process may no longer change them.
    if (user && (setgroups(0, nullptr) != 0 || setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) _exit(126);
    // Only calls that are safe between fork and exec in a threaded process.
    const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal also gives a nonzero result, e.g. 137 for signal 9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Tail(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

}  // namespace

// Returns an empty string when a cluster can be started, otherwise the reason it can't.
std::string PostgresCluster::Missing() {
  if (ServerBinFolder().empty())
    return "the PostgreSQL server programs (initdb, pg_ctl under /usr/lib/postgresql/*/bin) are not "
           "installed; scripts/install-deps installs them";
  if (geteuid() == 0 && !getpwnam("postgres")) return "running as root, but there is no \"postgres\" user";
  return {};
}

// A throw from here skips the destructor, so each failure after mkdtemp removes the folder itself,
// reading the log's tail first where it is reported.
PostgresCluster::PostgresCluster() : bin(ServerBinFolder()) {
  if (bin.empty()) throw std::runtime_error(Missing());
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  std::string pattern = (fs::temp_directory_path() / "mechasquad-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  folder = pattern;
  // initdb and the server refuse to run as root, so the postgres user must own the folder they
  // write to.
  if (geteuid() == 0) {
    const passwd* user = getpwnam("postgres");
    if (!user || chown(folder.c_str(), user->pw_uid, user->pw_gid) != 0) {
      fs::remove_all(folder);
      throw std::runtime_error("cannot hand " + folder + " to the postgres user");
    }
  }
  const std::string log = folder + "/server.log";
  const std::string data = folder + "/data";
  if (RunProgram({bin + "/initdb", "--no-sync", "-A", "trust", "-U", kSuperuser, "-E", "UTF8", "--locale=C",
                  "-D", data},
                 log) != 0) {
    const std::string printed = Tail(log);
    fs::remove_all(folder);
    throw std::runtime_error("initdb failed: " + printed);
  }
  // Only the socket in the folder: nothing listens on the network.
  const std::string settings = "-c listen_addresses='' -c unix_socket_directories='" + folder +
                               "' -c max_connections=400 -c shared_buffers=64MB";
  // -w waits up to 60 seconds for the server to accept connections, so NewDatabase can be called
  // right after construction.
  if (RunProgram({bin + "/pg_ctl", "start", "-w", "-t", "60", "-D", data, "-l", log, "-o", settings}, log) != 0) {
    const std::string printed = Tail(log);
    fs::remove_all(folder);
    throw std::runtime_error("the private PostgreSQL cluster did not start: " + printed);
  }
  running = true;
}

PostgresCluster::~PostgresCluster() {
  // An immediate stop skips the final checkpoint, which is fine for data deleted next.
  if (running) RunProgram({bin + "/pg_ctl", "stop", "-w", "-m", "immediate", "-D", folder + "/data"}, "/dev/null");
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

// Throws if the name already exists in this cluster. A host that is a path makes the client use
// the socket in that folder.
std::string PostgresCluster::NewDatabase(const std::string& name) {
  const std::string createdb = bin + "/createdb";
  if (RunProgram({fs::exists(createdb) ? createdb : "/usr/bin/createdb", "-h", folder, "-U", kSuperuser, name},
                 folder + "/server.log") != 0)
    throw std::runtime_error("createdb " + name + " failed");
  return "postgresql:///" + name + "?host=" + folder + "&user=" + kSuperuser;
}

// Names run store1, store2 and so on, so callers choosing their own should avoid that pattern.
std::string PostgresCluster::NewDatabase() {
  return NewDatabase("store" + std::to_string(++databases));
}

// The cluster starts on the first call and is stopped by the static's destructor at normal process
// exit.
PostgresCluster& PostgresCluster::Shared() {
  static PostgresCluster cluster;
  return cluster;
}
