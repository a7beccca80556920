#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/store/Store.hpp"

namespace backend {

// The default store: one SQLite file in write-ahead-log mode, or a private in-memory database for tests.
// A transaction first runs on a reader connection of its own, so reads never wait for writes; at its first
// write it is rolled back there and run again by the one writer (work known to write goes there at once),
// which commits many transactions with one sync (see Writer in the source).
class SqliteStore : public Store {
 public:
  // Opens or creates the file; throws std::runtime_error when it cannot.
  explicit SqliteStore(const std::string& path);
  static std::unique_ptr<SqliteStore> InMemory();
  ~SqliteStore() override;

  void Transact(const std::function<void(StoreTransaction&)>& work) override;
  void TransactWrites(const std::function<void(StoreTransaction&)>& work) override;

  struct Connection;  // defined in the source, so sqlite3.h stays out of this header

 private:
  class Writer;
  // SQLite's write-ahead log holds a handful of read marks; more readers with views of different commits
  // than that would wait in its busy handler, so the rest wait here for a free reader instead.
  static constexpr int kMostReaders = 6;

  Connection* TakeReader();
  void GiveBack(Connection* reader);

  std::string path;
  std::unique_ptr<Connection> writerConnection;
  std::unique_ptr<Writer> writer;

  std::mutex readersMutex;
  std::condition_variable readerFree;
  std::vector<std::unique_ptr<Connection>> readers;
  std::vector<Connection*> idleReaders;
  int openReaders = 0;
};

}  // namespace backend
