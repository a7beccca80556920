/*
 * Checks the game's data tables as the data hub reads them when its component is created. One
 * group of tests reads the assets folder as it is and checks sizes, lookups between tables,
 * agreement with the backend's rules and the records of a new player. The other group works on a
 * temporary copy, damages one file and expects the hub to name the fault in tableFaults while the
 * remaining tables load. The assets folder must be redirected before the hub is created, because
 * creation is when the tables are read.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Paths.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/Master.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/TestPaths.hpp"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Reads the whole file without newline conversion. A file that cannot be opened gives an empty
// string, which the JSON parser then rejects with an exception.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A data hub that read the tables of the assets folder at its creation.
struct ShippedTables : ::testing::Test {
  TestWorld world;
  DatabaseManager* db = nullptr;
  // Adding the component is what loads the tables. The world owns the hub, so the pointer is good
  // only as long as the world member lives.
  void SetUp() override { db = &world.engine().CreateGameObject("Data").AddComponent<DatabaseManager>(); }
};

TEST_F(ShippedTables, LoadWithoutFaults) {
  EXPECT_TRUE(db->tableFaults.empty()) << ::testing::PrintToString(db->tableFaults);
  EXPECT_EQ(Master::DataBase.Get(), db);
}

TEST_F(ShippedTables, CoverEveryMechaKindStarAndStat) {
  ASSERT_EQ(db->playerDatas.size(), 6u);
  for (int kind = 1; kind <= 6; ++kind) {
    const PlayerData* mecha = db->GetPlayerDataByID(std::to_string(kind));
    ASSERT_NE(mecha, nullptr) << kind;
    EXPECT_EQ(mecha->TypeMecha, kind);
    EXPECT_FALSE(mecha->PlayerName.empty());
    // Stats are numbered from 1, so slot 0 is filler that lets bases[stat] be read directly: 1 is
    // health and 3 is damage.
    const float bases[] = {0, mecha->Health, mecha->STA, mecha->Damage, mecha->Exp};
    for (int star = 1; star <= 5; ++star)
      for (int stat = 1; stat <= 4; ++stat) {
        const int low = Master::GetDataMecha(*mecha, star, 1, stat, bases[stat]);
        // The top level compared is ten per star, so a mecha of 3 stars is compared at levels 1
        // and 30. The values are whole numbers, so growth too small to move the result by one
        // fails the test.
        const int high = Master::GetDataMecha(*mecha, star, star * 10, stat, bases[stat]);
        EXPECT_GT(low, 0) << "kind " << kind << " star " << star << " stat " << stat;
        EXPECT_GT(high, low) << "kind " << kind << " star " << star << " stat " << stat;
      }
  }
}

TEST_F(ShippedTables, EveryPlaceableKindHasItsCatalogueEntryAndStats) {
  ASSERT_EQ(db->upGradeObjects.size(), static_cast<std::size_t>(kTypeTileCount));
  // The kinds that must be traps. Every other kind from Laser1 on must be marked as an enemy, so a
  // new trap kind has to be added here too.
  const std::set<int> traps = {4, 5, 6, 7, 8, 9, 10, 17, 18, 19, 20, 21};
  for (int kind = static_cast<int>(TypeTile::Laser1); kind < kTypeTileCount; ++kind) {
    const UpGradeObject& entry = db->upGradeObjects[kind];
    // IndexOfList is a row id, not a position, and IsEnemy decides which table it belongs to. The
    // same id can therefore mean a creep in one entry and a trap in another.
    const std::string id = std::to_string(entry.IndexOfList);
    EXPECT_EQ(entry.IsEnemy, traps.count(kind) == 0) << kind;
    EXPECT_GT(entry.Stons, 0) << kind;
    if (entry.IsEnemy) {
      const EnemyData* creep = db->GetEnemyDataByID(id);
      ASSERT_NE(creep, nullptr) << kind;
      EXPECT_FALSE(creep->Health.empty());
      // Any index that is valid for Health must also be valid for Damage; extra damage entries are
      // allowed.
      EXPECT_GE(creep->Damage.size(), creep->Health.size());
    } else {
      EXPECT_NE(db->GetTrapDataByID(id), nullptr) << kind;
    }
  }
  // Evolving moves to the next kind, which must be of the same family.
  for (int kind = 4; kind + 1 < kTypeTileCount; ++kind) {
    const UpGradeObject& entry = db->upGradeObjects[kind];
    const std::string id = std::to_string(entry.IndexOfList);
    const int gems =
        entry.IsEnemy ? db->GetEnemyDataByID(id)->GemsUpgrade : db->GetTrapDataByID(id)->GemUpgrade;
    // A gem cost above 0 marks a kind that can evolve. Kinds with no cost may stand next to the
    // other family, as trap 10 does before creep 11.
    if (gems > 0) {
      EXPECT_EQ(db->upGradeObjects[kind + 1].IsEnemy, entry.IsEnemy) << kind;
    }
  }
}

TEST_F(ShippedTables, TheTenLeaguesLeaveNoPointsOutAndTheBackendAgrees) {
  ASSERT_EQ(db->rankOfGame.size(), 10u);
  ASSERT_EQ(db->listRaidRewardRanks.size(), 10u);
  // The lowest bound is -1 because the comparison is strict: a player with 0 points must still be
  // above it.
  EXPECT_EQ(db->rankOfGame[0].rankMin, -1);
  EXPECT_EQ(db->rankOfGame[0].rankMax, 100);
  // With bounds of -1 to 100 and then 99 upwards, 99 points belong to the first league and 100 to
  // the second, so no total falls between them.
  EXPECT_EQ(db->rankOfGame[9].rankMax, INT_MAX);
  // The bounds are strict: a lower bound one below the previous top leaves no point total in between.
  for (int i = 1; i < 10; ++i) EXPECT_EQ(db->rankOfGame[i].rankMin, db->rankOfGame[i - 1].rankMax - 1) << i;

  // The backend reads its own copy of the league and reward rules. A change to the game's tables
  // must be repeated there, or players would see one reward and be given another.
  const auto rules =
      nlohmann::json::parse(ReadText(fs::path(SourceAssetsDir()) / "backend" / "raid_rules.json"));
  // The at() calls throw when a key is absent. They come first because operator[] on this const
  // document needs the key to exist.
  ASSERT_EQ(rules.at("rankOfGame").size(), 10u);
  ASSERT_EQ(rules.at("listRaidRewardRanks").size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    const auto& league = rules["rankOfGame"][i];
    EXPECT_EQ(league.at("rankMin").get<int>(), db->rankOfGame[i].rankMin) << i;
    EXPECT_EQ(league.at("rankMax").get<int>(), db->rankOfGame[i].rankMax) << i;
    const auto& reward = rules["listRaidRewardRanks"][i];
    EXPECT_EQ(reward.at("golds").get<int>(), db->listRaidRewardRanks[i].golds) << i;
    EXPECT_EQ(reward.at("gems").get<int>(), db->listRaidRewardRanks[i].gems) << i;
    EXPECT_EQ(reward.at("nanoChips").get<int>(), db->listRaidRewardRanks[i].nanoChips) << i;
  }
}

TEST_F(ShippedTables, SizesOfTheEconomyAndCampaignTables) {
  EXPECT_EQ(db->bossInformations.size(), 7u);
  for (std::size_t b = 0; b < db->bossInformations.size(); ++b) {
    // The variant's alternative 0 belongs to no boss, so boss 0 must hold alternative 1 and boss 6
    // alternative 7.
    EXPECT_EQ(db->bossInformations[b].dataBase.index(), b + 1) << "boss " << b << " holds its own shape";
    EXPECT_GE(db->bossInformations[b].goldUpgrades.size(), 10u);
  }
  EXPECT_EQ(db->themeInformations.size(), 5u);
  EXPECT_EQ(db->createGachaInformation.size(), 4u);
  EXPECT_EQ(db->questData.size(), 9u);
  for (int q = 0; q < 9; ++q) {
    ASSERT_NE(db->GetQuestData(q), nullptr) << q;
    EXPECT_GT(db->GetQuestData(q)->CompleteProgress, 0) << q;
  }
  EXPECT_EQ(db->rewardCampaignWins.size(), 36u);
  EXPECT_EQ(db->dailyRewards.size(), 28u);
  ASSERT_EQ(db->listMechaPack.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    // A pack's index must equal its place in the list, and its mecha must exist in the mecha
    // table.
    EXPECT_EQ(db->listMechaPack[i].indexPack, i);
    EXPECT_NE(db->GetPlayerDataByID(std::to_string(db->listMechaPack[i].typeMecha)), nullptr);
  }
  EXPECT_EQ(db->teleportBuilding.size(), 16u);
  EXPECT_EQ(db->teleportBuilding.back().NumberSlot, 4);
  for (const auto* building : {&db->netMinerBuilding, &db->nanoChipBuilding, &db->cryptoBuilding})
    EXPECT_EQ(building->size(), 11u);
  EXPECT_EQ(db->listReputation.size(), 52u);
  EXPECT_EQ(db->CampaignNames.size(), 4u);
  ASSERT_EQ(db->dataCollectStarCampaigns.size(), 4u);
  for (const CollectStarCampaignData& world : db->dataCollectStarCampaigns) {
    ASSERT_EQ(world.listRewardStar.size(), 3u);
    for (const RewardCampaignCollectStar& bag : world.listRewardStar) {
      ASSERT_EQ(bag.rewardStars.size(), 2u);
      // Types 2 to 4 are the experience items of the second reward, so the main reward may be 0, 1
      // or anything from 5 up.
      const int main = bag.rewardStars[0].typeReward;
      EXPECT_TRUE(main == 0 || main == 1 || main >= 5) << "gold, gems or a capsule pack";
      EXPECT_TRUE(bag.rewardStars[1].typeReward >= 2 && bag.rewardStars[1].typeReward <= 4)
          << "an experience item";
    }
  }
}

TEST_F(ShippedTables, TheNewPlayerRecordsAreLiveAtStart) {
  const UserData& user = db->userData;
  EXPECT_EQ(user.IndexProgressTutorial, 0);
  // The unlock lists hold one entry for each row of the theme and boss tables, 5 and 7, so a new
  // row there needs a longer list here.
  EXPECT_EQ(user.isUnlockThemes.size(), 5u);
  EXPECT_EQ(user.isUnlockBoss.size(), 7u);
  EXPECT_EQ(user.ObjLevelUpHave.size(), 3u);
  EXPECT_EQ(user.listBuyCapsults.size(), 3u);
  EXPECT_EQ(user.listBuyCapsults[1], 0) << "the tutorial's capsule is free";
  ASSERT_EQ(user.currentQuest.size(), 9u);

  const auto& roster = db->characterManager.listCharacterTeam;
  ASSERT_FALSE(roster.empty());
  std::set<int> ids;
  for (const ElementCharacter& mecha : roster) {
    // insert reports false in second when the id is already in the set, which is how a repeated
    // ObjectId is found.
    EXPECT_TRUE(ids.insert(mecha.ObjectId).second) << "ObjectId " << mecha.ObjectId << " twice";
    const PlayerData* definition = db->GetPlayerDataByID(mecha.PlayerID);
    ASSERT_NE(definition, nullptr);
    // Health is stored in the record but derived from the tables: stat 1 at the mecha's own star
    // and level. A changed growth table therefore needs new starting values too.
    EXPECT_EQ(mecha.CurrentHealth,
              Master::GetDataMecha(*definition, mecha.Star, mecha.Level, 1, definition->Health))
        << "a new mecha is at full health";
    EXPECT_EQ(mecha.SlotChipsCharacters, (std::vector<int>{-1, -1, -1, -1}));
  }
  ASSERT_NE(db->GetCharacterUsing(user.IndexSelectedTeamManager), nullptr) << "the lead is in the team";

  const MapInformation& base = db->mapInformation;
  EXPECT_EQ(base.Width, 40);
  EXPECT_EQ(base.Height, 20);
  // Adds up the capacity of each placed tile, start and end points included, by using the tile's
  // type as the index into the catalogue. The stored currentStons must equal this sum and stay
  // within the player's limit.
  int used = 0;
  for (const Tile& tile : base.ListTiles) {
    if (tile.typeTile == 1) {
      EXPECT_EQ(std::make_pair(tile.cPX, tile.cPY), std::make_pair(2, 1)) << "start point";
    } else if (tile.typeTile == 2) {
      EXPECT_EQ(std::make_pair(tile.cPX, tile.cPY), std::make_pair(37, 2)) << "end point";
    }
    used += db->upGradeObjects[tile.typeTile].Stons;
  }
  EXPECT_EQ(base.currentStons, used);
  EXPECT_LE(base.currentStons, user.StonsMap);

  EXPECT_EQ(db->progressCampaign.listMissionCampaigns.size(), 36u);
  EXPECT_EQ(db->progressCampaign.starCollectedCampaigns.size(), 4u);
  EXPECT_EQ(db->progressCampaign.isCollectRewardCampaign.size(), 4u);
  EXPECT_TRUE(db->gachaManager.SlotGachaRunning.empty());
}

// Finds a row by a text value, so that a case does not depend on row order. It returns a
// reference, which lets the caller change the document in place. Without a match it records a
// failure and gives the first row, so the table must not be empty.
nlohmann::json& RowWith(nlohmann::json& table, const char* key, const char* value) {
  for (nlohmann::json& row : table)
    if (row.at(key) == value) return row;
  ADD_FAILURE() << "no row with " << key << " " << value;
  return table[0];
}

// A copy of the shipped tables with one file changed, read by a fresh data hub.
struct DamagedTables : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    // Anything left there under the same id is removed before the copy.
    dir = fs::temp_directory_path() / ("mechasquad-tables-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(SourceAssetsDir()) / "tables", dir / "tables");
  }
  void TearDown() override {
    // The override is taken back before the folder goes, so that later tests do not look for their
    // tables in a removed place.
    Paths::SetAssetsDir({});
    fs::remove_all(dir);
  }
  // Parses the copied file, lets the callback change it and writes it back. The stream is a
  // temporary that closes at the end of its statement, so the file is complete when the hub reads
  // it.
  void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    const fs::path path = dir / "tables" / (file + ".json");
    nlohmann::json value = nlohmann::json::parse(ReadText(path));
    change(value);
    std::ofstream(path) << value.dump();
  }
};

TEST_F(DamagedTables, AMissingOrShortRowIsNamedAtLoad) {
  // The evolve cases show the links between tables. Kind 4 costs 8, so raising kind 5 to 12 breaks
  // the pair. EnemyID 5 is used by kind 16, and kind 17 after it is a trap. EnemyID 25 is used by
  // kind 41, which has no kind after it.
  struct Case {
    const char* file;
    std::function<void(nlohmann::json&)> change;
    // A fragment to look for within any of the reported faults, so other faults may be reported
    // beside it.
    const char* fault;
  } cases[] = {
      {"mechas", [](nlohmann::json& v) { v.erase(5); }, "mechas: no mecha of kind 6"},
      {"growth", [](nlohmann::json& v) { v["increaseRank"][2]["numberRank"].erase(4); },
       "growth: kind 3 lacks a multiplier"},
      {"growth", [](nlohmann::json& v) { v["increaseLevel"].erase(5); },
       "growth increaseLevel: 5 rows, 6 needed"},
      {"leagues", [](nlohmann::json& v) { v.erase(9); }, "leagues: 9 rows, 10 needed"},
      {"bosses", [](nlohmann::json& v) { v[2]["dataBase"]["list_Level"].erase(9); },
       "bosses: boss 2 has fewer than 10 levels"},
      {"placeables", [](nlohmann::json& v) { v[22]["IndexOfList"] = 99; },
       "placeables: kind 22 names the missing creep row 99"},
      {"creeps", [](nlohmann::json& v) { v[0]["Damage"].erase(4); }, "creeps: row 0 has fewer"},
      {"traps", [](nlohmann::json& v) { v[0]["DamePerSec"].erase(4); }, "traps: row 0 has not one GoldUpgrade"},
      // An evolve keeps the object's capacity in use, so the pair must cost the same.
      {"placeables", [](nlohmann::json& v) { v[5]["Stons"] = 12; },
       "placeables: kind 4 has a gem cost but evolves into a kind of capacity 12 from 8"},
      {"creeps", [](nlohmann::json& v) { RowWith(v, "EnemyID", "5")["GemsUpgrade"] = 10; },
       "placeables: kind 16 has a gem cost but evolves into another class"},
      {"creeps", [](nlohmann::json& v) { RowWith(v, "EnemyID", "25")["GemsUpgrade"] = 10; },
       "placeables: kind 41 has a gem cost but evolves past the last kind"},
      {"login_rewards", [](nlohmann::json& v) { v[3]["dailyRewardType"] = 12; }, "login_rewards.json: [3]"},
      {"quests", [](nlohmann::json& v) { v = "not a table"; }, "quests.json:"},
  };
  for (const Case& c : cases) {
    // Each case needs an undamaged copy, so the fixture's steps are run by hand on each pass. The
    // framework's own SetUp and TearDown around them do no harm, as both accept a folder that
    // exists or is already gone.
    SetUp();
    Edit(c.file, c.change);
    Paths::SetAssetsDir(dir);
    TestWorld world;
    DatabaseManager& db = world.engine().CreateGameObject("Data").AddComponent<DatabaseManager>();
    bool named = false;
    for (const std::string& fault : db.tableFaults) named = named || fault.find(c.fault) != std::string::npos;
    EXPECT_TRUE(named) << c.fault << " not in " << ::testing::PrintToString(db.tableFaults);
    EXPECT_EQ(db.teleportBuilding.size(), 16u) << "the other tables still load";
    TearDown();
  }
}

TEST_F(DamagedTables, AMissingFileLeavesItsTableEmpty) {
  fs::remove(dir / "tables" / "quests.json");
  Paths::SetAssetsDir(dir);
  TestWorld world;
  DatabaseManager& db = world.engine().CreateGameObject("Data").AddComponent<DatabaseManager>();
  EXPECT_TRUE(db.questData.empty());
  // An empty table makes the lookup return null, which callers must expect.
  EXPECT_EQ(db.GetQuestData(0), nullptr);
  ASSERT_FALSE(db.tableFaults.empty());
  EXPECT_EQ(db.tableFaults[0], "quests.json is missing");
}

}  // namespace
