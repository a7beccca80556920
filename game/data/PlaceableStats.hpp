#pragma once
#include <optional>
#include <string>

namespace game {

class DatabaseManager;
struct EnemyData;
struct TrapData;
struct UpGradeObject;

// What the tables say of one placeable kind (a TypeTile value): its catalogue row, its creep or trap
// stats, its levels and its prices. Levels count from 1; a kind without per-level stats has none.
struct PlaceableStats {
  static constexpr int kFirstKind = 4;
  static constexpr int kLastKind = 41;

  int kind = 0;
  const UpGradeObject* row = nullptr;
  const EnemyData* creep = nullptr;
  const TrapData* trap = nullptr;

  // The kind's row and stat record; an empty one (an error logged) when the tables lack either.
  static PlaceableStats Of(const DatabaseManager& db, int kind);
  bool valid() const { return row && (creep || trap); }
  bool IsEnemy() const { return creep != nullptr; }
  int LastLevel() const;
  std::string Name() const;
  // The gold one level up from level costs (the GoldUpgrade entry of the level reached); none at the
  // last level, or when the table has no price for it.
  std::optional<int> LevelUpPrice(int level) const;
  // The gems the evolve into kind + 1 costs at the last level; 0 when the kind does not evolve: no gem
  // price, or the next kind past the last one or not of its family.
  int EvolvePrice(const DatabaseManager& db) const;
  int SalePrice() const;
  // Stats at a level, 0 for a level the kind does not have.
  float Damage(int level) const;
  float Health(int level) const;
  float DamePerSec(int level) const;
};

}  // namespace game
