#pragma once
#include <string>

struct sqlite3;

// The checks of a store file when it is opened, so that a damaged, empty or unwritable file is told as
// such and kept as it is, never taken for a new store. Each throws std::runtime_error with why.
namespace backend::store_file {

// Before SQLite touches the file: refuses a folder, an unreadable file and an empty one; gives write
// access back to a write-ahead log or shared-memory file an earlier run left read-only. True when the
// file existed.
bool Prepare(const std::string& path);
// On an existing file, without writing to it: SQLite's quick check, and the store's tables.
void CheckContent(const std::string& path);
// After opening for writing: refuses a store that SQLite could only open read-only.
void CheckWritable(sqlite3* db, const std::string& path);
// A plain reason for SQLite's last error on db.
std::string Why(sqlite3* db);

}  // namespace backend::store_file
