/*
 * Fixes the JSON form of the stored game records and the rules for reading it back. Filled records
 * from the fixtures are written and read again, and their text and member order are compared with
 * literals. Further tests feed in damaged, oversized or out-of-range texts and expect a refusal
 * that leaves the live record as it was, while missing members take their defaults. Tests that
 * expect refusals mostly capture the log, and one of them also checks the reason given there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/data/Json.hpp"
#include "tests/game/data/RecordFixtures.hpp"

namespace {

using nlohmann::ordered_json;

// count copies of element, comma separated.
std::string Repeat(const std::string& element, std::size_t count) {
  // The comma goes in front of each element but the first, so the result fits between two brackets
  // as it is. A count of 0 gives an empty text.
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += (i == 0 ? "" : ",") + element;
  return out;
}

// Writes a record, reads the text into a fresh record, and checks both the record and the text survive.
template <class T>
void ExpectRoundTrip(const T& original) {
  const std::string text = game::ToJson(original);
  T copy;
  game::ReadResult result = game::FromJson(text, copy);
  // Inside a helper, ASSERT_TRUE leaves only the helper. The calling test goes on with its next
  // record, so one run can report several broken types.
  ASSERT_TRUE(result) << result.Describe();
  // The records are compared first and their texts after that, so a member that the comparison of
  // records overlooked would still show in the text.
  EXPECT_TRUE(copy == original) << text;
  EXPECT_EQ(game::ToJson(copy), text);
}

TEST(Documents, EveryDocumentSurvivesARoundTripWithEveryListFilled) {
  ExpectRoundTrip(fixtures::FilledUser());
  ExpectRoundTrip(fixtures::FilledRoster());
  ExpectRoundTrip(fixtures::FilledMap());
  ExpectRoundTrip(fixtures::FilledCapsules());
  ExpectRoundTrip(fixtures::FilledCampaign());
  ExpectRoundTrip(fixtures::FilledRevenge());
  // A single raid entry is also read as a document of its own, so it has to survive without the
  // list around it.
  ExpectRoundTrip(fixtures::FilledRevenge().listAttackPlayer[0]);
  // Fresh records too: whatever the game can make, it can read back.
  ExpectRoundTrip(game::UserData{});
  ExpectRoundTrip(game::CharacterManager{{}, {}, {}, {game::ElementCharacter{}}});
  ExpectRoundTrip(game::MapInformation{});
}

// Compares whole texts, so a change of order, spacing or number format fails here even if the game
// could still read the result. The team slot is not set and must appear as its default, -1.
TEST(Documents, CompactTextInDeclarationOrder) {
  game::CharacterManager roster;
  roster.SortType = 1;
  roster.IsHigh = -1;
  roster.TimeRepairShop = "12/18/2026 3:05:09 PM";
  game::ElementCharacter mecha;
  mecha.Index = 0;
  mecha.ObjectId = 7;
  mecha.PlayerID = "2";
  mecha.Level = 3;
  mecha.Star = 1;
  // 0.1f is not exactly 0.1 and would print as 0.10000000149011612 if treated as a double. The
  // expected text demands the short form, and 250.0 for a whole number held in a float.
  mecha.CurrentExp = 0.1f;
  mecha.CurrentHealth = 250;
  mecha.SlotChipsCharacters = {-1, -1, -1, -1};
  roster.listCharacterTeam.push_back(mecha);
  EXPECT_EQ(game::ToJson(roster),
            R"({"SortType":1,"IsHigh":-1,"TimeRepairShop":"12/18/2026 3:05:09 PM","listCharacterTeam":[)"
            R"({"Index":0,"ObjectId":7,"PlayerID":"2","IndexOfChooseManager":-1,"Level":3,"Star":1,)"
            R"("CurrentExp":0.1,"CurrentHealth":250.0,"SlotChipsCharacters":[-1,-1,-1,-1]}]})");

  // The values are given by position, with true and false next to each other, so exchanged members
  // would show up under the wrong names in the text.
  game::GachaManager capsules{{{2, "1/2/2027 4:00:00 AM", true, false, 1, 99}}};
  EXPECT_EQ(
      game::ToJson(capsules),
      R"({"SlotGachaRunning":[{"TransmissionType":2,"TimeComplete":"1/2/2027 4:00:00 AM","IsRunning":true,)"
      R"("IsLost":false,"NumberSlot":1,"IdFirebaseMessages":99}]})");
}

// Works only because ordered_json keeps the members in the order of the text; the plain json type
// would return them sorted by name.
std::vector<std::string> Keys(const ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The names, odd spellings included, are what stored records use. After a renaming, the old member
// would count as unknown and the new one as missing, so the stored value would silently fall back
// to its default.
TEST(Documents, MembersAreTheFieldNamesInOrder) {
  const ordered_json user = ordered_json::parse(game::ToJson(fixtures::FilledUser()));
  EXPECT_EQ(Keys(user), (std::vector<std::string>{"userName",
                                                  "userId",
                                                  "upLoadId",
                                                  "userPoint",
                                                  "successfullRaids",
                                                  "successfulDefenses",
                                                  "failRaids",
                                                  "failDefenses",
                                                  "userWinStreak",
                                                  "typeMap",
                                                  "typeBoss",
                                                  "StonsMap",
                                                  "Gems",
                                                  "Coins",
                                                  "NanoChips",
                                                  "IndexSelectedTeamManager",
                                                  "TimeCheckRegen",
                                                  "numberCampaignUnlocked",
                                                  "DailyDealTime",
                                                  "DailyRewardTime",
                                                  "IndexDailyGet",
                                                  "LevelRepairShop",
                                                  "LevelTeleport",
                                                  "LevelNetMinerShop",
                                                  "TimeGetMinerShop",
                                                  "LevelChipMakerShop",
                                                  "TimeGetMakerShop",
                                                  "LevelCryptoBankShop",
                                                  "TimeGetCryptoBankShop",
                                                  "ObjLevelUpHave",
                                                  "isUnlockThemes",
                                                  "isUnlockBoss",
                                                  "listBuyCapsults",
                                                  "listDailyDeals",
                                                  "currentQuest",
                                                  "slotEquip",
                                                  "ChipHp",
                                                  "ChipDamage",
                                                  "ChipJump",
                                                  "IndexProgressTutorial",
                                                  "LevelPlayer",
                                                  "CurrentExpPlayer",
                                                  "NumberGachaSpeedupFree"}));
  // Indexing a const value in nlohmann is not checked, so the fixture lists have to hold at least
  // one entry. The same goes for the [0] lookups further down.
  EXPECT_EQ(Keys(user["listDailyDeals"][0]),
            (std::vector<std::string>{"type", "indexObject", "numberGemsBuy", "isBuyed"}));
  EXPECT_EQ(Keys(user["currentQuest"][0]),
            (std::vector<std::string>{"IndexQuest", "CurrentProgress", "CheckState"}));

  const ordered_json map = ordered_json::parse(game::ToJson(fixtures::FilledMap()));
  EXPECT_EQ(Keys(map),
            (std::vector<std::string>{"Width", "Height", "ListTiles", "currentObjectCount", "numberPlatform",
                                      "currentStons", "upgradeGolds", "upgradeGems"}));
  EXPECT_EQ(Keys(map["ListTiles"][0]), (std::vector<std::string>{"typeTile", "lv", "nR", "cPX", "cPY"}));
  EXPECT_EQ(Keys(map["currentObjectCount"][0]), (std::vector<std::string>{"id", "level", "count"}));

  const ordered_json campaign = ordered_json::parse(game::ToJson(fixtures::FilledCampaign()));
  EXPECT_EQ(Keys(campaign), (std::vector<std::string>{"listMissionCampaigns", "starCollectedCampaigns",
                                                      "isCollectRewardCampaign"}));
  EXPECT_EQ(Keys(campaign["listMissionCampaigns"][0]),
            (std::vector<std::string>{"isClearCampaign", "isPassTime", "isPassDame", "timePassCampaign",
                                      "dameCanLost"}));
  EXPECT_EQ(Keys(campaign["isCollectRewardCampaign"][0]), (std::vector<std::string>{"indexCollected"}));

  const ordered_json revenge = ordered_json::parse(game::ToJson(fixtures::FilledRevenge()));
  EXPECT_EQ(Keys(revenge), (std::vector<std::string>{"idPlayer", "listAttackPlayer"}));
  EXPECT_EQ(Keys(revenge["listAttackPlayer"][0]),
            (std::vector<std::string>{"idAttack", "name", "goldLost", "gemsLost", "chipsLost", "pointLost",
                                      "rankPoint"}));
}

TEST(Documents, MissingMembersKeepTheDefaultsOfAFreshRecord) {
  // A roster entry that lacks its team slot is not in the team.
  game::CharacterManager roster = fixtures::FilledRoster();
  // The roster starts filled to show that reading builds a new record: the single entry replaces
  // the old list, and members the text lacks take their defaults instead of the earlier values.
  ASSERT_TRUE(game::FromJson(R"({"listCharacterTeam":[{"ObjectId":5,"Star":2}]})", roster));
  ASSERT_EQ(roster.listCharacterTeam.size(), 1u);
  EXPECT_EQ(roster.listCharacterTeam[0].IndexOfChooseManager, -1);
  EXPECT_EQ(roster.listCharacterTeam[0].ObjectId, 5);
  EXPECT_EQ(roster.SortType, 0);  // from a fresh record, not from the one that was live
  EXPECT_EQ(roster.TimeRepairShop, "");

  game::MapInformation map;
  // The tile leaves out nR, which comes back as 0, the third value of the expected tile.
  ASSERT_TRUE(game::FromJson(R"({"Width":40,"ListTiles":[{"typeTile":23,"lv":2,"cPX":4,"cPY":5}]})", map));
  EXPECT_EQ(map.upgradeGolds, 0);
  EXPECT_EQ(map.ListTiles, (std::vector<game::Tile>{{23, 2, 0, 4, 5}}));

  // An empty object is a valid document and sets a filled record back to its defaults.
  game::UserData user = fixtures::FilledUser();
  ASSERT_TRUE(game::FromJson("{}", user));
  EXPECT_TRUE(user == game::UserData{});
}

TEST(Documents, UnknownMembersAndNullsAreHarmless) {
  game::UserData user;
  // 3.0 has no fraction and is taken as the integer 3, whereas the next test shows 12.5 refused. A
  // null counts as a missing member, both for a text and for a list, and unknown members are
  // skipped at the top level as well as inside a list entry.
  ASSERT_TRUE(
      game::FromJson(R"({"future":{"deep":[1,[2,{"x":null}]]},"Coins":3.0,"userName":null,)"
                     R"("currentQuest":[{"IndexQuest":8,"CheckState":1,"note":"x"}],"listDailyDeals":null})",
                     user));
  EXPECT_EQ(user.Coins, 3);
  EXPECT_EQ(user.userName, "");
  EXPECT_EQ(user.currentQuest, (std::vector<game::CurrentProgressDaily>{{8, 0, 1}}));
  EXPECT_TRUE(user.listDailyDeals.empty());

  // Deep nesting, even in a member the record does not know, is refused before it is parsed.
  const game::UserData before = user;
  // The brackets are balanced and the text is valid JSON, so its depth is the only fault. Gems
  // stands in front of the deep part and must not be taken over either.
  const std::string deep = R"({"Gems":4,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(game::FromJson(deep, user));
  EXPECT_TRUE(user == before);
}

TEST(Documents, AFaultyDocumentLeavesTheLiveRecordAsItWas) {
  const std::string good = game::ToJson(fixtures::FilledUser());
  struct Case {
    std::string text;
    const char* expectedInLog;
  };
  // The cut by one character loses just the closing brace. Paths in the messages count list
  // entries from 0, so currentQuest[1] is the second quest. Several values lie one step past their
  // limit: 7 over 6, 3 over 2, 10 over 9, and 65 entries over 64. 3000000000 does not fit into a
  // 32-bit integer. The last text is nothing but spaces, one byte over the limit, and is refused
  // for its length.
  const Case cases[] = {
      {"", "empty document"},
      {good.substr(0, good.size() / 2), "not valid JSON"},
      {good.substr(0, good.size() - 1), "not valid JSON"},
      {"not json", "not valid JSON"},
      {"[]", "expected an object, got array"},
      {"null", "expected an object, got null"},
      {R"({"Coins":"12"})", "Coins: expected an integer, got string"},
      {R"({"Coins":12.5})", "Coins: expected an integer"},
      {R"({"Coins":3000000000})", "Coins: integer out of range"},
      {R"({"Coins":-3000000000})", "Coins: integer out of range"},
      {R"({"userName":5})", "userName: expected a text, got number"},
      {R"({"ObjLevelUpHave":{"0":1}})", "ObjLevelUpHave: expected an array, got object"},
      {R"({"currentQuest":[{"IndexQuest":1},{"CheckState":"done"}]})",
       "currentQuest[1].CheckState: expected an"},
      {R"({"listDailyDeals":[{"isBuyed":1}]})", "listDailyDeals[0].isBuyed: expected true or false"},
      {R"({"typeBoss":7})", "typeBoss: 7 is outside 0 to 6"},
      {R"({"IndexSelectedTeamManager":3})", "IndexSelectedTeamManager: 3 is outside -1 to 2"},
      {R"({"isUnlockBoss":[0,10]})", "isUnlockBoss[1]: 10 is outside -1 to 9"},
      {R"({"currentQuest":[{"IndexQuest":9}]})", "currentQuest[0].IndexQuest: 9 is outside 0 to 8"},
      {R"({"slotEquip":[)" + Repeat("0", game::kMaxUserListEntries + 1) + "]}",
       "slotEquip: list of 65 entries, at most 64"},
      {std::string(game::json::MaxDocumentBytes() + 1, ' '), "at most"},
  };
  Log::SetCapture(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    // Empties the capture for each case, since the opening words of the error are the same in all
    // of them.
    Log::ClearCaptured();
    // A new filled record for each case, so damage done by one case cannot hide in the next.
    game::UserData live = fixtures::FilledUser();
    game::ReadResult result = game::FromJson(c.text, live);
    EXPECT_FALSE(result);
    EXPECT_TRUE(live == fixtures::FilledUser());
    EXPECT_NE(Log::Captured().find("error: user document rejected"), std::string::npos) << Log::Captured();
    EXPECT_NE(Log::Captured().find(c.expectedInLog), std::string::npos) << Log::Captured();
  }
  Log::SetCapture(false);
}

TEST(Documents, EveryDocumentRefusesATruncatedText) {
  // Cut each document at many points: none may be taken for a smaller good record.
  auto expectRefusedEverywhere = [](auto original) {
    const std::string text = game::ToJson(original);
    // Starts with the empty text and stays below the full length, so at least the closing brace is
    // missing at each cut.
    for (std::size_t cut = 0; cut < text.size(); cut += 7) {
      auto live = original;
      EXPECT_FALSE(game::FromJson(std::string_view(text).substr(0, cut), live)) << text.substr(0, cut);
      EXPECT_TRUE(live == original);
    }
  };
  Log::SetCapture(true);
  expectRefusedEverywhere(fixtures::FilledRoster());
  expectRefusedEverywhere(fixtures::FilledMap());
  expectRefusedEverywhere(fixtures::FilledCapsules());
  expectRefusedEverywhere(fixtures::FilledCampaign());
  expectRefusedEverywhere(fixtures::FilledRevenge());
  Log::SetCapture(false);
}

TEST(Documents, MapTilesAreBounded) {
  Log::SetCapture(true);
  // Each text has one faulty member and leaves the others out. Those take valid defaults, so the
  // refusal can only come from the member that is named.
  const char* bad[] = {
      R"({"ListTiles":[{"typeTile":42}]})",
      R"({"ListTiles":[{"typeTile":-1}]})",
      R"({"ListTiles":[{"nR":4}]})",
      R"({"ListTiles":[{"cPX":-1}]})",
      R"({"ListTiles":[{"cPY":1024}]})",
      R"({"currentObjectCount":[{"id":99,"level":1,"count":1}]})",
      R"({"Width":100000})",
      // Negative owed sums would pay the player when the base is verified.
      R"({"upgradeGolds":-500})",
      R"({"upgradeGems":-1})",
      R"({"numberPlatform":-3})",
      R"({"currentStons":-10})",
      R"({"currentObjectCount":[{"id":22,"level":1,"count":-2}]})",
  };
  for (const char* text : bad) {
    // Starts from a filled map, so a bad value or a reset to defaults would both show in the
    // comparison.
    game::MapInformation live = fixtures::FilledMap();
    EXPECT_FALSE(game::FromJson(text, live)) << text;
    EXPECT_TRUE(live == fixtures::FilledMap());
  }
  game::MapInformation live;
  // An empty tile is valid by its defaults, so these two lines differ only in number: one tile
  // over the limit is refused, and exactly the limit is accepted.
  EXPECT_FALSE(game::FromJson(R"({"ListTiles":[)" + Repeat("{}", game::kMaxMapTiles + 1) + "]}", live));
  EXPECT_TRUE(game::FromJson(R"({"ListTiles":[)" + Repeat("{}", game::kMaxMapTiles) + "]}", live));
  Log::SetCapture(false);
}

TEST(Documents, NumbersAreWrittenPlainly) {
  game::ElementCharacter mecha;
  mecha.CurrentExp = 0.1f;
  // Small enough that a writer might choose an exponent; the expected text asks for 0.001.
  mecha.CurrentHealth = 1e-3f;
  game::CharacterManager roster{0, 0, "", {mecha}};
  const std::string text = game::ToJson(roster);
  EXPECT_NE(text.find(R"("CurrentExp":0.1,"CurrentHealth":0.001,)"), std::string::npos) << text;

  // A broken number is stored as 0 rather than making the document unreadable.
  Log::SetCapture(true);
  // JSON has no form for NaN. The value is changed on its way out or in, and the record that comes
  // back holds 0 while the document still reads as a whole.
  roster.listCharacterTeam[0].CurrentHealth = std::numeric_limits<float>::quiet_NaN();
  game::CharacterManager back;
  ASSERT_TRUE(game::FromJson(game::ToJson(roster), back));
  EXPECT_EQ(back.listCharacterTeam[0].CurrentHealth, 0.0f);
  Log::SetCapture(false);
}

TEST(Documents, ADocumentArrivesAsAnObjectInsideAReply) {
  // The record is placed in the reply as a nested object, not as a text inside a text, so
  // FromJsonValue takes it without parsing again.
  ordered_json reply = {{"DataCurrentGacha", game::ToJsonValue(fixtures::FilledCapsules())}};
  game::GachaManager capsules;
  ASSERT_TRUE(game::FromJsonValue(reply["DataCurrentGacha"], capsules));
  EXPECT_TRUE(capsules == fixtures::FilledCapsules());
  Log::SetCapture(true);
  EXPECT_FALSE(game::FromJsonValue(ordered_json("{}"), capsules));  // a quoted string is not the document
  Log::SetCapture(false);
  // The refused string must leave the capsules read before it in place, just as a faulty text does
  // for FromJson.
  EXPECT_TRUE(capsules == fixtures::FilledCapsules());
  // A raid with no entry is sent as an empty object, and reads back as an empty entry.
  game::AttackPlayerInfor raid = fixtures::FilledRevenge().listAttackPlayer[0];
  // The raid is filled beforehand, so equality with a fresh entry proves that the empty object
  // cleared it and was not merely skipped.
  ASSERT_TRUE(game::FromJsonValue(ordered_json::object(), raid));
  EXPECT_TRUE(raid == game::AttackPlayerInfor{});
}

}  // namespace
