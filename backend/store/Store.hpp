#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the backend keeps everything. A request runs as one transaction: all of its writes land, or none.
namespace backend {

// A stored document nested deeper than this is damage: built, it would overflow the stack when written out.
inline constexpr std::size_t kMostStoredNesting = 64;

struct PlayerRow {
  std::string id;
  std::string displayName;
  std::int64_t lastActive = 0;
};

struct SessionRow {
  std::string playerId;
  std::int64_t lastUsed = 0;
};

struct ScoreRow {
  std::string playerId;
  std::string name;  // the account's display name, or the name given when the score was submitted
  std::int64_t score = 0;
  std::string image;
};

struct StoredMessage {
  std::int64_t id = 0;
  std::string body;
};

struct RaidRow {
  std::string attacker;
  std::string defender;
  std::int64_t startedAt = 0;
  std::string state;  // JSON kept by the raid rules
};

// What raids took from a defender: currencies lost and rank points gained.
struct RaidTaken {
  std::int64_t golds = 0;
  std::int64_t gems = 0;
  std::int64_t nanoChips = 0;
  std::int64_t points = 0;
};

// One line of the raid ledger: a raid's start (nothing taken yet), or what one of its write-backs took.
struct RaidEntry {
  std::string attacker;
  std::string defender;
  std::int64_t at = 0;
  bool start = false;
  RaidTaken taken;
};

struct RaidTally {
  std::int64_t starts = 0;
  RaidTaken taken;
};

// Filters of a find-match query: players other than `exclude` that hold a user and a map document, with rank
// points in [minPoints, maxPoints]; with `activeBefore`, only those whose last activity is older than it.
struct MatchQuery {
  std::string exclude;
  std::int64_t minPoints = 0;
  std::int64_t maxPoints = 0;
  std::optional<std::int64_t> activeBefore;
};

class StoreTransaction {
 public:
  virtual ~StoreTransaction() = default;

  // Players. CreatePlayer is false when the id is already taken.
  virtual bool CreatePlayer(const std::string& id, std::int64_t now) = 0;
  virtual std::optional<PlayerRow> FindPlayer(const std::string& id) = 0;
  virtual void SetDisplayName(const std::string& id, const std::string& name) = 0;
  virtual void TouchPlayer(const std::string& id, std::int64_t now) = 0;

  // Credentials that lead to a player: kind "device" (key: a hash of the device id) or an identity provider
  // (key: the subject id).
  virtual std::optional<std::string> FindCredential(const std::string& kind, const std::string& key) = 0;
  virtual bool HasCredentialOfKind(const std::string& playerId, const std::string& kind) = 0;
  virtual void LinkCredential(const std::string& kind, const std::string& key,
                              const std::string& playerId) = 0;

  // Sessions, keyed by a hash of the session token.
  virtual void PutSession(const std::string& tokenHash, const std::string& playerId, std::int64_t now) = 0;
  virtual std::optional<SessionRow> FindSession(const std::string& tokenHash) = 0;
  virtual void TouchSession(const std::string& tokenHash, std::int64_t now) = 0;
  virtual void DeleteSessionsUnusedSince(std::int64_t before) = 0;

  // Documents by name ("user", "listPlayer", "map", "gacha", "camepangea"), kept as JSON text.
  virtual std::optional<std::string> GetDocument(const std::string& playerId, const std::string& name) = 0;
  virtual void PutDocument(const std::string& playerId, const std::string& name, const std::string& body) = 0;
  // The stored document with one top-level member set to a value (valueJson: its JSON text), as text, and not
  // stored: nothing when there is no such document, an empty text when the stored one is not a readable JSON
  // object. Here by parsing it; a store that edits JSON itself does it there, at a fraction of the cost.
  virtual std::optional<std::string> DocumentWithMember(const std::string& playerId, const std::string& name,
                                                        const std::string& member, const std::string& valueJson);
  // The rank points of the stored user document, kept beside it for find-match.
  virtual void SetRankPoints(const std::string& playerId, std::int64_t points) = 0;

  virtual std::int64_t CountMatches(const MatchQuery& query) = 0;
  // The index-th match in a fixed order; index below CountMatches.
  virtual std::optional<std::string> MatchAt(const MatchQuery& query, std::int64_t index) = 0;
  // The nearest rank points of eligible players below minPoints and above maxPoints.
  virtual std::optional<std::int64_t> NearestPointsBelow(const std::string& exclude,
                                                         std::int64_t minPoints) = 0;
  virtual std::optional<std::int64_t> NearestPointsAbove(const std::string& exclude,
                                                         std::int64_t maxPoints) = 0;

  // The revenge list: newest first, the oldest dropped beyond keepNewest.
  virtual std::vector<std::string> AttackRecords(const std::string& playerId) = 0;
  virtual void AddAttackRecord(const std::string& playerId, const std::string& body, int keepNewest) = 0;

  // Leaderboard, ordered by score (highest first), then by who reached his score first.
  virtual void PutScore(const std::string& playerId, std::int64_t score, const std::string& name,
                        const std::string& image) = 0;
  virtual std::vector<ScoreRow> TopScores(int count) = 0;
  virtual std::optional<ScoreRow> FindScore(const std::string& playerId) = 0;
  virtual std::int64_t ScoresAhead(const std::string& playerId) = 0;
  virtual std::int64_t ScoreCount() = 0;

  // Push registrations; the oldest dropped beyond keepNewest per player.
  virtual void AddPushToken(const std::string& playerId, const std::string& pushId, std::int64_t now,
                            int keepNewest) = 0;
  virtual std::int64_t PushTokenCount(const std::string& playerId) = 0;

  // Messages waiting for a client, ids rising; the oldest dropped beyond keepNewest per player.
  virtual std::int64_t AddMessage(const std::string& playerId, const std::string& body, int keepNewest) = 0;
  virtual std::vector<StoredMessage> MessagesAfter(const std::string& playerId, std::int64_t after,
                                                   int limit) = 0;
  virtual void DeleteMessagesUpTo(const std::string& playerId, std::int64_t upTo) = 0;

  // Base previews, one object per player.
  virtual void PutPreview(const std::string& playerId, const std::string& bytes,
                          const std::string& uploadId) = 0;
  virtual std::optional<std::string> GetPreview(const std::string& playerId) = 0;

  // The current raid of an attacker, replaced by his next one.
  virtual std::optional<RaidRow> GetRaid(const std::string& attacker) = 0;
  virtual void PutRaid(const RaidRow& raid) = 0;

  // The raid ledger, which bounds raids across raids. TallyRaids sums the entries at or after `since` of this
  // attacker (empty: any) on this defender (empty: any). Entries before `before` are no longer needed.
  virtual void AddRaidEntry(const RaidEntry& entry) = 0;
  virtual RaidTally TallyRaids(const std::string& attacker, const std::string& defender, std::int64_t since) = 0;
  virtual void DeleteRaidEntriesBefore(std::int64_t before) = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  // Runs work in one transaction: commits when it returns, rolls back and rethrows when it throws.
  // Safe to call from many threads; transactions do not overlap.
  virtual void Transact(const std::function<void(StoreTransaction&)>& work) = 0;
  // The same for work expected to write: a store that serves reads apart from writes may send it straight
  // to where writes go. Only a hint: work that turns out to write nothing is served all the same.
  virtual void TransactWrites(const std::function<void(StoreTransaction&)>& work) { Transact(work); }
};

}  // namespace backend
