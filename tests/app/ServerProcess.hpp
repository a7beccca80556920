#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/backend/BackendTransport.hpp"

namespace testing_server {

using Environment = std::vector<std::pair<std::string, std::string>>;

std::string ServerBinary();

// A run of the server binary to its end, with what it printed.
struct ServerRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};
ServerRun RunServerToEnd(const std::vector<std::string>& args, const Environment& environment = {});

// The server binary on an ephemeral loopback port, stopped with SIGTERM when the object goes.
class ServerProcess {
 public:
  // Starts the server with the test identity keys and league table on this store file (none given: the
  // environment names it), and waits until it listens. Throws std::runtime_error when it does not come up.
  ServerProcess(const std::string& dbPath, std::vector<std::string> extraArgs = {},
                Environment environment = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port; }
  // Stops it and returns its exit code.
  int Stop();

 private:
  pid_t pid = -1;
  int port = 0;
};

// Requests to a running server over HTTP, as the game's HTTP transport would send them.
class HttpTransport : public testing_backend::BackendTransport {
 public:
  explicit HttpTransport(int port);
  ~HttpTransport() override;
  std::string Send(const std::string& token, const std::string& body) override;

 private:
  struct Client;
  std::unique_ptr<Client> client;
};

// A fresh folder for store files, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::string File(const std::string& name) const { return path + "/" + name; }

 private:
  std::string path;
};

}  // namespace testing_server
