#pragma once
#include <string>
#include <vector>

namespace game {

class DatabaseManager;
struct EnemyData;
struct TrapData;
struct UpGradeObject;

// The upgrade ladder of a placeable kind: gold from level to level (GoldUpgrade[lv] from lv to
// lv + 1) up to its last gold level, the count of GoldUpgrade; then, when its gem cost is not 0,
// an evolve into the next kind number at level 1.
struct KindStats {
  int kind = 0;
  const UpGradeObject* entry = nullptr;
  const EnemyData* creep = nullptr;  // for creeps
  const TrapData* trap = nullptr;    // for traps and objects

  explicit operator bool() const { return entry && (creep || trap); }
  bool IsEnemy() const { return creep != nullptr; }
  const std::vector<int>& GoldUpgrade() const;
  int LastGoldLevel() const { return static_cast<int>(GoldUpgrade().size()); }
  int GemCost() const;
};

// The catalogue entry and stats of a kind; empty (false) when the catalogue or the stats lack it.
KindStats StatsOfKind(const DatabaseManager& db, int kind);

// The kind that kind evolves into for gems, or -1 when it does not (a gem cost of 0). A gem cost
// on a pair that may not evolve (past the last kind, into another class, or into a kind of another
// capacity, which would let the capacity in use drift) also gives -1, with the reason in fault.
int EvolvedKind(const DatabaseManager& db, int kind, std::string* fault = nullptr);

}  // namespace game
