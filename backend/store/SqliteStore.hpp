#pragma once
#include <memory>
#include <string>

#include "backend/store/Store.hpp"

namespace backend {

// The default store: one SQLite file in write-ahead-log mode, or a private in-memory database for tests.
// One connection serves every thread; each transaction holds it from BEGIN to COMMIT.
class SqliteStore : public Store {
 public:
  // Opens or creates the file; throws std::runtime_error when it cannot.
  explicit SqliteStore(const std::string& path);
  static std::unique_ptr<SqliteStore> InMemory();
  ~SqliteStore() override;

  void Transact(const std::function<void(StoreTransaction&)>& work) override;

  struct Connection;  // defined in the source, so sqlite3.h stays out of this header

 private:
  std::unique_ptr<Connection> connection;
};

}  // namespace backend
