#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// Per-level lists of the boss level data are indexed by the boss level minus one.

struct BossObjectInfor {
  std::vector<float> listDamageLevels;
  friend bool operator==(const BossObjectInfor&, const BossObjectInfor&) = default;
};

// Boss 0, Rivov Evozi.
struct TransformBoss {
  std::string nameBoss;
  std::vector<float> damage;
  std::vector<float> deadlyStrike;
  std::vector<float> FeatherStorm;
  std::vector<float> hpBossDuvi;
  std::vector<float> hpBossViveve;
  friend bool operator==(const TransformBoss&, const TransformBoss&) = default;
};

// Boss 1, Duridudu Varedo.
struct DuriduduVaredo {
  std::string nameBoss;
  std::vector<float> listHPs;
  std::vector<float> listDamage_Skill_Normal;
  std::vector<float> listDamage_Skill_Snowball;
  std::vector<float> listDamage_Skill_FreezingSlam;
  std::vector<float> listDamage_Skill_FellingIceShard;
  friend bool operator==(const DuriduduVaredo&, const DuriduduVaredo&) = default;
};

struct BossVuvuRurovozLevel {
  float meleeAttackDamage = 0;
  float flameBombImpactDamageDPS = 0;
  float flameBusterDPS = 0;
  float FlameDestructionDamage = 0;
  float hp = 0;
  friend bool operator==(const BossVuvuRurovozLevel&, const BossVuvuRurovozLevel&) = default;
};

// Boss 2, Vuvu Rurovoz.
struct BossVuvuRurovoz {
  std::vector<BossVuvuRurovozLevel> list_Level;
  friend bool operator==(const BossVuvuRurovoz&, const BossVuvuRurovoz&) = default;
};

// Boss 3, Zuver Ivida.
struct Zuverivida {
  std::string nameBoss;
  std::vector<float> listHPs;
  std::vector<float> listDamage_Skill_Normal;
  std::vector<float> listDamage_Skill_AcidSprays;
  std::vector<float> listHp_EggSpider;
  std::vector<float> listDamage_BabySpider;
  std::vector<float> listDamage_Skill_SpiderCrush;
  friend bool operator==(const Zuverivida&, const Zuverivida&) = default;
};

// Boss 4, the Boss Room.
struct BossRoom {
  std::string nameBoss;
  std::vector<float> listHPs;
  BossObjectInfor bossObject_Saw;
  BossObjectInfor bossObject_LaserGun;
  BossObjectInfor bossObject_RocketGun;
  BossObjectInfor bossObject_GodEyes;
  friend bool operator==(const BossRoom&, const BossRoom&) = default;
};

struct BossRodezEduLevel {
  float Damage = 0;
  float HydroShield_HP = 0;
  float OceanWaveDamage = 0;
  float OceanTyphoon_DPS = 0;
  float HP = 0;
  friend bool operator==(const BossRodezEduLevel&, const BossRodezEduLevel&) = default;
};

// Boss 5, Rodez Edu.
struct BossRodezEdu {
  std::string nameBoss;
  std::vector<BossRodezEduLevel> list_Level;
  friend bool operator==(const BossRodezEdu&, const BossRodezEdu&) = default;
};

struct BossDraExaLevel {
  float meleeAttackDPS = 0;
  float draRangeAttackDamage = 0;
  float exaRangeAttackDamage = 0;
  float swapshiftImpactDamage = 0;
  float hp = 0;
  friend bool operator==(const BossDraExaLevel&, const BossDraExaLevel&) = default;
};

// Boss 6, the twins Dra and Exa.
struct BossDraExa {
  std::string nameBoss;
  std::vector<BossDraExaLevel> list_Level;
  friend bool operator==(const BossDraExa&, const BossDraExa&) = default;
};

// The level data of a boss; alternative b + 1 belongs to boss index b, none to a fresh record.
using BossLevelData = std::variant<std::monostate, TransformBoss, DuriduduVaredo, BossVuvuRurovoz, Zuverivida,
                                   BossRoom, BossRodezEdu, BossDraExa>;

// The empty level data of boss index 0 to 6 (none for any other index).
BossLevelData EmptyBossLevelData(int bossIndex);

// The catalogue entry of one boss, editor data, one per boss index.
struct BossInformation {
  BossLevelData dataBase;
  std::string bossName;
  std::string descriptionBoss;
  std::string localtion;
  std::vector<std::string> skillName;
  std::vector<std::string> informationSkill;
  std::vector<int> goldUpgrades;  // gold price of reaching each level, by the level reached
  int goldsBuy = 0;
  friend bool operator==(const BossInformation&, const BossInformation&) = default;
};

nlohmann::ordered_json ToJsonValue(const BossObjectInfor& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BossObjectInfor& row);
nlohmann::ordered_json ToJsonValue(const TransformBoss& data);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, TransformBoss& data);
nlohmann::ordered_json ToJsonValue(const DuriduduVaredo& data);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, DuriduduVaredo& data);
nlohmann::ordered_json ToJsonValue(const BossVuvuRurovozLevel& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BossVuvuRurovozLevel& row);
nlohmann::ordered_json ToJsonValue(const BossVuvuRurovoz& data);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BossVuvuRurovoz& data);
nlohmann::ordered_json ToJsonValue(const Zuverivida& data);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, Zuverivida& data);
nlohmann::ordered_json ToJsonValue(const BossRoom& data);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BossRoom& data);
nlohmann::ordered_json ToJsonValue(const BossRodezEduLevel& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BossRodezEduLevel& row);
nlohmann::ordered_json ToJsonValue(const BossRodezEdu& data);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BossRodezEdu& data);
nlohmann::ordered_json ToJsonValue(const BossDraExaLevel& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BossDraExaLevel& row);
nlohmann::ordered_json ToJsonValue(const BossDraExa& data);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BossDraExa& data);
// Reads "dataBase" into the shape the entry already holds (see ReadBossTable).
nlohmann::ordered_json ToJsonValue(const BossInformation& row);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, BossInformation& row);

// The boss catalogue: a JSON array of at most seven entries, entry b being boss index b, whose "dataBase"
// is read as that boss's level data. Logs and keeps the live table on any fault.
ReadResult ReadBossTable(std::string_view text, std::vector<BossInformation>& table);

}  // namespace game
