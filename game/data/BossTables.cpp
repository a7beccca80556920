/*
 * Maps the boss catalogue to and from JSON and loads it as a whole. Each record has a Fields
 * template pairing JSON keys with members, and the macro lines near the end tie those listings to
 * the read and write functions. The table reader parses the text, checks its shape and size, then
 * reads row by row into a new list, choosing the level data type by position. The caller's table
 * is replaced only when every row has passed.
 */
#include "game/data/BossTables.hpp"

#include "game/data/Json.hpp"
#include "game/data/UserData.hpp"

namespace game {
namespace {
// Length limit given to each list field in these records, including lists that are not per level,
// such as the skill names.
constexpr json::Cap kPerLevel{json::kMaxTableListEntries};
}  // namespace

// The quoted keys are the file format, so renaming one stops existing data from matching, while
// the member beside it can be renamed freely.
template <RecordRef<BossObjectInfor> R, class V>
void Fields(R& r, V& v) {
  v("listDamageLevels", r.listDamageLevels, kPerLevel);
}

template <RecordRef<TransformBoss> R, class V>
void Fields(R& r, V& v) {
  v("nameBoss", r.nameBoss);
  v("damage", r.damage, kPerLevel);
  v("deadlyStrike", r.deadlyStrike, kPerLevel);
  v("FeatherStorm", r.FeatherStorm, kPerLevel);
  v("hpBossDuvi", r.hpBossDuvi, kPerLevel);
  v("hpBossViveve", r.hpBossViveve, kPerLevel);
}

template <RecordRef<DuriduduVaredo> R, class V>
void Fields(R& r, V& v) {
  v("nameBoss", r.nameBoss);
  v("listHPs", r.listHPs, kPerLevel);
  v("listDamage_Skill_Normal", r.listDamage_Skill_Normal, kPerLevel);
  v("listDamage_Skill_Snowball", r.listDamage_Skill_Snowball, kPerLevel);
  v("listDamage_Skill_FreezingSlam", r.listDamage_Skill_FreezingSlam, kPerLevel);
  v("listDamage_Skill_FellingIceShard", r.listDamage_Skill_FellingIceShard, kPerLevel);
}

// One level's numbers kept together. Bosses stored this way use list_Level[2].hp for level 3,
// where bosses with parallel lists use listHPs[2].
template <RecordRef<BossVuvuRurovozLevel> R, class V>
void Fields(R& r, V& v) {
  v("meleeAttackDamage", r.meleeAttackDamage);
  v("flameBombImpactDamageDPS", r.flameBombImpactDamageDPS);
  v("flameBusterDPS", r.flameBusterDPS);
  v("FlameDestructionDamage", r.FlameDestructionDamage);
  v("hp", r.hp);
}

// Unlike the other bosses' level data, this record has no nameBoss.
template <RecordRef<BossVuvuRurovoz> R, class V>
void Fields(R& r, V& v) {
  v("list_Level", r.list_Level, kPerLevel);
}

template <RecordRef<Zuverivida> R, class V>
void Fields(R& r, V& v) {
  v("nameBoss", r.nameBoss);
  v("listHPs", r.listHPs, kPerLevel);
  v("listDamage_Skill_Normal", r.listDamage_Skill_Normal, kPerLevel);
  v("listDamage_Skill_AcidSprays", r.listDamage_Skill_AcidSprays, kPerLevel);
  v("listHp_EggSpider", r.listHp_EggSpider, kPerLevel);
  v("listDamage_BabySpider", r.listDamage_BabySpider, kPerLevel);
  v("listDamage_Skill_SpiderCrush", r.listDamage_Skill_SpiderCrush, kPerLevel);
}

// Health is a plain list here, but each of the four parts is a nested object with its own
// listDamageLevels.
template <RecordRef<BossRoom> R, class V>
void Fields(R& r, V& v) {
  v("nameBoss", r.nameBoss);
  v("listHPs", r.listHPs, kPerLevel);
  v("bossObject_Saw", r.bossObject_Saw);
  v("bossObject_LaserGun", r.bossObject_LaserGun);
  v("bossObject_RocketGun", r.bossObject_RocketGun);
  v("bossObject_GodEyes", r.bossObject_GodEyes);
}

// Keys keep their capitals: this record has "HP" where the other two level records have "hp".
template <RecordRef<BossRodezEduLevel> R, class V>
void Fields(R& r, V& v) {
  v("Damage", r.Damage);
  v("HydroShield_HP", r.HydroShield_HP);
  v("OceanWaveDamage", r.OceanWaveDamage);
  v("OceanTyphoon_DPS", r.OceanTyphoon_DPS);
  v("HP", r.HP);
}

template <RecordRef<BossRodezEdu> R, class V>
void Fields(R& r, V& v) {
  v("nameBoss", r.nameBoss);
  v("list_Level", r.list_Level, kPerLevel);
}

template <RecordRef<BossDraExaLevel> R, class V>
void Fields(R& r, V& v) {
  v("meleeAttackDPS", r.meleeAttackDPS);
  v("draRangeAttackDamage", r.draRangeAttackDamage);
  v("exaRangeAttackDamage", r.exaRangeAttackDamage);
  v("swapshiftImpactDamage", r.swapshiftImpactDamage);
  v("hp", r.hp);
}

template <RecordRef<BossDraExa> R, class V>
void Fields(R& r, V& v) {
  v("nameBoss", r.nameBoss);
  v("list_Level", r.list_Level, kPerLevel);
}

template <RecordRef<BossInformation> R, class V>
void Fields(R& r, V& v) {
  v("dataBase", r.dataBase);
  v("bossName", r.bossName);
  v("descriptionBoss", r.descriptionBoss);
  v("localtion", r.localtion);
  v("skillName", r.skillName, kPerLevel);
  v("informationSkill", r.informationSkill, kPerLevel);
  v("goldUpgrades", r.goldUpgrades, kPerLevel);
  v("goldsBuy", r.goldsBuy);
}

// The cases must stay in step with the order of the BossLevelData variant: index 3 gives
// Zuverivida, which is alternative 4. A new boss needs a case here, an alternative there and a
// larger kBossCount.
BossLevelData EmptyBossLevelData(int bossIndex) {
  switch (bossIndex) {
    case 0:
      return TransformBoss{};
    case 1:
      return DuriduduVaredo{};
    case 2:
      return BossVuvuRurovoz{};
    case 3:
      return Zuverivida{};
    case 4:
      return BossRoom{};
    case 5:
      return BossRodezEdu{};
    case 6:
      return BossDraExa{};
    default:
      return std::monostate{};
  }
}

// A new record needs a Fields template above, its two declarations in the header and a line here.
MECHASQUAD_JSON_RECORD(BossObjectInfor)
MECHASQUAD_JSON_RECORD(TransformBoss)
MECHASQUAD_JSON_RECORD(DuriduduVaredo)
MECHASQUAD_JSON_RECORD(BossVuvuRurovozLevel)
MECHASQUAD_JSON_RECORD(BossVuvuRurovoz)
MECHASQUAD_JSON_RECORD(Zuverivida)
MECHASQUAD_JSON_RECORD(BossRoom)
MECHASQUAD_JSON_RECORD(BossRodezEduLevel)
MECHASQUAD_JSON_RECORD(BossRodezEdu)
MECHASQUAD_JSON_RECORD(BossDraExaLevel)
MECHASQUAD_JSON_RECORD(BossDraExa)
MECHASQUAD_JSON_RECORD(BossInformation)

ReadResult ReadBossTable(std::string_view text, std::vector<BossInformation>& table) {
  json::Json value;
  ReadResult result = json::Parse(text, value, json::kMaxTableBytes);
  std::vector<BossInformation> fresh;
  // Each later step runs only while the result is still good, so the first fault found is the one
  // reported.
  if (result && !value.is_array()) result = json::TypeMismatch("an array", value);
  // Only the upper bound is checked. A shorter array is accepted and gives a shorter table, and an
  // empty one clears it, so the table's size has to be respected when indexing by boss.
  if (result && value.size() > static_cast<std::size_t>(kBossCount))
    result = ReadResult::Fail(Log::Concat(value.size(), " bosses, at most ", kBossCount));
  for (std::size_t i = 0; result && i < value.size(); ++i) {
    BossInformation row;
    // This must come before the read: a new row holds no level data, and the reader fills the
    // shape it finds. Entry 4, for instance, is prepared as a BossRoom.
    row.dataBase = EmptyBossLevelData(static_cast<int>(i));
    result = ReadJsonValue(value[i], row);
    if (result)
      fresh.push_back(std::move(row));
    else
      result = json::AtIndex(std::move(result), i);
  }
  if (!result) {
    json::LogRejected("boss table", result);
    return result;
  }
  // Replacing the vector invalidates references and pointers to the old entries.
  table = std::move(fresh);
  return result;
}

}  // namespace game
