/*
 * Exercises the data hub by itself, as a component on a bare game object: leagues, offline repair,
 * sorting, team lookups and granted goods. The tests fill its records by hand, call into it and
 * compare the records afterwards. What the hub tells others is caught too: the fixture collects
 * field saves and menu hooks, and some tests subscribe to the sort event. The server time stands
 * at kNow unless a test moves it, so the repair sums come out exact.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.hpp"
#include "engine/core/Engine.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/MenuHooks.hpp"
#include "tests/support/TestWorld.hpp"

using namespace game;

namespace {

const DateTime kNow = *DateTime::FromParts(2027, 3, 1, 12, 0, 0);

// By default the mecha is in no team slot and is of kind 1, the kind whose maximum health
// MaxHealth250 sets.
ElementCharacter Mecha(int objectId, int star, int level, float health, int slot = -1,
                       const char* kind = "1") {
  ElementCharacter mecha;
  mecha.ObjectId = objectId;
  mecha.PlayerID = kind;
  mecha.Star = star;
  mecha.Level = level;
  mecha.CurrentHealth = health;
  mecha.IndexOfChooseManager = slot;
  return mecha;
}

struct DataHub : ::testing::Test {
  TestWorld world;
  DatabaseManager* db = nullptr;
  std::vector<std::pair<std::string, std::string>> fieldSaves;
  std::vector<std::string> hooks;

  void SetUp() override {
    db = &world.engine().CreateGameObject("Data").AddComponent<DatabaseManager>();
    // The tests compare whole rosters and their sizes, so they start from an empty one.
    db->characterManager = CharacterManager{};
    Master::dateTimeNow = kNow;
    Master::isDataChanged = false;
    DatabaseManager::onFieldSaveAsked = [this](const std::string& path, const std::string& value) {
      fieldSaves.emplace_back(path, value);
    };
    MenuHooks::showDotTeam = [this] { hooks.push_back("dot"); };
    MenuHooks::callBackCollect = [this](int id) { hooks.push_back("collect " + std::to_string(id)); };
    MenuHooks::returnIndexSelectedFirst = [this] { hooks.push_back("lead"); };
    MenuHooks::changeUI = [this] { hooks.push_back("ui"); };
  }
  // These hooks are static and their lambdas hold a pointer to this fixture. Left in place, a call
  // from a later test would reach an object that no longer exists.
  void TearDown() override {
    Master::dateTimeNow = DateTime::MinValue();
    DatabaseManager::onFieldSaveAsked = nullptr;
    MenuHooks::showDotTeam = nullptr;
    MenuHooks::callBackCollect = nullptr;
    MenuHooks::returnIndexSelectedFirst = nullptr;
    MenuHooks::changeUI = nullptr;
  }
  std::vector<ElementCharacter>& roster() { return db->characterManager.listCharacterTeam; }
  std::vector<int> Order() {
    std::vector<int> ids;
    for (const ElementCharacter& mecha : roster()) ids.push_back(mecha.ObjectId);
    return ids;
  }
  // Kind 1 gets a maximum health of exactly 250 at one star and level 1 (249 + 1 ^ anything).
  void MaxHealth250() {
    for (PlayerData& mecha : db->playerDatas)
      if (mecha.PlayerID == "1") mecha.Health = 249;
    db->increaseCharacter.increaseRank[0].numberRank[0] = 1;
  }
};

TEST_F(DataHub, LeagueOfAPointTotal) {
  // Both bounds strict; a total that no league encloses counts as league 0.
  db->rankOfGame.assign(10, {"", 0, 0});
  db->rankOfGame[0] = {"Scrap", 100, -1};
  db->rankOfGame[1] = {"Iron", 200, 100};
  db->rankOfGame[9] = {"Legend", 999999, 5000};
  // In the table the upper bound comes before the lower. 99 lies between -1 and 100 and is league
  // 0 by its own bounds, whereas 100, 200, 5000 and -5 touch or miss the bounds and get 0 as the
  // fallback.
  const std::pair<int, int> cases[] = {{99, 0}, {150, 1}, {100, 0}, {200, 0}, {-5, 0}, {5001, 9}, {5000, 0}};
  for (auto [points, league] : cases) EXPECT_EQ(db->GetRankPlayer(points), league) << points << " points";
  db->rankOfGame.resize(3);
  EXPECT_EQ(db->GetRankPlayer(150), 1);
  EXPECT_EQ(db->GetRankPlayer(5001), 0) << "a short table falls back to league 0";
}

TEST_F(DataHub, OfflineRepair) {
  MaxHealth250();
  // With a maximum of 250, 1 % is 2.5 health a minute. 30 minutes give 75, so 100 becomes 175, and
  // 240 + 75 = 315 is held at 250. 90 seconds give 3.75, of which 3 are added.
  struct Case {
    const char* what;
    int stage;
    DateTime settled;
    float health;
    float expected;
  } cases[] = {
      {"30 minutes of 1 % a minute", 9, kNow.AddSeconds(-30 * 60), 100, 175},
      {"stops at the maximum", 9, kNow.AddSeconds(-30 * 60), 240, 250},
      {"whole health points only", 9, kNow.AddSeconds(-90), 100, 103},  // 3.75
      {"a stamp ahead of the server repairs nothing", 9, kNow.AddSeconds(3600), 100, 100},
      {"not before the tutorial is over", 8, kNow.AddSeconds(-30 * 60), 100, 100},
  };
  for (const Case& c : cases) {
    db->userData.IndexProgressTutorial = c.stage;
    db->characterManager.TimeRepairShop = c.settled.ToString();
    roster() = {Mecha(1, 1, 1, c.health)};
    db->CheckRegens();
    EXPECT_FLOAT_EQ(roster()[0].CurrentHealth, c.expected) << c.what;
    // Once the tutorial is over the stamp moves to the present, even from a time ahead of it, so
    // the same minutes are not repaired twice. Before that the stamp stays as it was.
    EXPECT_EQ(db->characterManager.TimeRepairShop, c.stage == 9 ? kNow.ToString() : c.settled.ToString())
        << c.what;
  }
  EXPECT_TRUE(fieldSaves.empty());
}

TEST_F(DataHub, AMechaThatStaysBelowOneHealthLeavesTheTeam) {
  MaxHealth250();
  db->userData.IndexProgressTutorial = 9;
  db->userData.IndexSelectedTeamManager = 0;
  db->characterManager.TimeRepairShop = kNow.ToString();  // nothing to repair
  db->characterManager.IsHigh = -1;
  // Mecha 7 holds slot 0, the selected lead, and 9 holds slot 2; both are below 1 health. Mecha 8
  // is fit and must keep slot 1.
  roster() = {Mecha(7, 1, 1, 0.5f, 0), Mecha(8, 2, 1, 100, 1), Mecha(9, 1, 1, 0.2f, 2)};
  std::vector<int> sorted;
  Subscription s = DatabaseManager::OnSortEvent.Subscribe([&](int id) { sorted.push_back(id); });
  db->CheckRegens();

  EXPECT_EQ(db->userData.IndexSelectedTeamManager, -1);
  EXPECT_EQ(fieldSaves,
            (std::vector<std::pair<std::string, std::string>>{{"user.IndexSelectedTeamManager", "-1"}}))
      << "only the lead's departure is sent";
  EXPECT_EQ(db->GetCharacterWithObjectID(7)->IndexOfChooseManager, -1);
  EXPECT_EQ(db->GetCharacterWithObjectID(9)->IndexOfChooseManager, -1);
  EXPECT_EQ(db->GetCharacterWithObjectID(8)->IndexOfChooseManager, 1);
  // Each mecha that leaves raises its own collect and lead calls, in roster order, while the menu
  // is refreshed once at the end.
  EXPECT_EQ(hooks, (std::vector<std::string>{"collect 7", "lead", "collect 9", "lead", "ui"}));
  // 8 comes first with two stars. 7 and 9 are equal in stars and level, so health decides: 0.5
  // before 0.2.
  EXPECT_EQ(sorted, (std::vector<int>{8, 7, 9})) << "sorted again by its stored order, stars first";
  EXPECT_TRUE(Master::isDataChanged);
}

TEST_F(DataHub, RepairNeedsAServerTime) {
  db->userData.IndexProgressTutorial = 9;
  db->characterManager.TimeRepairShop = "2/1/2027 12:00:00 PM";
  roster() = {Mecha(1, 1, 1, 10)};
  // With MinValue as the time, neither the repair nor the saving of the stamp may change anything.
  // As soon as kNow is set, SaveRegenTime writes it.
  Master::dateTimeNow = DateTime::MinValue();
  db->CheckRegens();
  db->SaveRegenTime();
  EXPECT_FLOAT_EQ(roster()[0].CurrentHealth, 10);
  EXPECT_EQ(db->characterManager.TimeRepairShop, "2/1/2027 12:00:00 PM")
      << "year 1 would heal everything next time";
  Master::dateTimeNow = kNow;
  db->SaveRegenTime();
  EXPECT_EQ(db->characterManager.TimeRepairShop, kNow.ToString());
}

TEST_F(DataHub, SortingTheRoster) {
  // Chosen so that each key matters once: 2 leads by its three stars, 4 follows by level 9, and 3
  // beats 1 by 80 health to 50 at equal stars and level.
  roster() = {Mecha(1, 2, 5, 50), Mecha(2, 3, 1, 10), Mecha(3, 2, 5, 80), Mecha(4, 2, 9, 10)};
  std::vector<int> raised;
  Subscription s = DatabaseManager::OnSortEvent.Subscribe([&](int id) { raised.push_back(id); });

  db->SortListCharacter(0, -1);  // stars, then level, then health, highest first
  EXPECT_EQ(Order(), (std::vector<int>{2, 4, 3, 1}));
  // The event is raised once per mecha, in the new order, so a listener can rebuild its list from
  // the ids alone.
  EXPECT_EQ(raised, Order());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(roster()[i].Index, i);
    EXPECT_EQ(db->dictionarySort.at(roster()[i].ObjectId), i);
  }
  EXPECT_EQ(db->characterManager.SortType, 0);
  EXPECT_EQ(db->characterManager.IsHigh, -1);

  raised.clear();
  db->SortListCharacter(1, 1);  // level alone, lowest first
  // Mechas 1 and 3 tie at level 5, so only the two ends of the order are checked.
  EXPECT_EQ(roster()[0].ObjectId, 2);
  EXPECT_EQ(roster()[3].ObjectId, 4);
  EXPECT_EQ(raised.size(), 4u);

  raised.clear();
  db->SortListCharacter(2, -1);  // health alone
  EXPECT_EQ(roster()[0].ObjectId, 3);
  EXPECT_EQ(roster()[1].ObjectId, 1);

  raised.clear();
  const std::vector<int> before = Order();
  db->SortListCharacter(7, 1);
  EXPECT_EQ(Order(), before) << "an unknown order is stored and does nothing more";
  EXPECT_EQ(db->characterManager.SortType, 7);
  EXPECT_TRUE(raised.empty());

  // A foreign entry is planted to show that the team sort leaves the dictionary untouched.
  db->dictionarySort = {{42, 0}};
  db->SortListTeamCharacter();
  EXPECT_EQ(Order(), (std::vector<int>{2, 4, 3, 1}));
  EXPECT_EQ(db->characterManager.IsHigh, -1);
  // Mecha 2 is first now but still carries the Index of the health sort, where it came third.
  EXPECT_EQ(roster()[0].Index, 2) << "team order leaves positions alone";
  EXPECT_EQ(db->dictionarySort.size(), 1u);
  EXPECT_TRUE(raised.empty());
}

TEST_F(DataHub, TeamLookups) {
  roster() = {Mecha(1, 1, 1, 10, 2), Mecha(2, 1, 1, 10), Mecha(3, 1, 1, 10, 0)};
  EXPECT_EQ(db->GetCharacterUsing(0)->ObjectId, 3);
  EXPECT_EQ(db->GetCharacterUsing(1), nullptr);
  EXPECT_EQ(db->GetCharacterUsing(-1), nullptr) << "-1 is no slot, though entry 2 holds it";
  std::vector<int> team;
  for (ElementCharacter* mecha : db->GetListCharacterUsing()) team.push_back(mecha->ObjectId);
  EXPECT_EQ(team, (std::vector<int>{1, 3})) << "roster order";
  // The lookup hands out a pointer into the roster itself. Adding or sorting mechas can make such
  // a pointer stale or let it point at another mecha.
  EXPECT_EQ(db->GetCharacterWithObjectID(2), &roster()[1]);
  EXPECT_EQ(db->GetCharacterWithObjectID(5), nullptr);
}

TEST_F(DataHub, GrantedMechasGetUniqueIds) {
  roster() = {Mecha(5, 1, 1, 10), Mecha(2, 1, 1, 10)};
  db->AddMoreCharacter(3, 2, 15);
  db->AddMoreCharacter(3, 2, 15);
  db->AddMoreCharacter(9, 1, 1);  // no such kind
  ASSERT_EQ(roster().size(), 4u);
  std::set<int> ids;
  for (const ElementCharacter& mecha : roster()) ids.insert(mecha.ObjectId);
  EXPECT_EQ(ids.size(), 4u);
  // Grants go to the end of the roster. Two mechas were there before, so the first grant sits at
  // place 2 and gets Index 3. The unknown kind adds no entry and raises no hook.
  const ElementCharacter& granted = roster()[2];
  const PlayerData& vod = *db->GetPlayerDataByID("3");
  EXPECT_EQ(granted.PlayerID, "3");
  EXPECT_EQ(granted.Star, 2);
  EXPECT_EQ(granted.Level, 15);
  EXPECT_EQ(granted.Index, 3) << "roster size plus one";
  EXPECT_EQ(granted.IndexOfChooseManager, -1);
  EXPECT_EQ(granted.SlotChipsCharacters, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(granted.CurrentHealth, Master::GetDataMecha(vod, 2, 15, 1, vod.Health));
  EXPECT_EQ(hooks, (std::vector<std::string>{"dot", "dot"}));
}

TEST_F(DataHub, GrantedObjectsItemsAndChips) {
  auto& owned = db->mapInformation.currentObjectCount;
  owned.clear();
  db->AddMoreEnemy(22, 1);
  db->AddMoreEnemy(22, 1);
  db->AddMoreEnemy(22, 2);
  db->AddMoreEnemy(42, 1);  // no such kind: the stored base would no longer read
  // A second grant of the same id and level raises the count, while another level gets its own
  // entry.
  EXPECT_EQ(owned, (std::vector<ElementOption>{{22, 1, 2}, {22, 2, 1}}));

  db->userData.ObjLevelUpHave = {0, 4, 0};
  // The number is a zero-based place in the list: 1 raises the middle entry from 4 to 5, and 3
  // lies past the end and changes nothing.
  db->AddMoreFood(1);
  db->AddMoreFood(3);
  EXPECT_EQ(db->userData.ObjLevelUpHave, (std::vector<int>{0, 5, 0}));
  db->userData.ObjLevelUpHave = {};
  db->AddMoreFood(2);
  EXPECT_EQ(db->userData.ObjLevelUpHave, (std::vector<int>{0, 0, 1})) << "an older record grows";

  // The three counts differ, so a chip booked on the wrong field would show. Chip 3 belongs to
  // none of them.
  for (int chip : {0, 1, 1, 2, 2, 2, 3}) db->AddMoreConsumer(chip);
  EXPECT_EQ(db->userData.ChipHp, 1);
  EXPECT_EQ(db->userData.ChipDamage, 2);
  EXPECT_EQ(db->userData.ChipJump, 3);
}

}  // namespace
