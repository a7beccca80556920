/*
 * Resolves a placeable kind to its catalogue row and from there to a creep or a trap record, then
 * answers level, price and stat questions from whichever was found. Of builds the record; the
 * other methods try creep first, then trap, and fall back to zero, an empty text or no value when
 * there is neither.
 */
#include "game/data/PlaceableStats.hpp"

#include <vector>

#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"

namespace game {

namespace {
// Turns a level counted from 1 into an index: with three entries, level 3 reads list[2], while
// levels 0 and 4 give zero.
template <class T>
T At(const std::vector<T>& list, int level) {
  return level >= 1 && level <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(level - 1)] : T{};
}

// The forms of a family are consecutive kinds of the same class, each with levels.
bool SameFamily(const PlaceableStats& a, const PlaceableStats& b) {
  return a.valid() && b.valid() && a.IsEnemy() == b.IsEnemy() && b.LastLevel() > 0;
}
}  // namespace

PlaceableStats PlaceableStats::Of(const DatabaseManager& db, int kind) {
  PlaceableStats stats;
  stats.kind = kind;
  if (kind < 0 || kind >= static_cast<int>(db.upGradeObjects.size())) {
    Log::Error("placeables: no catalogue row for kind ", kind);
    return stats;
  }
  // The result keeps pointers into db's tables, so it is usable only as long as those rows stay in
  // place.
  const UpGradeObject& row = db.upGradeObjects[static_cast<std::size_t>(kind)];
  const std::string id = std::to_string(row.IndexOfList);
  stats.creep = row.IsEnemy ? db.GetEnemyDataByID(id) : nullptr;
  stats.trap = row.IsEnemy ? nullptr : db.GetTrapDataByID(id);
  if (stats.creep || stats.trap)
    stats.row = &row;
  else
    Log::Error("placeables: kind ", kind, " names the missing ", row.IsEnemy ? "creep" : "trap", " row ", id);
  return stats;
}

int PlaceableStats::LastLevel() const {
  if (creep) return static_cast<int>(creep->Health.size());
  return trap ? static_cast<int>(trap->DamePerSec.size()) : 0;
}

std::string PlaceableStats::Name() const {
  if (creep) return creep->EnemyName;
  return trap ? trap->TrapName : "";
}

std::optional<int> PlaceableStats::LevelUpPrice(int level) const {
  if (!valid() || level < 1 || level >= LastLevel()) return std::nullopt;
  const std::vector<int>& prices = creep ? creep->GoldUpgrade : trap->GoldUpgrade;
  // Indexed by level, not level - 1: going from level 2 to 3 reads prices[2]. Entry 0 is therefore
  // never returned.
  if (level >= static_cast<int>(prices.size())) return std::nullopt;
  return prices[static_cast<std::size_t>(level)];
}

int PlaceableStats::EvolvePrice(const DatabaseManager& db) const {
  if (!valid()) return 0;
  const int gems = creep ? creep->GemsUpgrade : trap->GemUpgrade;
  if (gems <= 0) return 0;
  // The range test comes first, so kind 41 is settled without looking up kind 42.
  if (kind + 1 > kLastKind || !SameFamily(*this, Of(db, kind + 1))) {
    Log::Error("placeables: kind ", kind, " has an evolve price but kind ", kind + 1, " is not its next form");
    return 0;
  }
  return gems;
}

int PlaceableStats::SalePrice() const {
  if (creep) return creep->GoldSpend;
  return trap ? trap->GoldSpend : 0;
}

float PlaceableStats::Damage(int level) const {
  return creep ? At(creep->Damage, level) : 0;
}

float PlaceableStats::Health(int level) const {
  return creep ? At(creep->Health, level) : 0;
}

float PlaceableStats::DamePerSec(int level) const {
  return trap ? At(trap->DamePerSec, level) : 0;
}

}  // namespace game
