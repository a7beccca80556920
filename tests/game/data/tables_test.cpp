/*
 * Checks that table rows survive being written to JSON and read back, and that a faulty document
 * leaves the table in memory as it was. Plain row types go through one shared template. Boss rows
 * have their own reader, because the shape of a boss's level data depends on its place in the
 * list. No data hub or asset file is needed: the documents are built in the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/data/BossTables.hpp"
#include "game/data/CampaignTables.hpp"
#include "game/data/CreepTables.hpp"
#include "game/data/EconomyTables.hpp"
#include "game/data/Json.hpp"
#include "game/data/LeagueTables.hpp"
#include "game/data/MechaTables.hpp"

namespace {

// Writes rows as a table document and reads them back through the table reader.
template <class T>
void ExpectTableRoundTrip(const std::vector<T>& rows) {
  // Needs T to have an equality operator. The comparison is exact, so a field that is not written
  // or not read shows up as soon as its sample value differs from the default, and floats such as
  // 0.35 must keep enough digits.
  const std::string text = game::json::Dump(game::json::Write(rows));
  std::vector<T> back;
  game::ReadResult result =
      game::json::ReadTable(text, back, game::json::Cap{game::json::kMaxTableRows}, "table");
  ASSERT_TRUE(result) << result.Describe();
  EXPECT_TRUE(back == rows) << text;
}

TEST(Tables, EveryRowTypeSurvivesARoundTrip) {
  // The second row is left at its defaults, so empty values are covered as well.
  ExpectTableRoundTrip<game::PlayerData>(
      {{"1", "Vuzur", 1, 250, 100, 12.5f, 40, 5, 9, 0, 14, 0.35f, "Blade", "Spins", 30}, {}});
  game::IncreaseCharacter growth;
  // A fresh record has four kinds. Six are used here and the last one is filled, so the test also
  // shows that the reader can grow the lists.
  growth.increaseLevel.resize(6);
  growth.increaseRank.resize(6);
  growth.increaseLevel[5].TypeIncreaseLevel = {0, 1.5f, 1.1f, 1.25f, 2};
  growth.increaseRank[5].numberRank = {1, 1.2f, 1.5f, 2, 3};
  ExpectTableRoundTrip<game::IncreaseCharacter>({growth});
  ExpectTableRoundTrip<game::EnemyData>(
      {{"Turret", "22", {100, 150}, {10, 15}, {200, 400}, 30, {8, 12}, 0, 6, 1, 3, 1.5f, 7, 2, 25, 40}});
  ExpectTableRoundTrip<game::TrapData>({{"Spike", "3", {0.1f, 0.15f}, {300}, 0, 20, 1.5f}});
  ExpectTableRoundTrip<game::UpGradeObject>({{true, 22, 10, 1, "Shoots."}, {}});
  ExpectTableRoundTrip<game::RankLeaderBoard>({{"Bronze", 100, -1}});
  ExpectTableRoundTrip<game::BaseRaidReward>({{100, 2, 30, 15}});
  ExpectTableRoundTrip<game::ReputationLevel>({{500, 5, 2, 1, true}});
  ExpectTableRoundTrip<game::RewardCampaignWin>({{10, 20, 300, 4, 50}});
  ExpectTableRoundTrip<game::CollectStarCampaignData>({{{{{{0, 500}, {2, 1}}}, {{{6, 1}, {4, 2}}}}}});
  ExpectTableRoundTrip<game::CreateGachaInfor>({{1, 2.5f, 3, 100, 0.1f, 5, 2}});
  ExpectTableRoundTrip<game::TeleportBuilding>({{2, 3, 0.8f, "Faster", 150}});
  ExpectTableRoundTrip<game::BuildCreate>({{4.5f, 300, 20}});
  ExpectTableRoundTrip<game::QuestData>({{8, "All of it", "Finish the others", 100, 5, 0, 8}});
  ExpectTableRoundTrip<game::DailyReward>({{7, 1}});
  ExpectTableRoundTrip<game::MechaPack>({{5, "Vertia pack", 9.99f, 19.99f, 6, 30, 5000, 200}});
  ExpectTableRoundTrip<game::ThemeInformation>({{1000, 50, "Frozen"}});
  ExpectTableRoundTrip<std::string>({"Moon", "Freezing", "Volcano", "Forest"});
}

TEST(Tables, AFreshGrowthRecordMakesFourKindsOfFiveEntries) {
  const game::IncreaseCharacter growth;
  ASSERT_EQ(growth.increaseLevel.size(), 4u);
  ASSERT_EQ(growth.increaseRank.size(), 4u);
  EXPECT_EQ(growth.increaseLevel[0].TypeIncreaseLevel.size(), 5u);
  EXPECT_EQ(growth.increaseRank[0].numberRank.size(), 5u);
  // A document that names six kinds replaces the four.
  game::IncreaseCharacter read;
  // Three rules meet here. The absent increaseLevel keeps its four kinds, an empty object keeps
  // the five default entries, and a list that is given replaces the default one, so kind 5 ends
  // with two entries and not five.
  ASSERT_TRUE(game::FromJson(R"({"increaseRank":[{},{},{},{},{},{"numberRank":[1,2]}]})", read));
  EXPECT_EQ(read.increaseLevel.size(), 4u);
  ASSERT_EQ(read.increaseRank.size(), 6u);
  EXPECT_EQ(read.increaseRank[5].numberRank, (std::vector<float>{1, 2}));
  EXPECT_EQ(read.increaseRank[0].numberRank.size(), 5u);
}

TEST(Tables, BossEntriesReadTheLevelDataOfTheirIndex) {
  std::vector<game::BossInformation> bosses(7);
  for (int b = 0; b < 7; ++b) {
    // The right shape has to be set first: the std::get calls below throw if the variant holds
    // another alternative.
    bosses[b].dataBase = game::EmptyBossLevelData(b);
    bosses[b].bossName = "boss " + std::to_string(b);
    bosses[b].skillName = {"a", "b"};
    bosses[b].informationSkill = {"does a", "does b"};
    bosses[b].goldUpgrades = {0, 100, 200};
    bosses[b].goldsBuy = 1000 * b;
  }
  std::get<game::TransformBoss>(bosses[0].dataBase) = {"Rivov Evozi", {1, 2}, {3}, {4}, {5}, {6}};
  std::get<game::DuriduduVaredo>(bosses[1].dataBase) = {"Duridudu", {10}, {11}, {12}, {13}, {14}};
  std::get<game::BossVuvuRurovoz>(bosses[2].dataBase).list_Level = {{1, 2, 3, 4, 5}};
  std::get<game::Zuverivida>(bosses[3].dataBase) = {"Zuver", {1}, {2}, {3}, {4}, {5}, {6}};
  std::get<game::BossRoom>(bosses[4].dataBase) = {"Room", {900}, {{1}}, {{2}}, {{3}}, {{4}}};
  std::get<game::BossRodezEdu>(bosses[5].dataBase) = {"Rodez", {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}};
  std::get<game::BossDraExa>(bosses[6].dataBase) = {"Dra Exa", {{5, 4, 3, 2, 1}}};

  const std::string text = game::json::Dump(game::json::Write(bosses));
  std::vector<game::BossInformation> back;
  // The boss reader picks the shape by position, so the order of the rows is part of the data:
  // moving a row would read it as another boss's levels.
  game::ReadResult result = game::ReadBossTable(text, back);
  ASSERT_TRUE(result) << result.Describe();
  EXPECT_TRUE(back == bosses) << text;

  // An eighth boss has no level data to read into.
  Log::SetCapture(true);
  bosses.push_back({});
  // The whole read fails because of one surplus row, and back still holds the seven bosses of the
  // earlier read.
  EXPECT_FALSE(game::ReadBossTable(game::json::Dump(game::json::Write(bosses)), back));
  Log::SetCapture(false);
  EXPECT_EQ(back.size(), 7u);
}

TEST(Tables, AFaultyTableKeepsTheLiveOne) {
  std::vector<game::QuestData> live = {{0, "Raid", "Win a raid", 100, 0, 0, 3}};
  const auto kept = live;
  Log::SetCapture(true);
  // The three documents fail in different ways: an object in place of an array, text where a
  // number belongs, and an array that breaks off after a good row. Even that good row must not
  // reach the live table.
  for (const char* text : {R"({"IndexQuest":0})", R"([{"IndexQuest":"0"}])", R"([{"IndexQuest":0},)"}) {
    EXPECT_FALSE(game::json::ReadTable(text, live, game::json::Cap{9}, "quest table")) << text;
    EXPECT_EQ(live, kept);
  }
  // Three valid rows against a cap of two: too many rows fail the read, they are not cut down to
  // the cap.
  EXPECT_FALSE(game::json::ReadTable("[{},{},{}]", live, game::json::Cap{2}, "quest table"));
  Log::SetCapture(false);
  EXPECT_EQ(live, kept);
}

}  // namespace
