/*
 * Draws capsule contents from weighted tables and reads those tables from JSON. A draw goes in
 * steps: RandomType picks the class, the class table picks an entry, and a creep or trap entry
 * then picks a rank. Shares are counted down from 100, so high rolls go to the first entries.
 * ReadCapsuleTables parses the text, drops entries with unknown kinds or negative shares and
 * reports lists that are too short, and the draws do not repeat those checks.
 */
#include "game/economy/CapsuleInfor.hpp"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Log.hpp"
#include "game/data/Json.hpp"

namespace game {

namespace {

// Walks the entries in order with a running share s; the first entry with r >= 100 - s is drawn, and the
// first entry when the shares run out before r is reached.
template <class Entry, class Share>
const Entry* DrawEntry(const std::vector<Entry>& entries, float r, Share share) {
  // The only case that gives null: DrawRank turns it into 0, and the class tables hand it on to
  // their caller.
  if (entries.empty()) return nullptr;
  float s = 0;
  for (const Entry& entry : entries) {
    s += share(entry);
    // With shares 50, 30 and 20 the bounds are 50, 20 and 0: a roll of 50 or more takes the first
    // entry, one from 20 up to 50 the second, and a lower one the third.
    if (r >= 100 - s) return &entry;
  }
  // Reached when the shares add up to less than the roll needs: with 40 and 30 the last bound is
  // 30, so a roll of 10 lands here and the first entry gains the unassigned 30.
  return &entries.front();
}

// Checked rows have ranks of at least 1, which leaves 0 free to mean that there was no row.
int DrawRank(const std::vector<Rank>& ranks, float r) {
  const Rank* row = DrawEntry(ranks, r, [](const Rank& x) { return x.rankPercent; });
  return row ? row->rank : 0;
}

// Works for every class entry type, since they all name their share dropPercent; Rank calls it
// rankPercent and so brings its own lambda.
float DropOf(const auto& entry) {
  return entry.dropPercent;
}

}  // namespace

int TypeEnemiesInfor::RandomRank(float r) const {
  return DrawRank(listRankEnemies, r);
}
int TypeTrapInfor::RandomRank(float r) const {
  return DrawRank(listRankTrap, r);
}

// The result points into the list, so it is valid only until that list is changed or destroyed.
// The same holds for the other class draws below.
const TypeCharacterInfor* CharatersGacha::RandomCharacter(float r) const {
  return DrawEntry(listCharaters, r, [](const auto& e) { return DropOf(e); });
}
const TypeEnemiesInfor* EnemiesGacha::RandomEnemies(float r) const {
  return DrawEntry(listEnemies, r, [](const auto& e) { return DropOf(e); });
}
const TypeTrapInfor* TrapsGacha::RandomTraps(float r) const {
  return DrawEntry(listTraps, r, [](const auto& e) { return DropOf(e); });
}
const TypeObjectsGachaInfor* ObjectsGacha::RandomObjectsGacha(float r) const {
  return DrawEntry(listObjectsGacha, r, [](const auto& e) { return DropOf(e); });
}
const TypeFoodInfor* FoodGacha::RandomFood(float r) const {
  return DrawEntry(listFoods, r, [](const auto& e) { return DropOf(e); });
}

// Lowers one threshold by each class share in turn. With characters 10, enemies 40, traps 30 and
// objects 15 the thresholds are 90, 50, 20 and 5, and a roll of 5 or less is food. The comparison
// is strict, unlike the one in DrawEntry, so a roll of 100 does not pick characters when their
// share is 0.
TypeCapsule CapsuleInfor::RandomType(float r) const {
  float threshold = 100 - characters.typePercent;
  if (r > threshold) return TypeCapsule::Character;
  threshold -= enemies.typePercent;
  if (r > threshold) return TypeCapsule::Enemy;
  threshold -= traps.typePercent;
  if (r > threshold) return TypeCapsule::Trap;
  threshold -= objectsGacha.typePercent;
  if (r > threshold) return TypeCapsule::Object;
  return TypeCapsule::Food;
}

// ---- the table document ----

template <RecordRef<Rank> R, class V>
void Fields(R& r, V& v) {
  v("rank", r.rank);
  v("rankPercent", r.rankPercent);
}
MECHASQUAD_JSON_RECORD(Rank)

template <RecordRef<TypeCharacterInfor> R, class V>
void Fields(R& r, V& v) {
  // The table records give no ranges. Kinds, ranks and shares are checked after the read instead,
  // so a bad value costs one entry and not the whole table.
  v("typeCharacter", r.typeCharacter);
  v("dropPercent", r.dropPercent);
  v("rank", r.rank);
}
MECHASQUAD_JSON_RECORD(TypeCharacterInfor)

template <RecordRef<TypeEnemiesInfor> R, class V>
void Fields(R& r, V& v) {
  v("typeEnemies", r.typeEnemies);
  v("dropPercent", r.dropPercent);
  v("listRankEnemies", r.listRankEnemies, json::Cap{json::kMaxTableListEntries});
  v("rank", r.rank);
  v("level", r.level);
}
MECHASQUAD_JSON_RECORD(TypeEnemiesInfor)

template <RecordRef<TypeTrapInfor> R, class V>
void Fields(R& r, V& v) {
  v("typeTrap", r.typeTrap);
  v("dropPercent", r.dropPercent);
  v("listRankTrap", r.listRankTrap, json::Cap{json::kMaxTableListEntries});
  v("rank", r.rank);
  v("level", r.level);
}
MECHASQUAD_JSON_RECORD(TypeTrapInfor)

template <RecordRef<TypeObjectsGachaInfor> R, class V>
void Fields(R& r, V& v) {
  v("typeObjectsGacha", r.typeObjectsGacha);
  v("dropPercent", r.dropPercent);
}
MECHASQUAD_JSON_RECORD(TypeObjectsGachaInfor)

template <RecordRef<TypeFoodInfor> R, class V>
void Fields(R& r, V& v) {
  v("typeFood", r.typeFood);
  v("dropPercent", r.dropPercent);
}
MECHASQUAD_JSON_RECORD(TypeFoodInfor)

template <RecordRef<CharatersGacha> R, class V>
void Fields(R& r, V& v) {
  v("listCharaters", r.listCharaters, json::Cap{json::kMaxTableListEntries});
  v("typePercent", r.typePercent);
}
MECHASQUAD_JSON_RECORD(CharatersGacha)

template <RecordRef<EnemiesGacha> R, class V>
void Fields(R& r, V& v) {
  v("listEnemies", r.listEnemies, json::Cap{json::kMaxTableListEntries});
  v("typePercent", r.typePercent);
}
MECHASQUAD_JSON_RECORD(EnemiesGacha)

template <RecordRef<TrapsGacha> R, class V>
void Fields(R& r, V& v) {
  v("listTraps", r.listTraps, json::Cap{json::kMaxTableListEntries});
  v("typePercent", r.typePercent);
}
MECHASQUAD_JSON_RECORD(TrapsGacha)

template <RecordRef<ObjectsGacha> R, class V>
void Fields(R& r, V& v) {
  v("listObjectsGacha", r.listObjectsGacha, json::Cap{json::kMaxTableListEntries});
  v("typePercent", r.typePercent);
}
MECHASQUAD_JSON_RECORD(ObjectsGacha)

template <RecordRef<FoodGacha> R, class V>
void Fields(R& r, V& v) {
  v("listFoods", r.listFoods, json::Cap{json::kMaxTableListEntries});
  v("typePercent", r.typePercent);
}
MECHASQUAD_JSON_RECORD(FoodGacha)

template <RecordRef<CapsuleInfor> R, class V>
void Fields(R& r, V& v) {
  v("typeCapsule", r.typeCapsule);
  v("characters", r.characters);
  v("enemies", r.enemies);
  v("traps", r.traps);
  v("objectsGacha", r.objectsGacha);
  v("foodGacha", r.foodGacha);
}
MECHASQUAD_JSON_RECORD(CapsuleInfor)

template <RecordRef<CapsuleTables> R, class V>
void Fields(R& r, V& v) {
  // kMaxTableRows caps the capsules of a list; kMaxTableListEntries caps the entries inside each
  // capsule.
  v("listCapsult", r.listCapsult, json::Cap{json::kMaxTableRows});
  v("listCapsulesGacha", r.listCapsulesGacha, json::Cap{json::kMaxTableRows});
  v("listCapsulesDailyDeals", r.listCapsulesDailyDeals, json::Cap{json::kMaxTableRows});
}
MECHASQUAD_JSON_RECORD(CapsuleTables)

// ---- checks of the read table ----

namespace {

bool OneOf(int value, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// Applies the entry rules and collects the faults in the caller's list, which is held by reference
// and must outlive this object.
class EntryCheck {
 public:
  explicit EntryCheck(std::vector<std::string>& faults) : faults_(faults) {}

  // Drops the entries bad() names, with one logged line each.
  template <class Entry, class Bad>
  void Drop(std::vector<Entry>& entries, const std::string& where, Bad bad) {
    // Survivors keep their order, which the draws depend on: DrawEntry walks the list from the
    // front and falls back to its first entry.
    std::vector<Entry> kept;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // bad gives the reason to drop an entry, or null to keep it. The index counts positions as
      // read, so it still matches the document after earlier drops.
      if (const char* why = bad(entries[i]))
        Fault(Log::Concat(where, "[", i, "]: ", why, "; entry dropped"));
      else
        kept.push_back(std::move(entries[i]));
    }
    // Shares are not rescaled. If the 20 is dropped from 50, 30 and 20, rolls below 20 fall back
    // to the first entry, which then has 70 in effect.
    entries = std::move(kept);
  }
  void Fault(std::string line) {
    // Logged before the move below, which leaves line without a dependable value.
    Log::Error("capsule_draws: ", line);
    faults_.push_back(std::move(line));
  }

 private:
  std::vector<std::string>& faults_;
};

// A negative share would lower the running sum in DrawEntry and take chances from the entries
// after it. A share of 0 is accepted.
const char* BadShare(float share) {
  return share < 0 ? "negative share" : nullptr;
}

// An empty list is refused because RandomRank would give 0 for it. One bad row drops the whole
// entry, not just that row.
const char* BadRanks(const std::vector<Rank>& ranks) {
  if (ranks.empty()) return "no rank rows";
  for (const Rank& row : ranks)
    if (row.rank < 1 || row.rankPercent < 0) return "a rank row below 1 or with a negative share";
  return nullptr;
}

void CheckCapsule(CapsuleInfor& capsule, const std::string& where, EntryCheck& check) {
  check.Drop(capsule.characters.listCharaters, where + ".characters", [](const TypeCharacterInfor& e) {
    if (e.typeCharacter < 1 || e.typeCharacter > 6) return "unknown mecha";
    if (e.rank < 1 || e.rank > 5) return "stars outside 1 to 5";
    return BadShare(e.dropPercent);
  });
  check.Drop(capsule.enemies.listEnemies, where + ".enemies", [](const TypeEnemiesInfor& e) {
    // Only the first kind of each family is accepted, because the drawn rank is added to it; 12,
    // the second fan creep, is refused.
    if (!OneOf(e.typeEnemies, {11, 13, 15, 16, 22, 25, 27, 30, 32, 33, 34, 38})) return "unknown creep family";
    if (const char* bad = BadRanks(e.listRankEnemies)) return bad;
    return BadShare(e.dropPercent);
  });
  check.Drop(capsule.traps.listTraps, where + ".traps", [](const TypeTrapInfor& e) {
    if (!OneOf(e.typeTrap, {4, 6, 17, 19, 21})) return "unknown trap family";
    if (const char* bad = BadRanks(e.listRankTrap)) return bad;
    return BadShare(e.dropPercent);
  });
  check.Drop(capsule.objectsGacha.listObjectsGacha, where + ".objectsGacha", [](const TypeObjectsGachaInfor& e) {
    if (!OneOf(e.typeObjectsGacha, {3, 8, 9, 10})) return "unknown base object";
    return BadShare(e.dropPercent);
  });
  check.Drop(capsule.foodGacha.listFoods, where + ".foodGacha", [](const TypeFoodInfor& e) {
    if (e.typeFood < 0 || e.typeFood > 2) return "unknown experience item";
    return BadShare(e.dropPercent);
  });
}

// Only entries inside the capsules are dropped, never a capsule, so the positions by which the
// lists are indexed keep their meaning. A list shorter than needed is reported but stays as read.
void CheckList(std::vector<CapsuleInfor>& list, const char* name, std::size_t needed, EntryCheck& check) {
  for (std::size_t i = 0; i < list.size(); ++i) CheckCapsule(list[i], Log::Concat(name, "[", i, "]"), check);
  if (list.size() < needed) check.Fault(Log::Concat(name, ": ", list.size(), " capsules, ", needed, " needed"));
}

}  // namespace

ReadResult ReadCapsuleTables(std::string_view text, CapsuleTables& tables, std::vector<std::string>& faults) {
  ReadResult result = json::ReadDocument(text, tables, "capsule_draws");
  // After a failed read tables still holds what the caller had in it, so the entry checks must not
  // run on it.
  if (!result) {
    faults.push_back(Log::Concat("capsule_draws.json: ", result.Describe()));
    return result;
  }
  EntryCheck check(faults);
  CheckList(tables.listCapsult, "listCapsult", 3, check);
  // One capsule for each of the four TypeGacha values.
  CheckList(tables.listCapsulesGacha, "listCapsulesGacha", 4, check);
  // Indexed by league / 2, so 5 capsules cover leagues 0 to 9.
  CheckList(tables.listCapsulesDailyDeals, "listCapsulesDailyDeals", kDailyDealCapsuleCount, check);
  // Dropped entries and short lists do not fail the read; they show only in faults and the log.
  return result;
}

}  // namespace game
