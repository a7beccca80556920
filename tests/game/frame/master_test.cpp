/*
 * Checks the hub that loading Login brings up: that it starts only once, its stat and daily-quest
 * arithmetic, the way out of a battle, and the search for a child by name. SetUp leaves a running
 * hub, so the tests go straight to Master's static members. Those about numbers first overwrite
 * the database tables they need, which ties the expected values to figures visible here.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Time.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"

using namespace game;

namespace {
struct Hub : ::testing::Test {
  TestWorld world;
  void SetUp() override {
    // Scenes are loaded by name, so they must be registered first; the step then gives the hub a
    // frame to start before a test reads it.
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step();
  }
  DatabaseManager& db() { return *Master::DataBase.Get(); }
};

PlayerData Kind(int type) {
  PlayerData d;
  d.TypeMecha = type;
  return d;
}
}  // namespace

TEST_F(Hub, StartsOnceAndASecondLoginKeepsTheFirstHub) {
  Master* first = Master::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Time::targetFrameRate(), 60);
  // The subscription begins after the first hub has started, so a count above zero could come only
  // from the second Login.
  int changes = 0;
  Subscription s = Master::OnTeamManagerChange.Subscribe([&] { ++changes; });
  // The value goes into the store alone, so the listener reaches 0.3 only if loading Login again
  // applies it.
  Prefs::SetFloat("volMusic", 0.3f);
  world.LoadScene("Login");
  world.Step();
  EXPECT_EQ(Master::instance, first);
  EXPECT_EQ(changes, 0) << "the later copy neither starts nor raises";
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
  Master::ShowLostConnection();
  ASSERT_NE(Master::panelLostConnection.Get(), nullptr);
  EXPECT_TRUE(Master::panelLostConnection.Get()->activeSelf());
  EXPECT_EQ(Master::panelLostConnection.Get()->name(), "PanelLostConnection");
}

TEST_F(Hub, StatFormula) {
  // Stars index the rank factors from 1, so star 2 takes 1.5 and star 5 takes 3. The stat indexes
  // the exponents directly, so slot 0 is a filler and stat 3 takes 1.2. Kind 1 reads entry 0 of
  // both tables.
  db().increaseCharacter.increaseRank[0].numberRank = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
  db().increaseCharacter.increaseLevel[0].TypeIncreaseLevel = {0, 2.0f, 1.5f, 1.2f, 2.2f};
  struct Case {
    int star, level, stat;
    float power;
    int expected;
  } cases[] = {
      {1, 1, 1, 100, 101},  // level 1: whatever the exponent, +1
      {2, 1, 3, 10, 16},    // 1.5 * 10 + 1
      {1, 3, 1, 100, 109},  // 100 + 3^2
      {3, 4, 2, 50, 108},   // 2 * 50 + 4^1.5 = 108
      {5, 10, 4, 7, 179},   // 21 + 10^2.2 = 179.48
  };
  for (const Case& c : cases)
    EXPECT_EQ(Master::GetDataMecha(Kind(1), c.star, c.level, c.stat, c.power), c.expected)
        << "star " << c.star << " level " << c.level << " stat " << c.stat;
  EXPECT_EQ(Master::GetDataMecha(Kind(0), 1, 1, 1, 100), 0) << "no kind 0";
  EXPECT_EQ(Master::GetDataMecha(Kind(1), 0, 1, 1, 100), 0) << "stars start at 1";
}

TEST_F(Hub, DailyQuestAdvance) {
  db().questData.clear();  // targets of this test, not the shipped ones
  for (int q = 0; q <= 8; ++q) db().questData.push_back({q, "", "", 0, 0, 0, q == 8 ? 2 : 1});
  auto& quests = db().userData.currentQuest;
  // An entry holds id, progress and state: 1 is running, 0 is claimable, 2 is claimed. Quest 8
  // counts completions of the others; its target of 2 keeps it running after one count, so a
  // second count would show.
  quests = {{0, 0, 1}, {1, 0, 1}, {2, 0, 0}, {3, 0, 2}, {8, 0, 1}};
  Master::CompleteDailyQuest(0);  // a raid win counts quests 0 and 1
  EXPECT_EQ(quests[0].CheckState, 0);
  EXPECT_EQ(quests[1].CheckState, 0);
  EXPECT_EQ(quests[4].CurrentProgress, 1) << "two completions in one call count once";
  EXPECT_EQ(quests[4].CheckState, 1);
  Master::CompleteDailyQuest(3);  // quests 2 and 3 are claimable or claimed: nothing counts
  EXPECT_EQ(quests[2].CurrentProgress, 0);
  EXPECT_EQ(quests[3].CurrentProgress, 0);
  EXPECT_EQ(quests[4].CurrentProgress, 1);
}

TEST_F(Hub, RestartFromABattleGoesBackToTheMainScreen) {
  world.LoadScene("Campain");
  Master::typeMap = 2;
  Master::instance->RestartGame();
  // The map type is reset within the call, while the scene changes only later, hence the wait
  // below.
  EXPECT_EQ(Master::typeMap, 0);
  EXPECT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == "MainScreen"; }, 5.0f))
      << "behind the door";
}

TEST_F(Hub, ChildByNameFindsInactiveDescendants) {
  GameObject* hub = &Master::instance->gameObject();
  EXPECT_EQ(Master::GetChildByName(hub, "PanelTimedOut"), Master::panelTimedOut.Get());
  EXPECT_EQ(Master::GetChildByName(hub, "Nope"), nullptr);
}
