/*
 * Opens a SQLite store file directly so that a test can run SQL on it, read rows back or damage an
 * index page. The SQL helpers each hold their own connection for the length of one call and report
 * errors as test failures. The byte helpers load and rewrite the whole file, so no connection
 * should be open on it while they work.
 */
#include "tests/support/StoreFile.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace store_file {
namespace {

// Owns one connection for a scope. A failed open usually still hands back a handle that must be
// closed, and sqlite3_close accepts null, so the destructor needs no check.
struct Db {
  explicit Db(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK) << file;
  }
  ~Db() { sqlite3_close(db); }
  sqlite3* db = nullptr;
};

// Each row of a query, its columns as texts.
std::vector<std::vector<std::string>> Rows(sqlite3* db, const std::string& sql, const std::string& bind = "") {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  if (!statement) return rows;
  // An empty bind leaves ?1 unbound, which SQLite reads as NULL, so an equality test on it matches
  // no row.
  if (!bind.empty()) sqlite3_bind_text(statement, 1, bind.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const auto* text = sqlite3_column_text(statement, i);
      // A NULL column gives a null pointer and becomes an empty text here.
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  return rows;
}

}  // namespace

void Exec(const std::filesystem::path& file, const std::string& sql) {
  Db db(file);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db.db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
}

std::map<std::string, std::string> Documents(const std::filesystem::path& file, const std::string& playerId) {
  Db db(file);
  std::map<std::string, std::string> documents;
  // NOT INDEXED keeps the answer right even after an index was damaged on purpose.
  for (const auto& row : Rows(db.db, "SELECT name, body FROM documents NOT INDEXED WHERE player_id = ?1 ORDER BY rowid",
                              playerId))
    documents[row[0]] = row[1];
  return documents;
}

std::string OnlyPlayer(const std::filesystem::path& file) {
  Db db(file);
  // Fixed accounts (the tutorial's opponent) have no credential: the player is the one who signed in.
  const auto rows = Rows(db.db, "SELECT DISTINCT player_id FROM credentials");
  EXPECT_EQ(rows.size(), 1u);
  return rows.empty() ? "" : rows[0][0];
}

void ChangeIndexByte(const std::filesystem::path& file, const std::string& indexName, const std::string& needle) {
  std::size_t pageSize = 0;
  std::size_t root = 0;
  {
    // The inner scope closes the connection before the file's bytes are read and rewritten.
    Db db(file);
    pageSize = std::stoul(Rows(db.db, "PRAGMA page_size")[0][0]);
    root = std::stoul(Rows(db.db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", indexName)[0][0]);
  }
  std::string bytes = ReadBytes(file);
  // SQLite counts pages from 1: root page 3 with pages of 4096 bytes begins at byte 8192.
  const std::size_t begin = (root - 1) * pageSize;
  ASSERT_LE(begin + pageSize, bytes.size());
  const std::size_t at = bytes.find(needle, begin);
  ASSERT_NE(at, std::string::npos);
  ASSERT_LT(at, begin + pageSize) << "the key lies on another page";
  // The key keeps its length, so the page layout stays intact while the key no longer equals the
  // table's value: "abc" becomes "abd".
  bytes[at + needle.size() - 1] = static_cast<char>(bytes[at + needle.size() - 1] + 1);
  WriteBytes(file, bytes);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace store_file
