/*
 * Checks how capsules are drawn, granted, turned into daily deals and read from their tables,
 * without any menu screen. The fixture puts a database and a controller into a small world and
 * feeds the controller a fixed list of rolls, so a case can be traced by hand: a class roll, an
 * entry roll and, for creeps and traps, a rank roll. The controller writes its grants into the
 * shared database and reports them through static hooks, which the fixture records. A draw that
 * takes too many rolls fails at once, and one that takes too few fails in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.hpp"
#include "engine/core/Engine.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/economy/GachaController.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "tests/support/TestWorld.hpp"

using namespace game;

namespace {

const DateTime kNow = *DateTime::FromParts(2027, 3, 1, 15, 0, 0);

// Class shares 20 each: mecha r > 80, creep r > 60, trap r > 40, object r > 20, else food.
// Creeps: Attacker for r >= 50, else Turret; both rank 1 for r >= 50, else rank 2.
CapsuleInfor TestCapsule(int mecha = 2, int stars = 3) {
  // Shares are taken off 100 in the order character, enemy, trap, object, which gives the cuts 80,
  // 60, 40 and 20. Food needs no share of its own, since it receives what is left.
  CapsuleInfor c;
  c.characters = {{{mecha, 100, stars}}, 20};
  c.enemies = {{{34, 50, {{1, 50}, {2, 50}}, 1, 1}, {22, 50, {{1, 50}, {2, 50}}, 1, 1}}, 20};
  c.traps = {{{17, 100, {{1, 50}, {2, 50}}, 1, 1}}, 20};
  c.objectsGacha = {{{3, 50}, {8, 50}}, 20};
  c.foodGacha = {{{1, 100}}, 0};
  return c;
}

struct Gacha : ::testing::Test {
  TestWorld world;
  DatabaseManager* db = nullptr;
  GachaController* gacha = nullptr;
  std::deque<float> rolls;
  std::vector<std::string> shown;
  int dots = 0;

  // Holdings start empty, so the tests can compare whole lists. Both capsule lists get a single
  // entry, which makes 0 the one valid index until a test replaces them.
  void SetUp() override {
    db = &world.engine().CreateGameObject("Data").AddComponent<DatabaseManager>();
    gacha = &world.engine().CreateGameObject("Gacha").AddComponent<GachaController>();
    db->characterManager = CharacterManager{};
    db->mapInformation = MapInformation{};
    db->userData.ObjLevelUpHave = {0, 0, 0};
    Master::dateTimeNow = kNow;
    gacha->random = [this] {
      // Failing alone does not stop the draw, so an empty list is answered with 0 before front()
      // could be called on it.
      EXPECT_FALSE(rolls.empty()) << "a draw took more rolls than the case gave";
      if (rolls.empty()) return 0.0f;
      float r = rolls.front();
      rolls.pop_front();
      return r;
    };
    // Written as slot:class/kind and level, so "1:1/35 Lv.1" is kind 35 of class 1 in slot 1.
    GachaController::showSlot = [this](int index, const ListCapsult& item, int level) {
      shown.push_back(std::to_string(index) + ":" + std::to_string(item.typeClassObject) + "/" +
                      std::to_string(item.typeObject) + " Lv." + std::to_string(level));
    };
    MenuHooks::showDotTeam = [this] { ++dots; };
    gacha->listCapsulesGacha = {TestCapsule()};
    gacha->listCapsult = {TestCapsule()};
  }
  // The hooks are static and capture this fixture, so they are cleared before it goes away; a
  // later call would reach a dead object.
  void TearDown() override {
    EXPECT_TRUE(rolls.empty()) << "a case left rolls unused";
    Master::dateTimeNow = DateTime::MinValue();
    GachaController::showSlot = nullptr;
    MenuHooks::showDotTeam = nullptr;
  }
  std::vector<ElementCharacter>& roster() { return db->characterManager.listCharacterTeam; }
  // Hands out the stored definition itself, so a test can change its numbers. An unknown id fails
  // the test and still returns the first entry, because a reference has to refer to something.
  PlayerData& Definition(const char* id) {
    for (PlayerData& mecha : db->playerDatas)
      if (mecha.PlayerID == id) return mecha;
    ADD_FAILURE() << "no mecha " << id;
    return db->playerDatas.front();
  }
};

// A class needs a roll above its cut, while an entry or rank also takes a roll equal to it. With
// shares of 40, 30, 20 and 10 the class cuts are 60, 30, 10 and 0, so 60 is already an enemy and
// exactly 0 is food.
TEST(CapsuleDraw, ClassEntryAndRankThresholds) {
  CapsuleInfor c;
  c.characters.typePercent = 40;
  c.enemies.typePercent = 30;
  c.traps.typePercent = 20;
  c.objectsGacha.typePercent = 10;
  const std::pair<float, TypeCapsule> classes[] = {
      {100, TypeCapsule::Character}, {60.01f, TypeCapsule::Character}, {60, TypeCapsule::Enemy},
      {30, TypeCapsule::Trap},       {10, TypeCapsule::Object},        {0.01f, TypeCapsule::Object},
      {0, TypeCapsule::Food}};
  for (auto [r, expected] : classes) EXPECT_EQ(c.RandomType(r), expected) << "r " << r;

  FoodGacha full{{{0, 50}, {1, 30}, {2, 20}}, 0};
  // These rows add up to 80, which leaves rolls below 20 without a row; they fall back to the
  // first one.
  FoodGacha short80{{{0, 50}, {1, 30}}, 0};
  const struct {
    const FoodGacha& table;
    float r;
    int food;
  } entries[] = {{full, 100, 0}, {full, 50, 0},    {full, 49.9f, 1},   {full, 20, 1},
                 {full, 19.9f, 2}, {full, 0, 2},   {short80, 19.9f, 0}, {short80, 0, 0}};
  for (const auto& e : entries) EXPECT_EQ(e.table.RandomFood(e.r)->typeFood, e.food) << "r " << e.r;
  EXPECT_EQ(FoodGacha{}.RandomFood(50), nullptr);

  // Ranks 1, 2 and 3 start at 40, 10 and 0. Without rank rows the answer is 0, which is not a
  // rank.
  TypeEnemiesInfor creep{22, 100, {{1, 60}, {2, 30}, {3, 10}}, 1, 1};
  const std::pair<float, int> ranks[] = {{100, 1}, {40, 1}, {39, 2}, {10, 2}, {9, 3}, {0, 3}};
  for (auto [r, rank] : ranks) EXPECT_EQ(creep.RandomRank(r), rank) << "r " << r;
  EXPECT_EQ(TypeTrapInfor{}.RandomRank(50), 0) << "no rank rows";
}

TEST_F(Gacha, FusionCoreGrantsByClass) {
  // Three stars: level 21, health from the definition's growth row with the level entering as 20.
  PlayerData& vod = Definition("2");
  vod.Health = 100;
  // Index 2 belongs to the third star. The expected health of 220 fits 100 * 2 + 20 * 1; taking
  // the level as 21 would give 221.
  db->increaseCharacter.increaseRank[1].numberRank[2] = 2;
  db->increaseCharacter.increaseLevel[1].TypeIncreaseLevel[1] = 1;
  const struct {
    std::vector<float> rolls;
    std::string shown;
  } cases[] = {
      {{90, 50}, "0:0/2 Lv.21"},     {{70, 60, 10}, "1:1/35 Lv.1"}, {{70, 10, 10}, "2:1/23 Lv.2"},
      {{50, 0, 10}, "0:1/18 Lv.2"},  {{30, 60}, "1:2/3 Lv.0"},      {{30, 10}, "2:2/8 Lv.0"},
      {{10, 0}, "0:4/1 Lv.0"},       {{99, 0}, "1:0/2 Lv.21"},
  };
  int slot = 0;
  for (const auto& c : cases) {
    rolls.assign(c.rolls.begin(), c.rolls.end());
    gacha->Random_Gacha(0, slot % 3);
    EXPECT_TRUE(rolls.empty());
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(slot + 1));
    EXPECT_EQ(shown.back(), c.shown);
    ++slot;
  }

  ASSERT_EQ(roster().size(), 2u);
  const ElementCharacter& mecha = roster()[0];
  EXPECT_EQ(mecha.PlayerID, "2");
  EXPECT_EQ(mecha.Star, 3);
  EXPECT_EQ(mecha.Level, 21);
  EXPECT_EQ(mecha.CurrentHealth, 220.0f);
  // The expected value comes from the same function the game uses, so the next line also checks
  // that it is above zero.
  EXPECT_EQ(mecha.CurrentExp, static_cast<float>(Master::GetDataMecha(vod, 3, 21, 4, vod.Exp)));
  EXPECT_GT(mecha.CurrentExp, 0.0f);
  EXPECT_EQ(mecha.IndexOfChooseManager, -1);
  EXPECT_EQ(mecha.SlotChipsCharacters, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_NE(roster()[0].ObjectId, roster()[1].ObjectId);
  EXPECT_EQ(roster()[1].Index, 2);
  EXPECT_EQ(dots, 2);

  EXPECT_EQ(db->mapInformation.numberPlatform, 3) << "a block grant is three platform blocks";
  // Grants are listed in the order they came. The three blocks are counted in numberPlatform and
  // do not appear here, and the food item raises its own counter in the user data.
  EXPECT_EQ(db->mapInformation.currentObjectCount,
            (std::vector<ElementOption>{{35, 1, 1}, {23, 1, 1}, {18, 1, 1}, {8, 0, 1}}));
  EXPECT_EQ(db->userData.ObjLevelUpHave, (std::vector<int>{0, 1, 0}));
}

TEST_F(Gacha, ShopFlavourAppendsToTheRevealList) {
  gacha->listObjectReward = {{4, 2}};  // left by an earlier opening: only callers clear it
  roster().push_back(ListManagerConvert::Create());
  roster().back().ObjectId = 7;
  // Five draws in a row: mecha (90, 50), creep (70, 60, 10), blocks (30, 60), object 8 (30, 10)
  // and food (10, 0).
  rolls = {90, 50, 70, 60, 10, 30, 60, 30, 10, 10, 0};
  for (int i = 0; i < 5; ++i) gacha->Open_Capsult(0, 0);
  EXPECT_TRUE(rolls.empty());
  EXPECT_EQ(gacha->listObjectReward,
            (std::vector<ListCapsult>{{4, 2}, {0, 2}, {1, 35}, {2, 3}, {2, 8}, {4, 1}}));
  EXPECT_TRUE(shown.empty()) << "the shop flavour shows nothing itself";
  ASSERT_EQ(roster().size(), 2u);
  // The capsule's entry says three stars, but this path grants one star at level 1 without
  // experience. The new id must also differ from the 7 already on the roster.
  EXPECT_EQ(roster()[1].Star, 1);
  EXPECT_EQ(roster()[1].Level, 1);
  EXPECT_EQ(roster()[1].CurrentExp, 0.0f);
  EXPECT_NE(roster()[1].ObjectId, 7);
  EXPECT_EQ(db->mapInformation.numberPlatform, 3);
  EXPECT_EQ(db->mapInformation.currentObjectCount, (std::vector<ElementOption>{{35, 1, 1}, {8, 0, 1}}));
}

// An index outside the list ends before any roll is taken, which the empty roll list proves. A
// mecha without a definition uses up both rolls and then leaves roster and reveal list untouched.
TEST_F(Gacha, MissingCapsuleOrDefinitionGrantsNothing) {
  gacha->Random_Gacha(3, 0);
  gacha->Open_Capsult(-1, 0);
  gacha->listCapsult = {TestCapsule(9)};  // no mecha definition 9
  rolls = {90, 50};
  gacha->Open_Capsult(0, 0);
  EXPECT_TRUE(roster().empty());
  EXPECT_TRUE(gacha->listObjectReward.empty());
}

TEST_F(Gacha, DailyDealsComeFromTheLeagueCapsule) {
  // Only rows 0 and 5 carry point ranges: 0 points fall between -1 and 100, and 1500 between 1000
  // and 2000. Just capsules 0 and 2 are filled, so choosing another one would not give the
  // expected deals.
  db->rankOfGame.assign(10, {"", 0, 0});
  db->rankOfGame[0] = {"Scrap", 100, -1};
  db->rankOfGame[5] = {"Gold", 2000, 1000};
  gacha->listCapsulesDailyDeals.assign(kDailyDealCapsuleCount, CapsuleInfor{});
  gacha->listCapsulesDailyDeals[0] = TestCapsule();
  gacha->listCapsulesDailyDeals[2] = TestCapsule(6);

  // A creep's price is found in two steps, from its kind to a list index and from there to the
  // creep data. The lookup returns a const pointer, so the cast is needed to set a price the test
  // can recognise.
  const EnemyData* attacker = db->GetEnemyDataByID(std::to_string(db->upGradeObjects.at(35).IndexOfList));
  ASSERT_NE(attacker, nullptr);
  const_cast<EnemyData*>(attacker)->GemsBuy = 77;
  db->upGradeObjects.at(17).IndexOfList = 9999;  // a trap kind the creep table cannot price

  db->userData.userPoint = 0;
  db->userData.listDailyDeals = {{1, 22, 5, true}};
  // Three draws are made whatever they give, and one that yields no deal is not repeated, so the
  // list can be shorter than three. The deal stored before is replaced, not kept.
  rolls = {90, 50, 70, 60, 10, 30};  // mecha, creep, object (no deal)
  gacha->Random_DailDeals();
  EXPECT_EQ(db->userData.listDailyDeals, (std::vector<DailyDeals>{{0, 2, 40, false}, {1, 35, 77, false}}));
  rolls = {50, 0, 60, 10, 99, 0};  // unpriced trap, food (no deal), mecha
  gacha->Random_DailDeals();
  EXPECT_EQ(db->userData.listDailyDeals, (std::vector<DailyDeals>{{0, 2, 40, false}}));

  db->userData.userPoint = 1500;  // league 5: capsule 2
  rolls = {90, 0, 90, 0, 90, 0};
  gacha->Random_DailDeals();
  // The same mecha comes up three times and stays three times, so repeated deals are not merged.
  EXPECT_EQ(db->userData.listDailyDeals, (std::vector<DailyDeals>(3, {0, 6, 80, false})));
}

// The stored time is compared with the server clock: 23 hours later nothing happens, and with no
// rolls supplied a redraw would fail the test. After 25 hours the deals are redrawn, the quests
// reset and the stored time moves to now.
TEST_F(Gacha, DailyResetOncePerWholeDay) {
  gacha->listCapsulesDailyDeals.assign(kDailyDealCapsuleCount, TestCapsule());
  UserData& user = db->userData;
  user.userName = "Pilot";
  user.DailyDealTime = kNow.ToString();
  user.currentQuest.assign(9, {0, 4, 2});
  const std::vector<DailyDeals> old = {{1, 22, 5, true}};
  user.listDailyDeals = old;

  Master::dateTimeNow = kNow.AddSeconds(23 * 3600);
  gacha->CheckRestarDaily();
  gacha->CheckRestarDaily();
  EXPECT_EQ(user.listDailyDeals, old);
  EXPECT_EQ(user.currentQuest[8].CheckState, 2);

  Master::dateTimeNow = kNow.AddSeconds(25 * 3600);
  rolls = {90, 50, 90, 50, 90, 50};
  gacha->CheckRestarDaily();
  EXPECT_EQ(user.listDailyDeals.size(), 3u);
  EXPECT_EQ(user.DailyDealTime, Master::dateTimeNow.ToString());
  for (const CurrentProgressDaily& quest : user.currentQuest) {
    EXPECT_EQ(quest.CheckState, 1);
    EXPECT_EQ(quest.CurrentProgress, 0);
  }

  // Without a name every call redraws; the quests stay.
  user.userName.clear();
  user.currentQuest[0].CheckState = 2;
  for (int call = 0; call < 2; ++call) {
    // Emptied before each call, so three deals afterwards can only come from a new draw, although
    // less than a day has passed since the last reset.
    user.listDailyDeals.clear();
    rolls = {90, 50, 90, 50, 90, 50};
    gacha->CheckRestarDaily();
    EXPECT_EQ(user.listDailyDeals.size(), 3u);
  }
  EXPECT_EQ(user.currentQuest[0].CheckState, 2);
}

// A bad row is left out and the rest of the table is kept, so reading still succeeds. Refused here
// are mecha kind 7, a creep without ranks, creep kind 12, a trap with a negative share and object
// kind 11.
TEST(CapsuleTables, BadRowsAreDroppedAndLogged) {
  const char* text = R"({"listCapsult":[{"characters":{"listCharaters":[
      {"typeCharacter":7,"dropPercent":50,"rank":1},{"typeCharacter":2,"dropPercent":50,"rank":1}],"typePercent":10},
    "enemies":{"listEnemies":[{"typeEnemies":22,"dropPercent":100,"listRankEnemies":[]},
      {"typeEnemies":12,"dropPercent":100,"listRankEnemies":[{"rank":1,"rankPercent":100}]},
      {"typeEnemies":25,"dropPercent":100,"listRankEnemies":[{"rank":1,"rankPercent":100}]}],"typePercent":10},
    "traps":{"listTraps":[{"typeTrap":4,"dropPercent":-5,"listRankTrap":[{"rank":1,"rankPercent":100}]}]},
    "objectsGacha":{"listObjectsGacha":[{"typeObjectsGacha":11,"dropPercent":100}]},
    "foodGacha":{"listFoods":[{"typeFood":2,"dropPercent":100}]}}]})";
  CapsuleTables tables;
  std::vector<std::string> faults;
  ASSERT_TRUE(ReadCapsuleTables(text, tables, faults));
  ASSERT_EQ(tables.listCapsult.size(), 1u);
  const CapsuleInfor& c = tables.listCapsult[0];
  EXPECT_EQ(c.characters.listCharaters, (std::vector<TypeCharacterInfor>{{2, 50, 1}}));
  ASSERT_EQ(c.enemies.listEnemies.size(), 1u);
  EXPECT_EQ(c.enemies.listEnemies[0].typeEnemies, 25);
  EXPECT_TRUE(c.traps.listTraps.empty());
  EXPECT_TRUE(c.objectsGacha.listObjectsGacha.empty());
  EXPECT_EQ(c.foodGacha.listFoods.size(), 1u);
  // Five dropped entries, and the three lists that are short.
  EXPECT_EQ(faults.size(), 8u);

  // One text has a number where a list belongs and the other breaks off. Each is refused as a
  // whole with one fault, and the tables passed in keep their earlier content.
  CapsuleTables kept = tables;
  faults.clear();
  EXPECT_FALSE(ReadCapsuleTables(R"({"listCapsult":[{"characters":{"listCharaters":3}}]})", kept, faults));
  EXPECT_FALSE(ReadCapsuleTables("{\"listCapsult\":[", kept, faults));
  EXPECT_EQ(kept, tables) << "a table that does not read changes nothing";
  EXPECT_EQ(faults.size(), 2u);
}

// Adding the component is enough to load the tables. The message with front() is evaluated only
// when the check fails, that is, when there is a fault to show.
TEST(CapsuleTables, ShippedTableIsComplete) {
  TestWorld world;
  auto& gacha = world.engine().CreateGameObject("Gacha").AddComponent<GachaController>();
  EXPECT_TRUE(gacha.tableFaults.empty()) << gacha.tableFaults.front();
  EXPECT_EQ(gacha.listCapsult.size(), 3u);
  EXPECT_EQ(gacha.listCapsulesGacha.size(), 4u);
  EXPECT_EQ(gacha.listCapsulesDailyDeals.size(), 5u);
  EXPECT_EQ(GachaController::THIS.Get(), &gacha);
  // An object never becomes a deal, so a share for objects here would only use up draws.
  for (const CapsuleInfor& deal : gacha.listCapsulesDailyDeals) EXPECT_EQ(deal.objectsGacha.typePercent, 0);
}

}  // namespace
