#pragma once
#include <string>

// A private PostgreSQL cluster in a temporary folder, reached only through a Unix socket in that folder;
// stopped and removed when the object goes. For the store's tests and the server benchmark. Run as root,
// the cluster belongs to the "postgres" user, since initdb refuses root.
class PostgresCluster {
 public:
  // Empty when the PostgreSQL server programs are installed; otherwise what is missing.
  static std::string Missing();

  // Creates and starts the cluster; throws std::runtime_error when it cannot.
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // One cluster for the whole test program, started on first use and stopped when the program ends.
  static PostgresCluster& Shared();

  // Creates a fresh database and returns its postgresql:// address.
  std::string NewDatabase(const std::string& name);
  // The same, with a name of its own.
  std::string NewDatabase();
  const std::string& Folder() const { return folder; }

 private:
  std::string folder;
  std::string bin;
  bool running = false;
  int databases = 0;
};
