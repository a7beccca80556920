#include "backend/store/SqliteStore.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <filesystem>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <string_view>
#include <unordered_map>

#include "backend/store/StoreFile.hpp"

namespace backend {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, display_name TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL, last_active INTEGER NOT NULL, rank_points INTEGER);
CREATE INDEX IF NOT EXISTS players_by_points ON players(rank_points);
CREATE TABLE IF NOT EXISTS credentials(kind TEXT NOT NULL, key TEXT NOT NULL, player_id TEXT NOT NULL,
  PRIMARY KEY(kind, key));
CREATE INDEX IF NOT EXISTS credentials_by_player ON credentials(player_id, kind);
CREATE TABLE IF NOT EXISTS sessions(token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, last_used INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS documents(player_id TEXT NOT NULL, name TEXT NOT NULL, body TEXT NOT NULL,
  PRIMARY KEY(player_id, name));
CREATE TABLE IF NOT EXISTS attacks(seq INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, body TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS attacks_by_player ON attacks(player_id, seq);
CREATE TABLE IF NOT EXISTS scores(player_id TEXT PRIMARY KEY, score INTEGER NOT NULL, reached INTEGER NOT NULL,
  name TEXT NOT NULL, image TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS scores_in_order ON scores(score DESC, reached, player_id);
CREATE TABLE IF NOT EXISTS push_tokens(player_id TEXT NOT NULL, push_id TEXT NOT NULL, registered INTEGER NOT NULL,
  PRIMARY KEY(player_id, push_id));
CREATE TABLE IF NOT EXISTS messages(id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, body TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS messages_by_player ON messages(player_id, id);
CREATE TABLE IF NOT EXISTS previews(player_id TEXT PRIMARY KEY, bytes BLOB NOT NULL, upload_id TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS raids(attacker TEXT PRIMARY KEY, defender TEXT NOT NULL, started INTEGER NOT NULL,
  state TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS raid_ledger(seq INTEGER PRIMARY KEY AUTOINCREMENT, attacker TEXT NOT NULL,
  defender TEXT NOT NULL, at INTEGER NOT NULL, start INTEGER NOT NULL, golds INTEGER NOT NULL,
  gems INTEGER NOT NULL, nano_chips INTEGER NOT NULL, points INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS raid_ledger_by_attacker ON raid_ledger(attacker, at);
CREATE INDEX IF NOT EXISTS raid_ledger_by_defender ON raid_ledger(defender, at);
)";

constexpr const char* kScoreColumns =
    "SELECT s.player_id, COALESCE(NULLIF(p.display_name, ''), s.name), s.score, s.image FROM scores s"
    " LEFT JOIN players p ON p.id = s.player_id ";

// Players find-match may pick: a stored user document (rank points set) and a stored map.
constexpr const char* kEligible =
    " rank_points IS NOT NULL AND id <> ?1 AND EXISTS(SELECT 1 FROM documents d WHERE d.player_id = "
    "players.id"
    " AND d.name = 'map') ";

}  // namespace

// One SQLite connection with its cached statements; used by one thread at a time.
struct SqliteStore::Connection {
  sqlite3* db = nullptr;
  bool reader = false;  // a reader refuses every statement that would write
  // Looked up by the text of the statement without copying it: every request looks up several.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements;

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("store: " + what + ": " + sqlite3_errmsg(db));
  }

  void Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : "unknown error";
      sqlite3_free(message);
      throw std::runtime_error(std::string("store: ") + text);
    }
  }
  // While opening the file: the failure in plain words.
  void Exec(const char* sql, const std::string& path) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Refuse(path);
  }
  [[noreturn]] void Refuse(const std::string& path) const {
    throw std::runtime_error(std::filesystem::path(path).filename().string() + " " + store_file::Why(db));
  }

  sqlite3_stmt* Prepare(std::string_view sql) {
    auto found = statements.find(sql);
    if (found != statements.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK)
      Fail("prepare");
    statements.emplace(sql, statement);
    return statement;
  }

  // A statement without rows (BEGIN, COMMIT, a savepoint) that runs on every request: prepared once.
  void Step(std::string_view sql) {
    sqlite3_stmt* statement = Prepare(sql);
    if (sqlite3_step(statement) != SQLITE_DONE) {
      const std::string why = std::string("store: ") + sqlite3_errmsg(db);
      sqlite3_reset(statement);
      throw std::runtime_error(why);
    }
    sqlite3_reset(statement);
  }

  ~Connection() {
    for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
    if (db) sqlite3_close(db);
  }
};

namespace {

// One use of a cached statement: binds, steps, reads, and resets when it goes.
class Query {
 public:
  explicit Query(sqlite3_stmt* statement) : statement(statement) {}
  ~Query() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  // Texts are bound without a copy: every caller binds names that live until the query is done.
  Query& Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
    return *this;
  }
  Query& Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement, index, value));
    return *this;
  }
  Query& BindBlob(int index, const std::string& bytes) {
    Check(
        sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC));
    return *this;
  }
  // True while there is a row to read.
  bool Step() {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail();
  }
  void Run() {
    while (Step()) {
    }
  }
  std::string Text(int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
  }
  std::int64_t Int(int column) { return sqlite3_column_int64(statement, column); }
  bool IsNull(int column) { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

 private:
  void Check(int result) {
    if (result != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() {
    throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(sqlite3_db_handle(statement)));
  }

  sqlite3_stmt* statement;
};

// Thrown when a transaction on a reader reaches its first write: it is then run again by the writer.
// Not a std::exception, so nothing on the way mistakes it for a failure.
struct NeedsWriter {};

class SqliteTransaction : public StoreTransaction {
 public:
  explicit SqliteTransaction(SqliteStore::Connection& connection) : connection(connection) {}

  bool CreatePlayer(const std::string& id, std::int64_t now) override {
    Query q = Make("INSERT OR IGNORE INTO players(id, created, last_active) VALUES(?1, ?2, ?2)");
    q.Bind(1, id).Bind(2, now).Run();
    return sqlite3_changes(connection.db) == 1;
  }
  std::optional<PlayerRow> FindPlayer(const std::string& id) override {
    Query q = Make("SELECT display_name, last_active FROM players WHERE id = ?1");
    q.Bind(1, id);
    if (!q.Step()) return std::nullopt;
    return PlayerRow{id, q.Text(0), q.Int(1)};
  }
  void SetDisplayName(const std::string& id, const std::string& name) override {
    Make("UPDATE players SET display_name = ?2 WHERE id = ?1").Bind(1, id).Bind(2, name).Run();
  }
  void TouchPlayer(const std::string& id, std::int64_t now) override {
    Make("UPDATE players SET last_active = ?2 WHERE id = ?1").Bind(1, id).Bind(2, now).Run();
  }

  std::optional<std::string> FindCredential(const std::string& kind, const std::string& key) override {
    Query q = Make("SELECT player_id FROM credentials WHERE kind = ?1 AND key = ?2");
    q.Bind(1, kind).Bind(2, key);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
  }
  bool HasCredentialOfKind(const std::string& playerId, const std::string& kind) override {
    Query q = Make("SELECT 1 FROM credentials WHERE player_id = ?1 AND kind = ?2 LIMIT 1");
    q.Bind(1, playerId).Bind(2, kind);
    return q.Step();
  }
  void LinkCredential(const std::string& kind, const std::string& key, const std::string& playerId) override {
    Make("INSERT OR REPLACE INTO credentials(kind, key, player_id) VALUES(?1, ?2, ?3)")
        .Bind(1, kind)
        .Bind(2, key)
        .Bind(3, playerId)
        .Run();
  }

  void PutSession(const std::string& tokenHash, const std::string& playerId, std::int64_t now) override {
    Make("INSERT OR REPLACE INTO sessions(token_hash, player_id, last_used) VALUES(?1, ?2, ?3)")
        .Bind(1, tokenHash)
        .Bind(2, playerId)
        .Bind(3, now)
        .Run();
  }
  std::optional<SessionRow> FindSession(const std::string& tokenHash) override {
    Query q = Make("SELECT player_id, last_used FROM sessions WHERE token_hash = ?1");
    q.Bind(1, tokenHash);
    if (!q.Step()) return std::nullopt;
    return SessionRow{q.Text(0), q.Int(1)};
  }
  void TouchSession(const std::string& tokenHash, std::int64_t now) override {
    Make("UPDATE sessions SET last_used = ?2 WHERE token_hash = ?1").Bind(1, tokenHash).Bind(2, now).Run();
  }
  void DeleteSessionsUnusedSince(std::int64_t before) override {
    Make("DELETE FROM sessions WHERE last_used < ?1").Bind(1, before).Run();
  }

  std::optional<std::string> GetDocument(const std::string& playerId, const std::string& name) override {
    Query q = Make("SELECT body FROM documents WHERE player_id = ?1 AND name = ?2");
    q.Bind(1, playerId).Bind(2, name);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
  }
  void PutDocument(const std::string& playerId, const std::string& name, const std::string& body) override {
    Make("INSERT OR REPLACE INTO documents(player_id, name, body) VALUES(?1, ?2, ?3)")
        .Bind(1, playerId)
        .Bind(2, name)
        .Bind(3, body)
        .Run();
  }
  // SQLite edits the text in place, keeping the members' order, many times faster than parsing it here.
  std::optional<std::string> DocumentWithMember(const std::string& playerId, const std::string& name,
                                                const std::string& member, const std::string& valueJson) override {
    Query q = Make(
        "SELECT CASE WHEN json_valid(body) AND json_type(body) = 'object'"
        " THEN json_set(body, '$.\"' || ?3 || '\"', json(?4)) ELSE '' END"
        " FROM documents WHERE player_id = ?1 AND name = ?2");
    q.Bind(1, playerId).Bind(2, name).Bind(3, member).Bind(4, valueJson);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
  }
  void SetRankPoints(const std::string& playerId, std::int64_t points) override {
    Make("UPDATE players SET rank_points = ?2 WHERE id = ?1").Bind(1, playerId).Bind(2, points).Run();
  }

  std::int64_t CountMatches(const MatchQuery& query) override {
    Query q = Make(std::string("SELECT COUNT(*) FROM players WHERE") + kEligible +
                   "AND rank_points BETWEEN ?2 AND ?3 AND last_active < ?4");
    BindMatch(q, query);
    q.Step();
    return q.Int(0);
  }
  std::optional<std::string> MatchAt(const MatchQuery& query, std::int64_t index) override {
    Query q = Make(std::string("SELECT id FROM players WHERE") + kEligible +
                   "AND rank_points BETWEEN ?2 AND ?3 AND last_active < ?4 ORDER BY id LIMIT 1 OFFSET ?5");
    BindMatch(q, query);
    q.Bind(5, index);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
  }
  std::optional<std::int64_t> NearestPointsBelow(const std::string& exclude,
                                                 std::int64_t minPoints) override {
    Query q =
        Make(std::string("SELECT MAX(rank_points) FROM players WHERE") + kEligible + "AND rank_points < ?2");
    q.Bind(1, exclude).Bind(2, minPoints);
    q.Step();
    if (q.IsNull(0)) return std::nullopt;
    return q.Int(0);
  }
  std::optional<std::int64_t> NearestPointsAbove(const std::string& exclude,
                                                 std::int64_t maxPoints) override {
    Query q =
        Make(std::string("SELECT MIN(rank_points) FROM players WHERE") + kEligible + "AND rank_points > ?2");
    q.Bind(1, exclude).Bind(2, maxPoints);
    q.Step();
    if (q.IsNull(0)) return std::nullopt;
    return q.Int(0);
  }

  std::vector<std::string> AttackRecords(const std::string& playerId) override {
    Query q = Make("SELECT body FROM attacks WHERE player_id = ?1 ORDER BY seq DESC");
    q.Bind(1, playerId);
    std::vector<std::string> records;
    while (q.Step()) records.push_back(q.Text(0));
    return records;
  }
  void AddAttackRecord(const std::string& playerId, const std::string& body, int keepNewest) override {
    Make("INSERT INTO attacks(player_id, body) VALUES(?1, ?2)").Bind(1, playerId).Bind(2, body).Run();
    Make(
        "DELETE FROM attacks WHERE player_id = ?1 AND seq NOT IN"
        " (SELECT seq FROM attacks WHERE player_id = ?1 ORDER BY seq DESC LIMIT ?2)")
        .Bind(1, playerId)
        .Bind(2, std::int64_t{keepNewest})
        .Run();
  }

  void PutScore(const std::string& playerId, std::int64_t score, const std::string& name,
                const std::string& image) override {
    // `reached` only moves when the score changes, so a player keeps his place among equal scores.
    Make(
        "INSERT INTO scores(player_id, score, reached, name, image)"
        " VALUES(?1, ?2, (SELECT COALESCE(MAX(reached), 0) + 1 FROM scores), ?3, ?4)"
        " ON CONFLICT(player_id) DO UPDATE SET"
        " reached = CASE WHEN scores.score = excluded.score THEN scores.reached ELSE excluded.reached END,"
        " score = excluded.score, name = excluded.name, image = excluded.image")
        .Bind(1, playerId)
        .Bind(2, score)
        .Bind(3, name)
        .Bind(4, image)
        .Run();
  }
  std::vector<ScoreRow> TopScores(int count) override {
    Query q = Make(std::string(kScoreColumns) + "ORDER BY s.score DESC, s.reached, s.player_id LIMIT ?1");
    q.Bind(1, std::int64_t{count});
    std::vector<ScoreRow> rows;
    while (q.Step()) rows.push_back({q.Text(0), q.Text(1), q.Int(2), q.Text(3)});
    return rows;
  }
  std::optional<ScoreRow> FindScore(const std::string& playerId) override {
    Query q = Make(std::string(kScoreColumns) + "WHERE s.player_id = ?1");
    q.Bind(1, playerId);
    if (!q.Step()) return std::nullopt;
    return ScoreRow{q.Text(0), q.Text(1), q.Int(2), q.Text(3)};
  }
  std::int64_t ScoresAhead(const std::string& playerId) override {
    Query q = Make(
        "SELECT COUNT(*) FROM scores o, scores me WHERE me.player_id = ?1 AND (o.score > me.score OR"
        " (o.score = me.score AND (o.reached < me.reached OR (o.reached = me.reached AND o.player_id < "
        "me.player_id))))");
    q.Bind(1, playerId);
    q.Step();
    return q.Int(0);
  }
  std::int64_t ScoreCount() override {
    Query q = Make("SELECT COUNT(*) FROM scores");
    q.Step();
    return q.Int(0);
  }

  void AddPushToken(const std::string& playerId, const std::string& pushId, std::int64_t now,
                    int keepNewest) override {
    Make("INSERT OR REPLACE INTO push_tokens(player_id, push_id, registered) VALUES(?1, ?2, ?3)")
        .Bind(1, playerId)
        .Bind(2, pushId)
        .Bind(3, now)
        .Run();
    Make(
        "DELETE FROM push_tokens WHERE player_id = ?1 AND rowid NOT IN"
        " (SELECT rowid FROM push_tokens WHERE player_id = ?1 ORDER BY registered DESC, rowid DESC LIMIT ?2)")
        .Bind(1, playerId)
        .Bind(2, std::int64_t{keepNewest})
        .Run();
  }
  std::int64_t PushTokenCount(const std::string& playerId) override {
    Query q = Make("SELECT COUNT(*) FROM push_tokens WHERE player_id = ?1");
    q.Bind(1, playerId);
    q.Step();
    return q.Int(0);
  }

  std::int64_t AddMessage(const std::string& playerId, const std::string& body, int keepNewest) override {
    Make("INSERT INTO messages(player_id, body) VALUES(?1, ?2)").Bind(1, playerId).Bind(2, body).Run();
    const std::int64_t id = sqlite3_last_insert_rowid(connection.db);
    Make(
        "DELETE FROM messages WHERE player_id = ?1 AND id NOT IN"
        " (SELECT id FROM messages WHERE player_id = ?1 ORDER BY id DESC LIMIT ?2)")
        .Bind(1, playerId)
        .Bind(2, std::int64_t{keepNewest})
        .Run();
    return id;
  }
  std::vector<StoredMessage> MessagesAfter(const std::string& playerId, std::int64_t after,
                                           int limit) override {
    Query q = Make("SELECT id, body FROM messages WHERE player_id = ?1 AND id > ?2 ORDER BY id LIMIT ?3");
    q.Bind(1, playerId).Bind(2, after).Bind(3, std::int64_t{limit});
    std::vector<StoredMessage> messages;
    while (q.Step()) messages.push_back({q.Int(0), q.Text(1)});
    return messages;
  }
  void DeleteMessagesUpTo(const std::string& playerId, std::int64_t upTo) override {
    Make("DELETE FROM messages WHERE player_id = ?1 AND id <= ?2").Bind(1, playerId).Bind(2, upTo).Run();
  }

  void PutPreview(const std::string& playerId, const std::string& bytes,
                  const std::string& uploadId) override {
    Make("INSERT OR REPLACE INTO previews(player_id, bytes, upload_id) VALUES(?1, ?2, ?3)")
        .Bind(1, playerId)
        .BindBlob(2, bytes)
        .Bind(3, uploadId)
        .Run();
  }
  std::optional<std::string> GetPreview(const std::string& playerId) override {
    Query q = Make("SELECT bytes FROM previews WHERE player_id = ?1");
    q.Bind(1, playerId);
    if (!q.Step()) return std::nullopt;
    return q.Text(0);
  }

  std::optional<RaidRow> GetRaid(const std::string& attacker) override {
    Query q = Make("SELECT defender, started, state FROM raids WHERE attacker = ?1");
    q.Bind(1, attacker);
    if (!q.Step()) return std::nullopt;
    return RaidRow{attacker, q.Text(0), q.Int(1), q.Text(2)};
  }
  void PutRaid(const RaidRow& raid) override {
    Make("INSERT OR REPLACE INTO raids(attacker, defender, started, state) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, raid.attacker)
        .Bind(2, raid.defender)
        .Bind(3, raid.startedAt)
        .Bind(4, raid.state)
        .Run();
  }

  void AddRaidEntry(const RaidEntry& entry) override {
    Make(
        "INSERT INTO raid_ledger(attacker, defender, at, start, golds, gems, nano_chips, points)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, entry.attacker)
        .Bind(2, entry.defender)
        .Bind(3, entry.at)
        .Bind(4, std::int64_t{entry.start ? 1 : 0})
        .Bind(5, entry.taken.golds)
        .Bind(6, entry.taken.gems)
        .Bind(7, entry.taken.nanoChips)
        .Bind(8, entry.taken.points)
        .Run();
  }
  RaidTally TallyRaids(const std::string& attacker, const std::string& defender, std::int64_t since) override {
    Query q = Make(
        "SELECT COALESCE(SUM(start), 0), COALESCE(SUM(golds), 0), COALESCE(SUM(gems), 0),"
        " COALESCE(SUM(nano_chips), 0), COALESCE(SUM(points), 0) FROM raid_ledger"
        " WHERE at >= ?3 AND (?1 = '' OR attacker = ?1) AND (?2 = '' OR defender = ?2)");
    q.Bind(1, attacker).Bind(2, defender).Bind(3, since);
    q.Step();
    return RaidTally{q.Int(0), {q.Int(1), q.Int(2), q.Int(3), q.Int(4)}};
  }
  void DeleteRaidEntriesBefore(std::int64_t before) override {
    Make("DELETE FROM raid_ledger WHERE at < ?1").Bind(1, before).Run();
  }

 private:
  Query Make(std::string_view sql) {
    sqlite3_stmt* statement = connection.Prepare(sql);
    if (connection.reader && !sqlite3_stmt_readonly(statement)) throw NeedsWriter{};
    return Query(statement);
  }
  static void BindMatch(Query& q, const MatchQuery& query) {
    q.Bind(1, query.exclude).Bind(2, query.minPoints).Bind(3, query.maxPoints);
    q.Bind(4, query.activeBefore.value_or(std::numeric_limits<std::int64_t>::max()));
  }

  SqliteStore::Connection& connection;
};

}  // namespace

// The one connection that writes. Transactions queue up for it and run one after the other, each inside its
// own savepoint; those that queued while the previous batch ran share the next commit. A commit is written
// to the log without waiting for the disk: the syncer thread then syncs the log once for every commit made
// since its last sync, and only then are their transactions acknowledged. So one sync carries many
// transactions, and the writer goes on with the next batch while the disk works. Copying the log back into
// the file (a checkpoint, which syncs twice) is left to a thread of its own, so it never holds up a commit.
class SqliteStore::Writer {
 public:
  // logFile: a descriptor of the write-ahead log to sync, or -1 when nothing is on disk; checkpointer: a
  // connection of its own for the checkpoints, or none.
  Writer(Connection& connection, int logFile, std::unique_ptr<Connection> checkpointer)
      : connection(connection),
        logFile(logFile),
        checkpointer(std::move(checkpointer)),
        thread([this] { Run(); }) {
    for (int i = 0; i < kSyncers; ++i) syncers.emplace_back([this] { Sync(); });
    if (this->checkpointer) {
      // Replaces SQLite's own checkpoint after a commit.
      sqlite3_wal_hook(connection.db, &Writer::Committed, this);
      checkpoints = std::thread([this] { Checkpoint(); });
    }
  }
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    queued.notify_one();
    thread.join();
    {
      std::lock_guard lock(syncMutex);
      syncStopping = true;
    }
    committed.notify_all();
    for (std::thread& syncer : syncers) syncer.join();
    if (checkpoints.joinable()) {
      sqlite3_wal_hook(connection.db, nullptr, nullptr);
      {
        std::lock_guard lock(checkpointMutex);
        checkpointStopping = true;
      }
      logGrew.notify_one();
      checkpoints.join();
    }
    if (logFile >= 0) close(logFile);
  }

  void Transact(const std::function<void(StoreTransaction&)>& work) {
    Job job{&work};
    std::future<void> done = job.done.get_future();
    {
      std::lock_guard lock(mutex);
      waiting.push_back(&job);
    }
    queued.notify_one();
    done.get();
  }

 private:
  struct Job {
    const std::function<void(StoreTransaction&)>* work;
    std::promise<void> done;
    std::exception_ptr error;
  };
  static constexpr std::size_t kMostPerCommit = 512;
  // Syncs that may be under way at once: a commit made while one syncs starts its own at once rather than
  // wait for it, which halves the wait for a disk that takes long to sync. One that ends after another
  // started still proves that other's commits are on disk.
  static constexpr int kSyncers = 4;
  // Pages the log may grow by before they are copied back into the file (SQLite's own default).
  static constexpr int kCheckpointEveryPages = 1000;

  // On the writer's thread, after each commit: pages is the length of the log.
  static int Committed(void* self, sqlite3*, const char*, int pages) {
    auto& writer = *static_cast<Writer*>(self);
    {
      std::lock_guard lock(writer.checkpointMutex);
      writer.logPages = pages;
    }
    writer.logGrew.notify_one();
    return SQLITE_OK;
  }

  void Checkpoint() {
    int checkpointedAt = 0;  // the log's length at the last checkpoint
    for (;;) {
      {
        std::unique_lock lock(checkpointMutex);
        // The log starts again from its beginning once all of it was copied and no reader needs it.
        logGrew.wait(lock, [&] {
          if (logPages < checkpointedAt) checkpointedAt = 0;
          return checkpointStopping || logPages - checkpointedAt >= kCheckpointEveryPages;
        });
        if (checkpointStopping) return;
        checkpointedAt = logPages;
      }
      // Passive: copies what no reader still needs, without waiting for readers or the writer.
      if (sqlite3_wal_checkpoint_v2(checkpointer->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
              SQLITE_OK &&
          sqlite3_errcode(checkpointer->db) != SQLITE_BUSY)
        std::fprintf(stderr, "store: a checkpoint failed: %s\n", sqlite3_errmsg(checkpointer->db));
    }
  }

  void Run() {
    std::vector<Job*> batch;
    for (;;) {
      {
        std::unique_lock lock(mutex);
        queued.wait(lock, [&] { return stopping || !waiting.empty(); });
        if (waiting.empty()) return;
        const std::size_t count = std::min(waiting.size(), kMostPerCommit);
        batch.assign(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
      }
      RunBatch(batch);
      {
        std::lock_guard lock(syncMutex);
        unsynced.insert(unsynced.end(), batch.begin(), batch.end());
      }
      committed.notify_one();
    }
  }

  // Acknowledges the committed transactions once the log holding them is on disk.
  void Sync() {
    std::vector<Job*> jobs;
    for (;;) {
      {
        std::unique_lock lock(syncMutex);
        committed.wait(lock, [&] { return syncStopping || !unsynced.empty(); });
        if (unsynced.empty()) return;
        jobs.swap(unsynced);
      }
      const bool anyCommitted = std::any_of(jobs.begin(), jobs.end(), [](Job* job) { return !job->error; });
      if (anyCommitted && logFile >= 0 && fdatasync(logFile) != 0) {
        // The commits may or may not be on disk: tell their callers so rather than claim they are.
        const std::exception_ptr error = std::make_exception_ptr(
            std::runtime_error(std::string("store: cannot sync the log to disk: ") + std::strerror(errno)));
        for (Job* job : jobs)
          if (!job->error) job->error = error;
      }
      for (Job* job : jobs) {
        if (job->error)
          job->done.set_exception(job->error);
        else
          job->done.set_value();
      }
      jobs.clear();
    }
  }

  void RunBatch(const std::vector<Job*>& batch) {
    std::size_t first = 0;  // the first job of the transaction that is open
    bool open = false;
    const auto failFrom = [&](std::size_t from, std::size_t to, const std::exception_ptr& error) {
      for (std::size_t i = from; i < to; ++i)
        if (!batch[i]->error) batch[i]->error = error;
    };
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (!open) {
        try {
          connection.Step("BEGIN IMMEDIATE");
        } catch (...) {
          failFrom(i, batch.size(), std::current_exception());
          return;
        }
        open = true;
        first = i;
      }
      Job& job = *batch[i];
      try {
        connection.Step("SAVEPOINT request");
        SqliteTransaction transaction(connection);
        (*job.work)(transaction);
        connection.Step("RELEASE request");
      } catch (...) {
        job.error = std::current_exception();
        if (sqlite3_get_autocommit(connection.db)) {
          // SQLite rolled the whole transaction back (a full disk, an I/O error): the jobs before this
          // one in it are lost too.
          failFrom(first, i, job.error);
          open = false;
          continue;
        }
        sqlite3_exec(connection.db, "ROLLBACK TO request; RELEASE request", nullptr, nullptr, nullptr);
      }
    }
    if (!open) return;
    try {
      connection.Step("COMMIT");
    } catch (...) {
      failFrom(first, batch.size(), std::current_exception());
      if (!sqlite3_get_autocommit(connection.db))
        sqlite3_exec(connection.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }

  Connection& connection;
  const int logFile;
  std::mutex mutex;
  std::condition_variable queued;
  std::deque<Job*> waiting;
  bool stopping = false;

  std::mutex syncMutex;
  std::condition_variable committed;
  std::vector<Job*> unsynced;  // committed (or refused) and not yet acknowledged
  bool syncStopping = false;

  std::unique_ptr<Connection> checkpointer;
  std::mutex checkpointMutex;
  std::condition_variable logGrew;
  int logPages = 0;
  bool checkpointStopping = false;

  std::thread thread;
  std::vector<std::thread> syncers;
  std::thread checkpoints;
};

namespace {

std::unique_ptr<SqliteStore::Connection> Open(const std::string& path, bool reader) {
  auto connection = std::make_unique<SqliteStore::Connection>();
  connection->reader = reader;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &connection->db, flags, nullptr) != SQLITE_OK)
    connection->Refuse(path);
  sqlite3_busy_timeout(connection->db, 5000);
  return connection;
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) : path(path) {
  const bool onDisk = path != ":memory:";
  // A file that is damaged, empty or cannot be written is refused as it is, never taken for a new store.
  if (onDisk && store_file::Prepare(path)) store_file::CheckContent(path);
  writerConnection = Open(path, false);
  if (onDisk) {
    store_file::CheckWritable(writerConnection->db, path);
    writerConnection->Exec("PRAGMA journal_mode=WAL", path);
    // A commit is written to the log at once and synced by the writer's syncer before it is acknowledged
    // (see Writer), so a committed request survives a crash of the machine, not only of the process.
    writerConnection->Exec("PRAGMA synchronous=NORMAL", path);
  }
  // All tables or none: a run stopped half-way never leaves a store with only some of them.
  writerConnection->Exec("BEGIN IMMEDIATE", path);
  writerConnection->Exec(kSchema, path);
  writerConnection->Exec("COMMIT", path);
  int logFile = -1;
  if (onDisk) {
    // The log exists once the schema was read in write-ahead mode; it stays while the writer is open.
    const char* log = sqlite3_filename_wal(sqlite3_db_filename(writerConnection->db, "main"));
    logFile = log ? open(log, O_RDONLY | O_CLOEXEC) : -1;
    if (logFile < 0)
      throw std::runtime_error(std::filesystem::path(path).filename().string() +
                               ": cannot open its write-ahead log to sync it: " + std::strerror(errno));
  }
  std::unique_ptr<Connection> checkpointer;
  if (onDisk) {
    checkpointer = Open(path, false);
    // A connection checkpoints only once it has read the file and found it in write-ahead mode.
    checkpointer->Exec("PRAGMA journal_mode=WAL", path);
  }
  writer = std::make_unique<Writer>(*writerConnection, logFile, std::move(checkpointer));
}

std::unique_ptr<SqliteStore> SqliteStore::InMemory() {
  return std::make_unique<SqliteStore>(":memory:");
}

SqliteStore::~SqliteStore() = default;

SqliteStore::Connection* SqliteStore::TakeReader() {
  {
    std::unique_lock lock(readersMutex);
    readerFree.wait(lock, [&] { return !idleReaders.empty() || openReaders < kMostReaders; });
    if (!idleReaders.empty()) {
      Connection* reader = idleReaders.back();
      idleReaders.pop_back();
      return reader;
    }
    ++openReaders;
  }
  try {
    std::unique_ptr<Connection> opened = Open(path, true);
    opened->Exec("PRAGMA query_only=1");
    std::lock_guard lock(readersMutex);
    readers.push_back(std::move(opened));
    return readers.back().get();
  } catch (...) {
    std::lock_guard lock(readersMutex);
    --openReaders;
    readerFree.notify_one();
    throw;
  }
}

void SqliteStore::GiveBack(Connection* reader) {
  {
    std::lock_guard lock(readersMutex);
    idleReaders.push_back(reader);
  }
  readerFree.notify_one();
}

void SqliteStore::Transact(const std::function<void(StoreTransaction&)>& work) {
  // A private in-memory database has no second connection to read on.
  if (path != ":memory:") {
    Connection* reader = TakeReader();
    try {
      reader->Step("BEGIN");
      SqliteTransaction transaction(*reader);
      work(transaction);
      reader->Step("COMMIT");
      GiveBack(reader);
      return;
    } catch (const NeedsWriter&) {
      sqlite3_exec(reader->db, "ROLLBACK", nullptr, nullptr, nullptr);
      GiveBack(reader);
    } catch (...) {
      sqlite3_exec(reader->db, "ROLLBACK", nullptr, nullptr, nullptr);
      GiveBack(reader);
      throw;
    }
  }
  writer->Transact(work);
}

void SqliteStore::TransactWrites(const std::function<void(StoreTransaction&)>& work) {
  writer->Transact(work);
}

}  // namespace backend
