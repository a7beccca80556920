/*
 * Collects the figures the base panel shows for one boss at one level. Of first checks that the
 * variant in BossInformation holds the data belonging to bossIndex, then visits it with Fill,
 * which has one overload per data type and writes into the result. Some bosses keep parallel lists
 * read through At, others one row per level read through RowAt; both clamp the index, so a level
 * off the table still gives a figure.
 */
#include "game/editor/BossStats.hpp"

#include <algorithm>
#include <sstream>
#include <variant>

#include "engine/core/Log.hpp"
#include "game/data/BossTables.hpp"

namespace game {

namespace {
// Entry index of a per-level list, the last one past its end and 0 for an empty list.
float At(const std::vector<float>& list, int index) {
  if (list.empty()) return 0;
  // A negative index gives the first entry: of 5 entries, -1 reads entry 0 and 7 reads entry 4.
  return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// The result is not null, so callers dereference it directly: an empty table yields a shared
// default row. Otherwise the pointer leads into rows and is valid as long as that vector is
// unchanged.
template <typename Row>
const Row* RowAt(const std::vector<Row>& rows, int index) {
  static const Row none{};
  if (rows.empty()) return &none;
  return &rows[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(rows.size()) - 1))];
}

// Visitor for the level data. It holds the result by reference, which lets the const overloads
// write to it. std::visit needs an overload for each alternative, so a new boss type in the
// variant needs one here too.
struct Fill {
  int i;
  BossStats& s;

  void operator()(std::monostate) const { Log::Error("boss panel: a boss without level data"); }
  void operator()(const TransformBoss& d) const {
    s.detailHealth = At(d.hpBossDuvi, i);
    s.detailAttack = s.upgradeAttack = At(d.damage, i);
    // The upgrade figure adds both bosses' health while the detail page takes Duvi's alone: with
    // 100 and 80 they read 180 and 100.
    s.upgradeHealth = At(d.hpBossDuvi, i) + At(d.hpBossViveve, i);
    // Order matters here and in the other overloads: each label after the first starts with a
    // closing colour tag and a line break, which the first one lacks.
    s.skills = {{"DEADLY STRIKE DMG: ", At(d.deadlyStrike, i)},
                {"</color> \nSTORM DMG: ", At(d.FeatherStorm, i)},
                {"</color> \nHP DUVI BOSS: ", At(d.hpBossDuvi, i)},
                {"</color> \nHP VIVEVE BOSS: ", At(d.hpBossViveve, i)}};
  }
  void operator()(const DuriduduVaredo& d) const {
    s.detailHealth = s.upgradeHealth = At(d.listHPs, i);
    s.detailAttack = s.upgradeAttack = At(d.listDamage_Skill_Normal, i);
    s.skills = {{"SNOWBALL DMG: ", At(d.listDamage_Skill_Snowball, i)},
                {"</color> \nFREEZING SLAM DMG: ", At(d.listDamage_Skill_FreezingSlam, i)},
                {"</color> \nICE SHARD DMG: ", At(d.listDamage_Skill_FellingIceShard, i)}};
  }
  void operator()(const BossVuvuRurovoz& d) const {
    const BossVuvuRurovozLevel& l = *RowAt(d.list_Level, i);
    s.detailHealth = s.upgradeHealth = l.hp;
    s.detailAttack = s.upgradeAttack = l.meleeAttackDamage;
    s.skills = {{"FLAME BOMB DPS: ", l.flameBombImpactDamageDPS},
                {"</color> \nFLAME BUSTER DPS: ", l.flameBusterDPS},
                {"</color> \nFLAME DMG: ", l.FlameDestructionDamage}};
  }
  void operator()(const Zuverivida& d) const {
    s.detailHealth = s.upgradeHealth = At(d.listHPs, i);
    s.detailAttack = s.upgradeAttack = At(d.listDamage_Skill_Normal, i);
    s.skills = {{"ACID SPRAY DMG: ", At(d.listDamage_Skill_AcidSprays, i)},
                {"</color> \nSPIDER CHILD DMG: ", At(d.listDamage_BabySpider, i)},
                {"</color> \nSPIDER CRUSH DMG: ", At(d.listDamage_Skill_SpiderCrush, i)}};
  }
  void operator()(const BossRoom& d) const {
    s.detailHealth = s.upgradeHealth = At(d.listHPs, i);
    // The attack figure comes from the God Eyes part; the room's other three weapons appear as
    // skill lines.
    s.detailAttack = s.upgradeAttack = At(d.bossObject_GodEyes.listDamageLevels, i);
    s.skills = {{"SAW DPS: ", At(d.bossObject_Saw.listDamageLevels, i)},
                {"</color> \nLASER GUNS DPS: ", At(d.bossObject_LaserGun.listDamageLevels, i)},
                {"</color> \nMISSLE DMG: ", At(d.bossObject_RocketGun.listDamageLevels, i)}};
  }
  void operator()(const BossRodezEdu& d) const {
    const BossRodezEduLevel& l = *RowAt(d.list_Level, i);
    s.detailHealth = s.upgradeHealth = l.HP;
    s.detailAttack = s.upgradeAttack = l.Damage;
    s.skills = {{"HYDRO SHIELD: ", l.HydroShield_HP},
                {"</color> \nWAVE DMG: ", l.OceanWaveDamage},
                {"</color> \nTYPHOON DPS: ", l.OceanTyphoon_DPS}};
  }
  void operator()(const BossDraExa& d) const {
    const BossDraExaLevel& l = *RowAt(d.list_Level, i);
    s.detailHealth = s.upgradeHealth = l.hp;
    // The detail page shows Dra's range attack, the upgrade compares the melee blow.
    s.detailAttack = l.draRangeAttackDamage;
    s.upgradeAttack = l.meleeAttackDPS;
    s.skills = {{"DRA DMG: ", l.draRangeAttackDamage},
                {"</color> \nEXA DMG: ", l.exaRangeAttackDamage},
                {"</color> \nIMPACT DMG: ", l.swapshiftImpactDamage}};
  }
};
}  // namespace

BossStats BossStats::Of(const BossInformation& info, int bossIndex, int index) {
  BossStats stats;
  // The alternatives follow the boss numbers one place on, so boss 2 must hold alternative 3. On a
  // mismatch the zeroed result goes back, and no other boss's figures appear under this one.
  if (info.dataBase.index() != static_cast<std::size_t>(bossIndex + 1)) {
    Log::Error("boss panel: the level data of boss ", bossIndex, " is of another boss");
    return stats;
  }
  std::visit(Fill{index, stats}, info.dataBase);
  return stats;
}

std::string BossStats::Plain(float value) {
  std::ostringstream out;
  // Default stream format: six significant digits and no trailing zeros, so 120.0f gives 120,
  // while 1000000 turns into 1e+06.
  out << value;
  return out.str();
}

}  // namespace game
