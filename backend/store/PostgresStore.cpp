/*
 * Keeps the backend's data in PostgreSQL and runs each unit of work as one serializable
 * transaction. Transact takes a connection from a bounded pool, hands the callback a
 * PostgresTransaction that turns each call into prepared statements, commits, and gives the
 * connection back. On a conflict or a busy session the whole callback runs again, so whatever it
 * does outside the transaction must bear repeating. The constructor brings the schema up to date
 * before any connection can be shared.
 */
#include "backend/store/PostgresStore.hpp"

#include <pqxx/pqxx>

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace backend {
namespace {

// Each entry upgrades the schema by one version; entry i makes version i + 1. Only ever append.
constexpr const char* kUpgrades[] = {
    R"(
CREATE TABLE players(id TEXT PRIMARY KEY, display_name TEXT NOT NULL DEFAULT '',
  created BIGINT NOT NULL, last_active BIGINT NOT NULL, rank_points BIGINT);
CREATE INDEX players_by_points ON players(rank_points);
CREATE TABLE credentials(kind TEXT NOT NULL, key TEXT NOT NULL, player_id TEXT NOT NULL,
  PRIMARY KEY(kind, key));
CREATE INDEX credentials_by_player ON credentials(player_id, kind);
CREATE TABLE sessions(token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, last_used BIGINT NOT NULL);
CREATE INDEX sessions_by_last_use ON sessions(last_used);
CREATE TABLE documents(player_id TEXT NOT NULL, name TEXT NOT NULL, body TEXT NOT NULL,
  PRIMARY KEY(player_id, name));
CREATE TABLE attacks(seq BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL, body TEXT NOT NULL);
CREATE INDEX attacks_by_player ON attacks(player_id, seq);
CREATE SEQUENCE score_turns;
CREATE TABLE scores(player_id TEXT PRIMARY KEY, score BIGINT NOT NULL, reached BIGINT NOT NULL,
  name TEXT NOT NULL, image TEXT NOT NULL);
CREATE INDEX scores_in_order ON scores(score DESC, reached, player_id);
CREATE SEQUENCE push_turns;
CREATE TABLE push_tokens(player_id TEXT NOT NULL, push_id TEXT NOT NULL, registered BIGINT NOT NULL,
  turn BIGINT NOT NULL, PRIMARY KEY(player_id, push_id));
CREATE TABLE messages(id BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL, body TEXT NOT NULL);
CREATE INDEX messages_by_player ON messages(player_id, id);
CREATE TABLE previews(player_id TEXT PRIMARY KEY, bytes BYTEA NOT NULL, upload_id TEXT NOT NULL);
CREATE TABLE raids(attacker TEXT PRIMARY KEY, defender TEXT NOT NULL, started BIGINT NOT NULL,
  state TEXT NOT NULL);
)",
    R"(
CREATE TABLE raid_ledger(seq BIGSERIAL PRIMARY KEY, attacker TEXT NOT NULL, defender TEXT NOT NULL,
  at BIGINT NOT NULL, start INTEGER NOT NULL, golds BIGINT NOT NULL, gems BIGINT NOT NULL,
  nano_chips BIGINT NOT NULL, points BIGINT NOT NULL);
CREATE INDEX raid_ledger_by_attacker ON raid_ledger(attacker, at);
CREATE INDEX raid_ledger_by_defender ON raid_ledger(defender, at);
)",
    R"(
CREATE TABLE granted_receipts(receipt_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, claim TEXT NOT NULL,
  product_id TEXT NOT NULL, granted BIGINT NOT NULL);
)",
};
// Follows the number of scripts, now 3, so appending one raises the version by itself.
constexpr int kSchemaVersion = static_cast<int>(std::size(kUpgrades));

// Taken while the schema is checked, so servers starting together upgrade it once.
constexpr std::int64_t kSchemaLock = 0x4d53'5343'4845'4d41;  // "MSSCHEMA"
// A request that keeps colliding with other servers' transactions gives up after this many tries.
constexpr int kMostTries = 100;

// ScoreOf reads these four columns by position, so their order must stay in step with it. The
// player's present display name wins; if it is empty, or the player row is missing, the name saved
// with the score is shown. The space at the end lets callers append WHERE or ORDER BY.
constexpr const char* kScoreColumns =
    "SELECT s.player_id, COALESCE(NULLIF(p.display_name, ''), s.name), s.score, s.image FROM scores s"
    " LEFT JOIN players p ON p.id = s.player_id ";

// Players find-match may pick: a stored user document (rank points set) and a stored map.
constexpr const char* kEligible =
    " rank_points IS NOT NULL AND id <> $1 AND EXISTS(SELECT 1 FROM documents d WHERE d.player_id = "
    "players.id AND d.name = 'map') ";

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  // unsigned char keeps both halves within 0 to 15; a negative char would index outside the
  // digits. The byte 0x4f gives "4f".
  for (unsigned char c : bytes) {
    text.push_back(kDigits[c >> 4]);
    text.push_back(kDigits[c & 15]);
  }
  return text;
}

// The reverse of Hex, for the text that PostgreSQL's encode gives. It expects pairs of lower-case
// digits and does not check them.
std::string Unhex(const std::string& text) {
  // In ASCII the digits come before the letters, so one comparison tells them apart: 'f' gives 'f'
  // - 'a' + 10 = 15.
  const auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<char>(value(text[i]) << 4 | value(text[i + 1])));
  return bytes;
}

// Thrown when a transaction found its session busy on another server: it waited, and starts again.
struct SessionWasBusy {};

}  // namespace

// One database link together with the names of the statements prepared on it. PostgreSQL keeps
// prepared statements per session, so the names are of use on this link only and must go when it
// goes.
struct PostgresStore::Connection {
  explicit Connection(const std::string& uri) : link(uri) {
    // Serializable transactions lock what they read. A scan of a whole small table would lock all of it
    // and make every other server's write to it a conflict; through the indexes only the rows read are.
    link.set_variable("enable_seqscan", "off");
  }

  // Statements are prepared once per connection, on first use.
  const std::string& Prepared(const std::string& sql) {
    auto found = names.find(sql);
    if (found != names.end()) return found->second;
    // The map grows by one with each new statement, so the names run q0, q1, q2 and do not repeat
    // on this link.
    std::string name = "q" + std::to_string(names.size());
    // Prepared first and remembered afterwards: if prepare throws, the map holds no name that the
    // server does not know.
    link.prepare(name, sql);
    // The returned reference stays valid when the map grows, since unordered_map does not move its
    // elements.
    return names.emplace(sql, std::move(name)).first->second;
  }

  pqxx::connection link;
  std::unordered_map<std::string, std::string> names;
};

namespace {

using Work = pqxx::transaction<pqxx::isolation_level::serializable>;

// Carries out the store's operations inside one open transaction. It owns neither the connection
// nor the transaction, so both must outlive it, as the block in Transact ensures. Nothing written
// here lasts until Transact commits.
class PostgresTransaction : public StoreTransaction {
 public:
  PostgresTransaction(PostgresStore::Connection& connection, Work& work)
      : connection(connection), work(work) {}

  // A taken id changes no row and returns false, which lets NewPlayerId draw another. A key
  // violation would instead abort the whole transaction.
  bool CreatePlayer(const std::string& id, std::int64_t now) override {
    return Run("INSERT INTO players(id, created, last_active) VALUES($1, $2, $2) ON CONFLICT DO NOTHING", id,
               now)
               .affected_rows() == 1;
  }
  std::optional<PlayerRow> FindPlayer(const std::string& id) override {
    pqxx::result r = Run("SELECT display_name, last_active FROM players WHERE id = $1", id);
    if (r.empty()) return std::nullopt;
    return PlayerRow{id, r[0][0].as<std::string>(), r[0][1].as<std::int64_t>()};
  }
  // An unknown id changes no row and raises no error; TouchPlayer, SetRankPoints and TouchSession
  // behave the same way.
  void SetDisplayName(const std::string& id, const std::string& name) override {
    Run("UPDATE players SET display_name = $2 WHERE id = $1", id, name);
  }
  void TouchPlayer(const std::string& id, std::int64_t now) override {
    Run("UPDATE players SET last_active = $2 WHERE id = $1", id, now);
  }

  std::optional<std::string> FindCredential(const std::string& kind, const std::string& key) override {
    pqxx::result r = Run("SELECT player_id FROM credentials WHERE kind = $1 AND key = $2", kind, key);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  }
  bool HasCredentialOfKind(const std::string& playerId, const std::string& kind) override {
    return !Run("SELECT 1 FROM credentials WHERE player_id = $1 AND kind = $2 LIMIT 1", playerId, kind).empty();
  }
  // A credential belongs to one player. Linking one that is already held moves it to the new
  // player without a sign, so a caller that must not do that has to ask FindCredential first.
  void LinkCredential(const std::string& kind, const std::string& key, const std::string& playerId) override {
    Run("INSERT INTO credentials(kind, key, player_id) VALUES($1, $2, $3)"
        " ON CONFLICT(kind, key) DO UPDATE SET player_id = excluded.player_id",
        kind, key, playerId);
  }

  void PutSession(const std::string& tokenHash, const std::string& playerId, std::int64_t now) override {
    Run("INSERT INTO sessions(token_hash, player_id, last_used) VALUES($1, $2, $3)"
        " ON CONFLICT(token_hash) DO UPDATE SET player_id = excluded.player_id, last_used = excluded.last_used",
        tokenHash, playerId, now);
  }
  std::optional<SessionRow> FindSession(const std::string& tokenHash) override {
    // The session's requests take turns across servers. A lock that was free when this transaction's view
    // of the data was taken means no earlier request of the session is still running; a busy one is waited
    // for, and the transaction starts again with a view that holds what that request wrote.
    pqxx::result r = Run(
        "SELECT pg_try_advisory_xact_lock(hashtextextended($1, 0)), player_id, last_used FROM"
        " (SELECT 1) AS one LEFT JOIN sessions ON token_hash = $1",
        tokenHash);
    // The one-row subquery on the left of the join gives a row even for an unknown token, so r[0]
    // exists and the lock is tried in either case.
    if (!r[0][0].as<bool>()) {
      // Waits until the holder's transaction ends. The throw then makes Transact roll back, which
      // also frees this lock, as it belongs to the transaction; the next attempt takes it again
      // above.
      Run("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", tokenHash);
      throw SessionWasBusy{};
    }
    // The column itself is NOT NULL, so a null can only come from the outer join and means the
    // token is unknown.
    if (r[0][1].is_null()) return std::nullopt;
    return SessionRow{r[0][1].as<std::string>(), r[0][2].as<std::int64_t>()};
  }
  void TouchSession(const std::string& tokenHash, std::int64_t now) override {
    Run("UPDATE sessions SET last_used = $2 WHERE token_hash = $1", tokenHash, now);
  }
  // A session last used exactly at the given time is kept.
  void DeleteSessionsUnusedSince(std::int64_t before) override {
    Run("DELETE FROM sessions WHERE last_used < $1", before);
  }

  std::optional<std::string> GetDocument(const std::string& playerId, const std::string& name) override {
    pqxx::result r = Run("SELECT body FROM documents WHERE player_id = $1 AND name = $2", playerId, name);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  }
  void PutDocument(const std::string& playerId, const std::string& name, const std::string& body) override {
    Run("INSERT INTO documents(player_id, name, body) VALUES($1, $2, $3)"
        " ON CONFLICT(player_id, name) DO UPDATE SET body = excluded.body",
        playerId, name, body);
  }
  // A new player has no rank points and so fails the test in kEligible; the first call here makes
  // him a possible match, provided he also has a map.
  void SetRankPoints(const std::string& playerId, std::int64_t points) override {
    Run("UPDATE players SET rank_points = $2 WHERE id = $1", playerId, points);
  }

  // The filter must stay the same as in MatchAt: when n players are counted and nothing is written
  // in between, the indexes 0 to n - 1 each lead to a player.
  std::int64_t CountMatches(const MatchQuery& query) override {
    return Run(std::string("SELECT COUNT(*) FROM players WHERE") + kEligible +
                   "AND rank_points BETWEEN $2 AND $3 AND last_active < $4",
               query.exclude, query.minPoints, query.maxPoints, ActiveBefore(query))[0][0]
        .as<std::int64_t>();
  }
  // Ordering by id gives each index a fixed meaning within the transaction. An index past the last
  // match returns nothing.
  std::optional<std::string> MatchAt(const MatchQuery& query, std::int64_t index) override {
    pqxx::result r = Run(std::string("SELECT id FROM players WHERE") + kEligible +
                             "AND rank_points BETWEEN $2 AND $3 AND last_active < $4 ORDER BY id LIMIT 1 OFFSET $5",
                         query.exclude, query.minPoints, query.maxPoints, ActiveBefore(query), index);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
  }
  // The limit itself is left out: for minPoints 1000 the best answer is 999. When no player fits,
  // MAX still returns one row, holding null, which Nullable turns into nothing. Unlike
  // CountMatches, this does not look at when a player was last active.
  std::optional<std::int64_t> NearestPointsBelow(const std::string& exclude,
                                                 std::int64_t minPoints) override {
    return Nullable(
        Run(std::string("SELECT MAX(rank_points) FROM players WHERE") + kEligible + "AND rank_points < $2",
            exclude, minPoints));
  }
  std::optional<std::int64_t> NearestPointsAbove(const std::string& exclude,
                                                 std::int64_t maxPoints) override {
    return Nullable(
        Run(std::string("SELECT MIN(rank_points) FROM players WHERE") + kEligible + "AND rank_points > $2",
            exclude, maxPoints));
  }

  // The newest record comes first, since seq rises with each insert.
  std::vector<std::string> AttackRecords(const std::string& playerId) override {
    std::vector<std::string> records;
    for (const auto& row : Run("SELECT body FROM attacks WHERE player_id = $1 ORDER BY seq DESC", playerId))
      records.push_back(row[0].as<std::string>());
    return records;
  }
  // The insert comes before the trim, so the new record counts among those kept: with 50 stored
  // and 50 to keep, the 51st goes in and the oldest goes out.
  void AddAttackRecord(const std::string& playerId, const std::string& body, int keepNewest) override {
    Run("INSERT INTO attacks(player_id, body) VALUES($1, $2)", playerId, body);
    Run("DELETE FROM attacks WHERE player_id = $1 AND seq NOT IN"
        " (SELECT seq FROM attacks WHERE player_id = $1 ORDER BY seq DESC LIMIT $2)",
        playerId, std::int64_t{keepNewest});
  }

  // A lower reached ranks first among equal scores. The sequence moves on with each call, even
  // when the old value is kept, so gaps in reached are normal.
  void PutScore(const std::string& playerId, std::int64_t score, const std::string& name,
                const std::string& image) override {
    // `reached` only moves when the score changes, so a player keeps his place among equal scores.
    Run("INSERT INTO scores(player_id, score, reached, name, image) VALUES($1, $2, nextval('score_turns'), $3, $4)"
        " ON CONFLICT(player_id) DO UPDATE SET"
        " reached = CASE WHEN scores.score = excluded.score THEN scores.reached ELSE excluded.reached END,"
        " score = excluded.score, name = excluded.name, image = excluded.image",
        playerId, score, name, image);
  }
  std::vector<ScoreRow> TopScores(int count) override {
    std::vector<ScoreRow> rows;
    for (const auto& row : Run(std::string(kScoreColumns) + "ORDER BY s.score DESC, s.reached, s.player_id LIMIT $1",
                               std::int64_t{count}))
      rows.push_back(ScoreOf(row));
    return rows;
  }
  std::optional<ScoreRow> FindScore(const std::string& playerId) override {
    pqxx::result r = Run(std::string(kScoreColumns) + "WHERE s.player_id = $1", playerId);
    if (r.empty()) return std::nullopt;
    return ScoreOf(r[0]);
  }
  // Counts the rows that TopScores would list before this player, so its three comparisons must
  // match that ORDER BY. First place gives 0. A player without a score gives 0 too, because there
  // is no row to compare with; FindScore tells the two apart.
  std::int64_t ScoresAhead(const std::string& playerId) override {
    return Run("SELECT COUNT(*) FROM scores o, scores me WHERE me.player_id = $1 AND (o.score > me.score OR"
               " (o.score = me.score AND (o.reached < me.reached OR (o.reached = me.reached AND o.player_id < "
               "me.player_id))))",
               playerId)[0][0]
        .as<std::int64_t>();
  }
  std::int64_t ScoreCount() override { return Run("SELECT COUNT(*) FROM scores")[0][0].as<std::int64_t>(); }

  // Registering a known push id again renews its time and turn, so it counts as the newest and is
  // the last to be trimmed. turn settles the order of tokens registered at the same time.
  void AddPushToken(const std::string& playerId, const std::string& pushId, std::int64_t now,
                    int keepNewest) override {
    Run("INSERT INTO push_tokens(player_id, push_id, registered, turn) VALUES($1, $2, $3, nextval('push_turns'))"
        " ON CONFLICT(player_id, push_id) DO UPDATE SET registered = excluded.registered, turn = excluded.turn",
        playerId, pushId, now);
    Run("DELETE FROM push_tokens WHERE player_id = $1 AND push_id NOT IN (SELECT push_id FROM push_tokens"
        " WHERE player_id = $1 ORDER BY registered DESC, turn DESC LIMIT $2)",
        playerId, std::int64_t{keepNewest});
  }
  std::int64_t PushTokenCount(const std::string& playerId) override {
    return Run("SELECT COUNT(*) FROM push_tokens WHERE player_id = $1", playerId)[0][0].as<std::int64_t>();
  }

  // The trim drops the player's oldest messages beyond keepNewest, whether or not they were
  // fetched. Ids come from one sequence for all players, so a player's own ids rise but have gaps.
  std::int64_t AddMessage(const std::string& playerId, const std::string& body, int keepNewest) override {
    const std::int64_t id =
        Run("INSERT INTO messages(player_id, body) VALUES($1, $2) RETURNING id", playerId, body)[0][0]
            .as<std::int64_t>();
    Run("DELETE FROM messages WHERE player_id = $1 AND id NOT IN"
        " (SELECT id FROM messages WHERE player_id = $1 ORDER BY id DESC LIMIT $2)",
        playerId, std::int64_t{keepNewest});
    return id;
  }
  // Takes ids above after, oldest first, so passing the last id received continues where the
  // previous call stopped, even when limit cut it short.
  std::vector<StoredMessage> MessagesAfter(const std::string& playerId, std::int64_t after,
                                           int limit) override {
    std::vector<StoredMessage> messages;
    for (const auto& row : Run("SELECT id, body FROM messages WHERE player_id = $1 AND id > $2 ORDER BY id LIMIT $3",
                               playerId, after, std::int64_t{limit}))
      messages.push_back({row[0].as<std::int64_t>(), row[1].as<std::string>()});
    return messages;
  }
  // The id upTo is deleted as well, which fits MessagesAfter leaving out the id it is given.
  void DeleteMessagesUpTo(const std::string& playerId, std::int64_t upTo) override {
    Run("DELETE FROM messages WHERE player_id = $1 AND id <= $2", playerId, upTo);
  }

  // The bytes travel as hexadecimal text because a text parameter cannot hold zero bytes or
  // arbitrary binary data; decode restores them for the BYTEA column. The text sent is twice as
  // long as the image.
  void PutPreview(const std::string& playerId, const std::string& bytes,
                  const std::string& uploadId) override {
    Run("INSERT INTO previews(player_id, bytes, upload_id) VALUES($1, decode($2, 'hex'), $3)"
        " ON CONFLICT(player_id) DO UPDATE SET bytes = excluded.bytes, upload_id = excluded.upload_id",
        playerId, Hex(bytes), uploadId);
  }
  std::optional<std::string> GetPreview(const std::string& playerId) override {
    pqxx::result r = Run("SELECT encode(bytes, 'hex') FROM previews WHERE player_id = $1", playerId);
    if (r.empty()) return std::nullopt;
    return Unhex(r[0][0].as<std::string>());
  }

  std::optional<RaidRow> GetRaid(const std::string& attacker) override {
    // Locked until the transaction ends: two servers never write back the same raid at once.
    pqxx::result r = Run("SELECT defender, started, state FROM raids WHERE attacker = $1 FOR UPDATE", attacker);
    if (r.empty()) return std::nullopt;
    return RaidRow{attacker, r[0][0].as<std::string>(), r[0][1].as<std::int64_t>(), r[0][2].as<std::string>()};
  }
  // The attacker is the key, so a player has at most one raid, and storing a new one overwrites
  // the defender, the start time and the state together.
  void PutRaid(const RaidRow& raid) override {
    Run("INSERT INTO raids(attacker, defender, started, state) VALUES($1, $2, $3, $4)"
        " ON CONFLICT(attacker) DO UPDATE SET defender = excluded.defender, started = excluded.started,"
        " state = excluded.state",
        raid.attacker, raid.defender, raid.startedAt, raid.state);
  }

  // start is stored as 1 or 0 so that SUM(start) in TallyRaids counts raids begun, while entries
  // for losses add nothing to that count.
  void AddRaidEntry(const RaidEntry& entry) override {
    Run("INSERT INTO raid_ledger(attacker, defender, at, start, golds, gems, nano_chips, points)"
        " VALUES($1, $2, $3, $4, $5, $6, $7, $8)",
        entry.attacker, entry.defender, entry.at, std::int64_t{entry.start ? 1 : 0}, entry.taken.golds,
        entry.taken.gems, entry.taken.nanoChips, entry.taken.points);
  }
  RaidTally TallyRaids(const std::string& attacker, const std::string& defender, std::int64_t since) override {
    // Serializable: two servers' raids on one defender cannot both pass the bound on the same tally.
    pqxx::result r = Run(
        "SELECT COALESCE(SUM(start), 0), COALESCE(SUM(golds), 0), COALESCE(SUM(gems), 0),"
        " COALESCE(SUM(nano_chips), 0), COALESCE(SUM(points), 0) FROM raid_ledger"
        " WHERE at >= $3 AND ($1 = '' OR attacker = $1) AND ($2 = '' OR defender = $2)",
        attacker, defender, since);
    // Columns are read by position: the starts first, then golds, gems, nano_chips and points, in
    // the order RaidTally is filled below. COALESCE in the query makes a tally over no rows 0
    // rather than null.
    const auto at = [&](int column) { return r[0][column].as<std::int64_t>(); };
    return RaidTally{at(0), {at(1), at(2), at(3), at(4)}};
  }
  // An entry made exactly at the given time stays, in line with TallyRaids, which counts from
  // since onward.
  void DeleteRaidEntriesBefore(std::int64_t before) override {
    Run("DELETE FROM raid_ledger WHERE at < $1", before);
  }

  std::optional<ReceiptRow> FindReceipt(const std::string& receiptId) override {
    pqxx::result r =
        Run("SELECT player_id, claim, product_id, granted FROM granted_receipts WHERE receipt_id = $1", receiptId);
    if (r.empty()) return std::nullopt;
    return ReceiptRow{r[0][0].as<std::string>(), r[0][1].as<std::string>(), r[0][2].as<std::string>(),
                      r[0][3].as<std::int64_t>()};
  }
  // There is no ON CONFLICT clause here, unlike in PutDocument: a second insert of one receipt
  // fails instead of replacing the player it was granted to. Callers therefore look with
  // FindReceipt first.
  void PutReceipt(const std::string& receiptId, const ReceiptRow& row) override {
    // Serializable: two servers claiming one receipt at once cannot both insert it.
    Run("INSERT INTO granted_receipts(receipt_id, player_id, claim, product_id, granted) VALUES($1, $2, $3, $4, $5)",
        receiptId, row.playerId, row.claim, row.productId, row.grantedAt);
  }

 private:
  // Every statement of this class passes through here. The arguments fill $1, $2 and so on in
  // order, so they must match the SQL in number and position.
  template <typename... Args>
  pqxx::result Run(const std::string& sql, Args&&... args) {
    return work.exec_prepared(connection.Prepared(sql), std::forward<Args>(args)...);
  }
  // No limit becomes the largest 64-bit number, so one prepared statement serves queries with and
  // without an activity limit.
  static std::int64_t ActiveBefore(const MatchQuery& query) {
    return query.activeBefore.value_or(std::numeric_limits<std::int64_t>::max());
  }
  static std::optional<std::int64_t> Nullable(const pqxx::result& r) {
    if (r.empty() || r[0][0].is_null()) return std::nullopt;
    return r[0][0].as<std::int64_t>();
  }
  static ScoreRow ScoreOf(const pqxx::row& row) {
    return {row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::int64_t>(),
            row[3].as<std::string>()};
  }

  PostgresStore::Connection& connection;
  Work& work;
};

// Runs outside a pqxx transaction because the advisory lock has to span several separate ones, one
// for each step. A second server waits at the lock, then reads the version the first one left and
// finds nothing more to do.
void Upgrade(pqxx::connection& link) {
  pqxx::nontransaction session(link);
  session.exec("SELECT pg_advisory_lock(" + std::to_string(kSchemaLock) + ")");
  try {
    session.exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    pqxx::result r = session.exec("SELECT version FROM schema_version");
    // An empty table means that no script has run yet, so the loop starts at kUpgrades[0].
    const int version = r.empty() ? 0 : r[0][0].as<int>();
    // A server older than the database stops here rather than work on tables it does not know.
    if (version > kSchemaVersion)
      throw std::runtime_error("store: the database holds schema version " + std::to_string(version) +
                               ", newer than this server's " + std::to_string(kSchemaVersion));
    for (int next = version; next < kSchemaVersion; ++next) {
      // Each script commits together with its version number. If the third one fails, the database
      // stays at version 2 and the next start goes on from there.
      session.exec("BEGIN");
      session.exec(kUpgrades[next]);
      // The first step creates the table's single row, which the later steps update.
      session.exec(next == 0 ? "INSERT INTO schema_version(version) VALUES(1)"
                             : "UPDATE schema_version SET version = " + std::to_string(next + 1));
      session.exec("COMMIT");
    }
  } catch (...) {
    try {
      // The rollback must come first, as PostgreSQL refuses other statements in a failed
      // transaction. Errors during this cleanup are dropped so that the caller sees the original
      // one.
      session.exec("ROLLBACK");
      session.exec("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLock) + ")");
    } catch (...) {
    }
    throw;
  }
  session.exec("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLock) + ")");
}

}  // namespace

// Opens one connection at once, so a wrong address or a failed upgrade shows at startup instead of
// at the first request, and keeps it as the pool's first. The error for a newer schema is no
// pqxx::failure and passes through unchanged.
PostgresStore::PostgresStore(const std::string& uri, int maxConnections)
    : uri(uri), maxConnections(maxConnections) {
  try {
    auto first = std::make_unique<Connection>(uri);
    Upgrade(first->link);
    idle.push_back(std::move(first));
    open = 1;
  } catch (const pqxx::failure& failure) {
    throw std::runtime_error(std::string("store: cannot open the PostgreSQL database: ") + failure.what());
  }
}

// Defined here because destroying the idle connections needs the full definition of Connection,
// which this file holds.
PostgresStore::~PostgresStore() = default;

bool PostgresStore::IsUri(std::string_view text) {
  return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

int PostgresStore::SchemaVersion() {
  return kSchemaVersion;
}

// Hands out an idle connection or opens a new one while fewer than maxConnections exist; otherwise
// it waits, with no time limit. The caller owns the connection and must return its place through
// GiveBack.
std::unique_ptr<PostgresStore::Connection> PostgresStore::Take() {
  {
    std::unique_lock lock(mutex);
    connectionFree.wait(lock, [&] { return !idle.empty() || open < maxConnections; });
    if (!idle.empty()) {
      std::unique_ptr<Connection> connection = std::move(idle.back());
      idle.pop_back();
      return connection;
    }
    // The place is claimed under the lock and the connection opened after it is released, so two
    // threads cannot take the last place and a slow connect does not hold up the others.
    ++open;
  }
  try {
    return std::make_unique<Connection>(uri);
  } catch (...) {
    std::lock_guard lock(mutex);
    // The claimed place is given up again and a waiting thread woken; otherwise each failed
    // connect would shrink the pool for good.
    --open;
    connectionFree.notify_one();
    throw;
  }
}

// open counts idle connections and those in use. A null or closed connection is not kept, so its
// place is freed and a later Take can open a fresh one. Either outcome lets a waiting thread go
// on, hence the notification in both cases.
void PostgresStore::GiveBack(std::unique_ptr<Connection> connection) {
  {
    std::lock_guard lock(mutex);
    if (connection && connection->link.is_open())
      idle.push_back(std::move(connection));
    else
      --open;
  }
  connectionFree.notify_one();
}

// Runs work until it commits, fails for another reason or has used up kMostTries attempts. Each
// attempt has a new transaction and a new view of the data, so work must not carry over what it
// read in an earlier one unless that stays sound.
void PostgresStore::Transact(const std::function<void(StoreTransaction&)>& work) {
  for (int attempt = 1;; ++attempt) {
    std::unique_ptr<Connection> connection = Take();
    try {
      {
        // The inner block destroys the transaction before GiveBack runs. Otherwise another thread
        // could receive a connection that still has a transaction open.
        Work transaction(connection->link);
        PostgresTransaction store(*connection, transaction);
        work(store);
        transaction.commit();
      }
      GiveBack(std::move(connection));
      return;
    } catch (const SessionWasBusy&) {
      GiveBack(std::move(connection));
      // No pause is needed before the next try, because FindSession has already waited for the
      // other request to end.
      if (attempt >= kMostTries) throw std::runtime_error("store: the session stayed busy");
    } catch (const pqxx::statement_completion_unknown&) {
      // Whether it committed is unknown: running it again could apply it twice.
      connection.reset();
      // The connection is closed, so only its place returns to the pool. In libpqxx this exception
      // is a kind of transaction_rollback, so its branch must stand before the next one, which
      // would run the work again.
      GiveBack(nullptr);
      throw;
    } catch (const pqxx::transaction_rollback& conflict) {
      // Another server's transaction touched the same rows: take turns and try again.
      GiveBack(std::move(connection));
      if (attempt >= kMostTries) throw std::runtime_error(std::string("store: ") + conflict.what());
      // Seeded once per thread, so threads and servers that collided are likely to draw different
      // waits.
      thread_local std::minstd_rand jitter(std::random_device{}());
      // The upper limit doubles with each attempt and then stays: 400 microseconds after the
      // first, 1600 after the third, 25600 from the seventh on. The random wait below it keeps the
      // rivals from meeting again in step.
      const int most = 200 << std::min(attempt, 7);  // up to about 25 ms
      std::this_thread::sleep_for(std::chrono::microseconds(jitter() % most));
    } catch (const pqxx::broken_connection& broken) {
      // A lost connection is not retried: it is thrown away, its place is freed and the caller
      // gets the error.
      connection.reset();
      GiveBack(nullptr);
      throw std::runtime_error(std::string("store: lost the PostgreSQL connection: ") + broken.what());
    } catch (...) {
      // A BackendError from a handler ends up here too. Its transaction was destroyed without a
      // commit, so its writes are rolled back and the connection can serve the next request.
      GiveBack(std::move(connection));
      throw;
    }
  }
}

}  // namespace backend
