#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "backend/store/Store.hpp"

namespace backend {

// The store for more than one machine: a PostgreSQL database that several servers share. Every transaction
// is serializable and is run again when the database refuses it for a conflict with another server's, so
// what the handlers read and write is as if the servers took turns. Transactions of one session wait for
// each other across servers (an advisory lock on the session), and the raid being written back is locked
// while it is read. The schema is created, or upgraded, when the store opens.
class PostgresStore : public Store {
 public:
  // uri: "postgresql://..." or "postgres://..." as libpq reads it. Throws std::runtime_error when the
  // database cannot be reached or holds a schema newer than this program knows.
  explicit PostgresStore(const std::string& uri, int maxConnections = 64);
  ~PostgresStore() override;

  static bool IsUri(std::string_view text);
  // The schema version this program creates and upgrades to.
  static int SchemaVersion();

  void Transact(const std::function<void(StoreTransaction&)>& work) override;

  struct Connection;  // defined in the source, so libpqxx stays out of this header

 private:
  std::unique_ptr<Connection> Take();
  void GiveBack(std::unique_ptr<Connection> connection);

  std::string uri;
  int maxConnections;
  std::mutex mutex;
  std::condition_variable connectionFree;
  std::vector<std::unique_ptr<Connection>> idle;
  int open = 0;
};

}  // namespace backend
