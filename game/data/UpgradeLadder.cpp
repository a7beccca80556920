/*
 * Joins a kind's catalogue row with its creep or trap stats and reads the gold ladder and the
 * evolve step from that pair. EvolvedKind looks up both the kind and its successor through
 * StatsOfKind.
 */
#include "game/data/UpgradeLadder.hpp"

#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"

namespace game {

// A reference has to be returned, so a kind without stats gets a shared empty list, which makes
// LastGoldLevel 0.
const std::vector<int>& KindStats::GoldUpgrade() const {
  static const std::vector<int> none;
  if (creep) return creep->GoldUpgrade;
  return trap ? trap->GoldUpgrade : none;
}

int KindStats::GemCost() const {
  if (creep) return creep->GemsUpgrade;
  return trap ? trap->GemUpgrade : 0;
}

KindStats StatsOfKind(const DatabaseManager& db, int kind) {
  KindStats stats;
  stats.kind = kind;
  if (kind < 0 || static_cast<std::size_t>(kind) >= db.upGradeObjects.size()) return stats;
  const UpGradeObject& entry = db.upGradeObjects[static_cast<std::size_t>(kind)];
  const std::string id = std::to_string(entry.IndexOfList);
  if (entry.IsEnemy)
    stats.creep = db.GetEnemyDataByID(id);
  else
    stats.trap = db.GetTrapDataByID(id);
  // Set only once stats were found, so a catalogue row without stats tests false just like a kind
  // outside the catalogue.
  if (stats.creep || stats.trap) stats.entry = &entry;
  return stats;
}

int EvolvedKind(const DatabaseManager& db, int kind, std::string* fault) {
  const KindStats from = StatsOfKind(db, kind);
  if (!from || from.GemCost() == 0) return -1;
  const int next = kind + 1;
  const KindStats to = StatsOfKind(db, next);
  std::string why;
  // This test has to come first, because to.entry is null when to is empty. Kind 41 gives 42,
  // equal to kTypeTileCount, and stops here.
  if (next >= kTypeTileCount || !to)
    why = "evolves past the last kind";
  else if (to.IsEnemy() != from.IsEnemy())
    why = "evolves into another class";
  else if (to.entry->Stons != from.entry->Stons)
    why = Log::Concat("evolves into a kind of capacity ", to.entry->Stons, " from ", from.entry->Stons);
  if (why.empty()) return next;
  if (fault) *fault = Log::Concat("kind ", kind, " has a gem cost but ", why);
  return -1;
}

}  // namespace game
