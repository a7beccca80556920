// The data hub's tables and the new player's records, read from assets/tables at start.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/Json.hpp"
#include "game/data/TypeTile.hpp"
#include "game/data/UpgradeLadder.hpp"

namespace game {

namespace {

// The bare table name is joined to this, so "mechas" is requested as "tables/mechas"; the ".json"
// appears only in fault lines.
constexpr const char* kFolder = "tables/";
// Stored boss levels are indexes that start at 0, so a list needs one entry more than the highest
// of them.
constexpr int kBossLevels = kMaxBossStoredLevel + 1;
constexpr int kBaseWidth = 40;
constexpr int kBaseHeight = 20;

std::size_t Size(int n) {
  return static_cast<std::size_t>(n);
}

// The fewest levels any per-level list of a boss's level data holds.
struct BossLevels {
  // A boss whose level data was never set counts as having no levels, which makes the length check
  // in LoadTables report it.
  std::size_t operator()(std::monostate) const { return 0; }
  // The shortest list decides, because one level index must be valid in each of them: lengths 10,
  // 10, 8, 10 and 10 give 8.
  std::size_t operator()(const TransformBoss& b) const {
    return Min({b.damage.size(), b.deadlyStrike.size(), b.FeatherStorm.size(), b.hpBossDuvi.size(),
                b.hpBossViveve.size()});
  }
  std::size_t operator()(const DuriduduVaredo& b) const {
    return Min({b.listHPs.size(), b.listDamage_Skill_Normal.size(), b.listDamage_Skill_Snowball.size(),
                b.listDamage_Skill_FreezingSlam.size(), b.listDamage_Skill_FellingIceShard.size()});
  }
  std::size_t operator()(const BossVuvuRurovoz& b) const { return b.list_Level.size(); }
  std::size_t operator()(const Zuverivida& b) const {
    return Min({b.listHPs.size(), b.listDamage_Skill_Normal.size(), b.listDamage_Skill_AcidSprays.size(),
                b.listHp_EggSpider.size(), b.listDamage_BabySpider.size(),
                b.listDamage_Skill_SpiderCrush.size()});
  }
  std::size_t operator()(const BossRoom& b) const {
    return Min({b.listHPs.size(), b.bossObject_Saw.listDamageLevels.size(),
                b.bossObject_LaserGun.listDamageLevels.size(), b.bossObject_RocketGun.listDamageLevels.size(),
                b.bossObject_GodEyes.listDamageLevels.size()});
  }
  std::size_t operator()(const BossRodezEdu& b) const { return b.list_Level.size(); }
  std::size_t operator()(const BossDraExa& b) const { return b.list_Level.size(); }

  // std::min on an initializer list needs at least one element, so don't call this with an empty
  // list.
  static std::size_t Min(std::initializer_list<std::size_t> sizes) { return std::min(sizes); }
};

// Gathers problems instead of stopping at the first, so that one run of LoadTables can report
// faults from many tables together.
class TableReader {
 public:
  explicit TableReader(std::vector<std::string>& faults) : faults_(faults) {}

  // The line is logged before it is moved into the list; after the move its content can no longer
  // be relied on.
  void Fault(std::string line) {
    Log::Error("tables: ", line);
    faults_.push_back(std::move(line));
  }
  // The readers log their own rejections; only the list needs the line.
  void Rejected(const char* name, const ReadResult& result) {
    faults_.push_back(Log::Concat(name, ".json: ", result.Describe()));
  }

  // An empty result means that the fault is already recorded, so callers just skip the table and
  // add nothing.
  std::optional<std::string> Text(const char* name) {
    std::optional<std::string> text = Resources::LoadText(std::string(kFolder) + name);
    if (!text) Fault(Log::Concat(name, ".json is missing"));
    return text;
  }

  // Reads a table whose JSON is a list of rows, refusing more than kMaxTableRows. A missing file
  // and a rejected one each leave a single fault.
  template <class T>
  void Rows(const char* name, std::vector<T>& table) {
    if (std::optional<std::string> text = Text(name)) {
      ReadResult result = json::ReadTable(*text, table, json::Cap{json::kMaxTableRows}, name);
      if (!result) Rejected(name, result);
    }
  }

  // Only a shortage is a fault; extra rows pass. The lookups by index elsewhere depend on this
  // minimum.
  void AtLeast(const char* name, std::size_t rows, int needed) {
    if (rows < Size(needed)) Fault(Log::Concat(name, ": ", rows, " rows, ", needed, " needed"));
  }

 private:
  // Refers to the caller's list, which must outlive the reader; LoadTables passes its tableFaults
  // member, so faults land there directly.
  std::vector<std::string>& faults_;
};

}  // namespace

// Works in three stages: read the tables, check them against the game's constants and each other,
// then read and check the new player's records. The checks look rows up in the loaded tables, so
// they must come after the reads. A fault never ends the function early.
bool DatabaseManager::LoadTables() {
  // Emptied first so that a second call doesn't report the faults of an earlier one, since the
  // result depends on this list being empty.
  tableFaults.clear();
  TableReader read(tableFaults);

  read.Rows("mechas", playerDatas);
  read.Rows("creeps", enemyDatas);
  read.Rows("traps", trapDatas);
  read.Rows("placeables", upGradeObjects);
  read.Rows("themes", themeInformations);
  read.Rows("capsules", createGachaInformation);
  read.Rows("quests", questData);
  read.Rows("leagues", rankOfGame);
  read.Rows("raid_rewards", listRaidRewardRanks);
  read.Rows("campaign_rewards", rewardCampaignWins);
  read.Rows("campaign_stars", dataCollectStarCampaigns);
  read.Rows("campaign_names", CampaignNames);
  read.Rows("login_rewards", dailyRewards);
  read.Rows("mecha_packs", listMechaPack);
  read.Rows("fusion_core", teleportBuilding);
  read.Rows("net_miner", netMinerBuilding);
  read.Rows("chip_maker", nanoChipBuilding);
  read.Rows("crypto_bank", cryptoBuilding);
  read.Rows("reputation", listReputation);
  read.Rows("player_levels", listExpPlayer);
  // Growth is one object holding several lists, not a list of rows, so it bypasses Rows and its
  // row cap.
  if (std::optional<std::string> text = read.Text("growth")) {
    ReadResult result = FromJson(*text, increaseCharacter);
    if (!result) read.Rejected("growth", result);
  }
  // Bosses differ in the type of their level data, so they go through a reader of their own
  // instead of the generic row reader.
  if (std::optional<std::string> text = read.Text("bosses")) {
    ReadResult result = ReadBossTable(*text, bossInformations);
    if (!result) read.Rejected("bosses", result);
  }

  // Every kind, star, stat, level and day that the game indexes must have its row.
  for (int kind = 1; kind <= kMechaKindCount; ++kind) {
    // Rows are found by their ID as text, and the row found must also carry the same number in
    // TypeMecha: a row with ID "3" and TypeMecha 4 is a fault.
    const PlayerData* mecha = GetPlayerDataByID(std::to_string(kind));
    if (!mecha || mecha->TypeMecha != kind) read.Fault(Log::Concat("mechas: no mecha of kind ", kind));
  }
  // These two check that each kind has an entry; the loops below check the length of the entries
  // present, so an absent kind is reported once, here.
  read.AtLeast("growth increaseLevel", increaseCharacter.increaseLevel.size(), kMechaKindCount);
  read.AtLeast("growth increaseRank", increaseCharacter.increaseRank.size(), kMechaKindCount);
  // The comparison is "<=" because stats are numbered from 1 and slot 0 is extra: with 4 stats, a
  // list needs 5 entries. The star multipliers below have no such extra slot.
  for (std::size_t k = 0; k < increaseCharacter.increaseLevel.size(); ++k)
    if (increaseCharacter.increaseLevel[k].TypeIncreaseLevel.size() <= Size(kStatKindCount))
      read.Fault(
          Log::Concat("growth: kind ", k + 1, " lacks a level exponent for stats 1 to ", kStatKindCount));
  for (std::size_t k = 0; k < increaseCharacter.increaseRank.size(); ++k)
    if (increaseCharacter.increaseRank[k].numberRank.size() < Size(kMaxStars))
      read.Fault(Log::Concat("growth: kind ", k + 1, " lacks a multiplier for 1 to ", kMaxStars, " stars"));

  // The editor's upgrade ladder reads the stats of every gold level.
  for (const EnemyData& creep : enemyDatas)
    if (creep.Health.empty() || creep.Damage.size() < creep.Health.size() ||
        creep.ExpRecieve.size() < creep.Health.size() || creep.GoldUpgrade.size() != creep.Health.size())
      read.Fault(Log::Concat("creeps: row ", creep.EnemyID,
                             " has fewer Damage or ExpRecieve entries than levels, or not one GoldUpgrade "
                             "entry per level"));
  // The length of DamePerSec sets a trap's level count, and GoldUpgrade must match it exactly,
  // neither shorter nor longer.
  for (const TrapData& trap : trapDatas)
    if (trap.GoldUpgrade.size() != trap.DamePerSec.size())
      read.Fault(Log::Concat("traps: row ", trap.TrapID, " has not one GoldUpgrade entry per level"));
  read.AtLeast("placeables", upGradeObjects.size(), kTypeTileCount);
  // Kinds before Laser1 are not checked for a creep or trap row. The loop ends at the table's real
  // size, so a short table yields the fault above and no read past its end.
  for (std::size_t kind = static_cast<std::size_t>(TypeTile::Laser1); kind < upGradeObjects.size(); ++kind) {
    const UpGradeObject& entry = upGradeObjects[kind];
    const std::string id = std::to_string(entry.IndexOfList);
    // IsEnemy chooses which table the index refers to, so the same number can name a creep for one
    // kind and a trap for another.
    if (entry.IsEnemy ? !GetEnemyDataByID(id) : !GetTrapDataByID(id))
      read.Fault(Log::Concat("placeables: kind ", kind, " names the missing ",
                             entry.IsEnemy ? "creep" : "trap", " row ", id));
    std::string fault;
    // A result of -1 alone is accepted; it counts as a fault only when EvolvedKind has also
    // written a reason into the string.
    if (EvolvedKind(*this, static_cast<int>(kind), &fault) == -1 && !fault.empty())
      read.Fault("placeables: " + fault);
  }

  read.AtLeast("bosses", bossInformations.size(), kBossCount);
  for (std::size_t b = 0; b < bossInformations.size(); ++b) {
    const BossInformation& boss = bossInformations[b];
    // std::visit picks the overload for the boss's own data type, so a new type in the variant
    // needs an overload in BossLevels or this won't compile. The gold costs are held outside the
    // variant and are measured separately.
    if (std::visit(BossLevels{}, boss.dataBase) < Size(kBossLevels) ||
        boss.goldUpgrades.size() < Size(kBossLevels))
      read.Fault(Log::Concat("bosses: boss ", b, " has fewer than ", kBossLevels, " levels"));
    if (boss.skillName.size() != boss.informationSkill.size())
      read.Fault(Log::Concat("bosses: boss ", b, " has a skill without its text"));
  }

  read.AtLeast("themes", themeInformations.size(), kThemeCount);
  read.AtLeast("capsules", createGachaInformation.size(), kCapsuleTypeCount);
  // Quests are looked up by number from 0, not counted, so a table with enough rows but a gap in
  // its numbering still fails.
  for (int quest = 0; quest < kDailyQuestCount; ++quest)
    if (!GetQuestData(quest)) read.Fault(Log::Concat("quests: no quest ", quest));
  read.AtLeast("leagues", rankOfGame.size(), kLeagueCount);
  read.AtLeast("raid_rewards", listRaidRewardRanks.size(), kLeagueCount);
  // Levels index this table directly, up to and including the last, hence one row more than
  // kLastCampaignLevel.
  read.AtLeast("campaign_rewards", rewardCampaignWins.size(), kLastCampaignLevel + 1);
  read.AtLeast("campaign_stars", dataCollectStarCampaigns.size(), kCampaignWorldCount);
  for (std::size_t w = 0; w < dataCollectStarCampaigns.size(); ++w) {
    const auto& bags = dataCollectStarCampaigns[w].listRewardStar;
    bool complete = bags.size() >= Size(kStarBagsPerWorld);
    // Bags beyond the required number are tested too, and one bag with a single reward marks the
    // whole world incomplete, giving one fault per world.
    for (const RewardCampaignCollectStar& bag : bags) complete = complete && bag.rewardStars.size() >= 2;
    if (!complete) read.Fault(Log::Concat("campaign_stars: world ", w, " lacks a bag or a reward of one"));
  }
  read.AtLeast("campaign_names", CampaignNames.size(), kCampaignWorldCount);
  read.AtLeast("login_rewards", dailyRewards.size(), kLoginBoardDays);
  read.AtLeast("mecha_packs", listMechaPack.size(), kMechaPackCount);
  // The tens of lvMecha must lie between 1 and kMaxStars. Integer division drops the units: 35
  // gives 3, while 7 gives 0 and is a fault.
  for (const MechaPack& pack : listMechaPack)
    if (!GetPlayerDataByID(std::to_string(pack.typeMecha)) || pack.lvMecha / 10 < 1 ||
        pack.lvMecha / 10 > kMaxStars)
      read.Fault(Log::Concat("mecha_packs: pack ", pack.indexPack, " grants no valid mecha"));
  read.AtLeast("fusion_core", teleportBuilding.size(), kMaxFusionCoreLevel + 1);
  read.AtLeast("net_miner", netMinerBuilding.size(), kMaxBuildingLevel + 1);
  read.AtLeast("chip_maker", nanoChipBuilding.size(), kMaxBuildingLevel + 1);
  read.AtLeast("crypto_bank", cryptoBuilding.size(), kMaxBuildingLevel + 1);
  read.AtLeast("reputation", listReputation.size(), kMaxReputationLevel + 1);
  // Player levels are bounded by the same constant as reputation, so raising kMaxReputationLevel
  // calls for more rows in both tables.
  read.AtLeast("player_levels", listExpPlayer.size(), kMaxReputationLevel + 1);

  // The new player's records become the live ones until a load replaces them.
  if (std::optional<std::string> text = read.Text("new_player")) {
    json::Json value;
    ReadResult parsed = json::Parse(*text, value, json::kMaxTableBytes);
    // The parse result is tested first, so the value's type matters only after a successful parse.
    // Members are searched for below, which requires an object.
    if (!parsed || !value.is_object()) {
      read.Fault(Log::Concat("new_player.json: ", parsed ? "not an object" : parsed.Describe()));
    } else {
      // Reads one member into its record and reports under that member's name. A missing or
      // rejected member doesn't stop the others from being read.
      auto document = [&](const char* member, auto& record) {
        auto found = value.find(member);
        if (found == value.end())
          read.Fault(Log::Concat("new_player.json: no \"", member, "\""));
        else if (ReadResult result = FromJsonValue(*found, record); !result)
          read.Rejected("new_player", json::AtMember(std::move(result), member));
      };
      document("user", userData);
      document("listPlayer", characterManager);
      document("map", mapInformation);
      document("gacha", gachaManager);
      document("camepangea", progressCampaign);
    }
  }
  // These checks run even if new_player was missing or rejected, over whatever the records then
  // hold, so one bad file can lead to several faults.
  std::set<int> ids;
  for (const ElementCharacter& mecha : characterManager.listCharacterTeam) {
    // insert reports false in its second part when the id is already present, so three mechas
    // sharing one id give two faults.
    if (!ids.insert(mecha.ObjectId).second)
      read.Fault(Log::Concat("new_player: two mechas hold ObjectId ", mecha.ObjectId));
    if (!GetPlayerDataByID(mecha.PlayerID))
      read.Fault(Log::Concat("new_player: no mecha kind ", mecha.PlayerID));
  }
  // Each comparison adds 1 or 0, so these count the start and end tiles; both none and two of
  // either are refused.
  int starts = 0, ends = 0;
  for (const Tile& tile : mapInformation.ListTiles) {
    starts += tile.typeTile == static_cast<int>(TypeTile::PointAppear);
    ends += tile.typeTile == static_cast<int>(TypeTile::PointEnd);
  }
  if (mapInformation.Width != kBaseWidth || mapInformation.Height != kBaseHeight || starts != 1 || ends != 1)
    read.Fault(Log::Concat("new_player: the base must be ", kBaseWidth, " by ", kBaseHeight,
                           " with one start and one end point"));
  // Nothing is undone on failure: tables that were read stay filled, and tableFaults tells the
  // caller what was wrong.
  return tableFaults.empty();
}

}  // namespace game
