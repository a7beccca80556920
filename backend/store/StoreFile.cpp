/*
 * Vets a store file before it is used and turns each fault into an exception whose text is the
 * bare file name followed by a reason. Prepare looks at the path with file system calls alone and
 * repairs the modes of the side files, so it has to run before SQLite opens them. CheckContent
 * then opens its own read-only connection and closes it again, while CheckWritable inspects a
 * connection that the caller already holds. Why supplies the wording for SQLite failures, and
 * Refuse is the single place that throws.
 */
#include "backend/store/StoreFile.hpp"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace backend::store_file {
namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  throw std::runtime_error(std::filesystem::path(path).filename().string() + " " + why);
}

// An error counts as size 0, so a side file that does not exist is treated like an empty one.
std::uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// A side file SQLite must write while the store is open.
void MakeWritable(const std::string& side) {
  struct stat info {};
  if (::stat(side.c_str(), &info) != 0) return;
  // The owner's mode bit is tested separately because access() succeeds for a privileged process
  // whatever the bits say.
  const bool ownerCannotWrite = info.st_uid == ::geteuid() && (info.st_mode & S_IWUSR) == 0;
  if (!ownerCannotWrite && ::access(side.c_str(), R_OK | W_OK) == 0) return;
  // Only the owner's read and write bits are added, the rest of the mode stays: 0444 becomes 0644.
  // access() is asked again because a successful chmod does not prove that this process may write.
  if (::chmod(side.c_str(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0 ||
      ::access(side.c_str(), R_OK | W_OK) != 0)
    Refuse(side, "was left read-only by an earlier run and cannot be made writable (" +
                     std::string(std::strerror(errno)) + ")");
}

}  // namespace

std::string Why(sqlite3* db) {
  // Extended result codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and
  // 266 & 0xff gives 10, SQLITE_IOERR.
  const int code = sqlite3_errcode(db) & 0xff;
  const std::string detail = std::string(" (") + sqlite3_errmsg(db) + ")";
  switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "is damaged" + detail;
    case SQLITE_FULL:
      return "cannot be written: the disk is full" + detail;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return "cannot be written: the file or its folder is read-only" + detail;
    case SQLITE_CANTOPEN:
      return "cannot be opened" + detail;
    case SQLITE_IOERR:
      return "could not be read or written" + detail;
    default:
      return "cannot be opened" + detail;
  }
}

bool Prepare(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A missing file can set ec as well, so this test must come before the one on ec, or a first run
  // would be refused.
  if (status.type() == std::filesystem::file_type::not_found) return false;
  if (ec) Refuse(path, "cannot be examined (" + ec.message() + ")");
  if (status.type() == std::filesystem::file_type::directory) Refuse(path, "is a folder, not a saved game");
  if (status.type() != std::filesystem::file_type::regular) Refuse(path, "is not a regular file");
  if (::access(path.c_str(), R_OK) != 0) Refuse(path, "cannot be read (" + std::string(std::strerror(errno)) + ")");
  // A first run keeps its records in the write-ahead log until they are copied in: then the file is empty.
  if (SizeOf(path) == 0 && SizeOf(path + "-wal") == 0) Refuse(path, "is empty (0 bytes): it holds no saved game");
  // A store that cannot be written is still accepted here, with its side files left alone;
  // CheckWritable refuses it after opening.
  if (::access(path.c_str(), W_OK) == 0) {
    MakeWritable(path + "-wal");
    MakeWritable(path + "-shm");
  }
  return true;
}

void CheckContent(const std::string& path) {
  sqlite3* db = nullptr;
  std::string why;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    // A failed open normally still yields a handle, which carries the message and has to be closed
    // like a good one.
    why = Why(db);
  } else {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
      why = Why(db);
    } else {
      // Only the first row matters: it is "ok" for a sound file, otherwise it describes the first
      // problem found.
      const int step = sqlite3_step(check);
      const auto* first = step == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
      if (step != SQLITE_ROW)
        why = Why(db);
      else if (!first || std::strcmp(reinterpret_cast<const char*>(first), "ok") != 0)
        why = std::string("is damaged (") + (first ? reinterpret_cast<const char*>(first) : "") + ")";
      // The row's text belongs to the statement, so it is copied into why before this call.
      sqlite3_finalize(check);
    }
    sqlite3_stmt* tables = nullptr;
    if (why.empty() &&
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'documents'", -1,
                           &tables, nullptr) == SQLITE_OK) {
      if (sqlite3_step(tables) != SQLITE_ROW) why = "holds no saved game: it has none of the store's tables";
      sqlite3_finalize(tables);
    }
  }
  sqlite3_close(db);
  // Thrown last, once the statements and the connection are released, because Refuse does not
  // return.
  if (!why.empty()) Refuse(path, why);
}

void CheckWritable(sqlite3* db, const std::string& path) {
  if (sqlite3_db_readonly(db, "main") == 1) Refuse(path, "cannot be written: the file or its folder is read-only");
}

}  // namespace backend::store_file
