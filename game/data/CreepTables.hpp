#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// Stats of one creep kind, editor data. Per-level lists are indexed by level minus one.
struct EnemyData {
  std::string EnemyName;
  std::string EnemyID;  // decimal text of the catalogue entry's IndexOfList
  std::vector<float> Health;
  std::vector<float> ExpRecieve;
  std::vector<int> GoldUpgrade;
  int GemsUpgrade = 0;  // 0: the kind does not evolve
  std::vector<float> Damage;
  float MoveSpeed = 0;
  float BulletSpeed = 0;
  float TurnAroundTime = 0;
  float ShootTurnNumber = 0;
  float ShootDelayTime = 0;
  float Range = 0;
  float HpBullet = 0;
  int GemsBuy = 0;
  int GoldSpend = 0;

  friend bool operator==(const EnemyData&, const EnemyData&) = default;
};

// Stats of one trap or object kind, editor data.
struct TrapData {
  std::string TrapName;
  std::string TrapID;             // decimal text of the catalogue entry's IndexOfList
  std::vector<float> DamePerSec;  // share of the mecha's maximum health per hit, per level
  std::vector<int> GoldUpgrade;
  int GemUpgrade = 0;
  int GoldSpend = 0;
  float DelayTime = 0;

  friend bool operator==(const TrapData&, const TrapData&) = default;
};

// Catalogue entry of one placeable kind, one row per TypeTile value.
struct UpGradeObject {
  bool IsEnemy = false;  // a creep (EnemyData) or a trap or object (TrapData)
  int IndexOfList = 0;
  int Stons = 0;          // base capacity one placed unit uses
  int typeFlyGround = 0;  // 0 ground, 1 flying
  std::string InforObject;

  friend bool operator==(const UpGradeObject&, const UpGradeObject&) = default;
};

nlohmann::ordered_json ToJsonValue(const EnemyData& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, EnemyData& row);
nlohmann::ordered_json ToJsonValue(const TrapData& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, TrapData& row);
nlohmann::ordered_json ToJsonValue(const UpGradeObject& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, UpGradeObject& row);

}  // namespace game
