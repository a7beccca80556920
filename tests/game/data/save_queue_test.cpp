/*
 * Checks how the data hub keeps saves that cannot reach the backend: they wait in a file, are
 * retried with growing pauses and go ahead of newer requests. The tests cut the connection with
 * Offline or script a backend reply, let time pass, then compare the keys the transport saw with
 * what is still pending. A waiting save belongs to one player, so after a restart it goes out only
 * in that player's session.
 */
#include <fstream>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/game/data/RequestWorld.hpp"

using namespace game;
using namespace requests_test;
using nlohmann::json;

namespace {

struct SaveQueueTest : RequestWorld {
  std::filesystem::path QueueFile() const { return world.dataDir() / "pending_saves.json"; }

  std::vector<std::string> PendingCodes() {
    std::vector<std::string> out;
    for (const PendingSave& save : db().PendingSaves()) out.push_back(save.shortCode);
    return out;
  }

  // The game ends and starts again: a new data hub and a new backend session, not signed in.
  void Restart() {
    // The step after Destroy lets the old hub go before the new one is created. The transport is
    // shared with the new session and emptied last, so later key comparisons cover only what is
    // sent after the start.
    world.engine().Destroy(db().gameObject());
    world.Step();
    UseBackend(transport);
    world.engine().Instantiate(FrameTemplates::kDatabaseManager);
    world.Step();
    transport->Clear();
  }
};

TEST_F(SaveQueueTest, SavesMadeOfflineReachTheBackendInCallOrderOnceTheConnectionIsBack) {
  DatabaseManager& d = db();
  Offline(true);
  d.userData.Coins = 10;
  d.SaveDataUser(true);
  d.SaveElementUserData("user.Coins", "11");
  d.SaveListCharacter();
  d.userData.Coins = 12;
  d.SaveDataUser(true);  // replaces the first copy, and goes after the field update
  Settle();
  EXPECT_TRUE(LostConnectionShown());
  EXPECT_TRUE(transport->keys().empty());
  // The newer user document must go behind the field update. If it had kept the first place, the
  // older value 11 would arrive after 12 and put the old coin count back.
  EXPECT_EQ(PendingCodes(), (std::vector<std::string>{"UPDATE_DATA_USER", "SAVE_DATA_PUBLIC_LISTPLAYER",
                                                      "SAVE_DATA_PUBLIC_USER"}));
  EXPECT_TRUE(std::filesystem::exists(QueueFile()));

  d.userData.Coins = 99;  // the document went into the queue as it was when the save was asked for
  Offline(false);
  world.StepSeconds(1.5f);
  EXPECT_EQ(transport->keys(), (std::vector<std::string>{"UPDATE_DATA_USER", "SAVE_DATA_PUBLIC_LISTPLAYER",
                                                         "SAVE_DATA_PUBLIC_USER"}));
  EXPECT_EQ(Sent("SAVE_DATA_PUBLIC_USER")[0]["user"]["Coins"], 12);
  EXPECT_EQ(Sent("UPDATE_DATA_USER")[0]["VAL"], "11");
  EXPECT_TRUE(d.PendingSaves().empty());
  EXPECT_FALSE(std::filesystem::exists(QueueFile()));
}

TEST_F(SaveQueueTest, RetriesWaitOneSecondThenTwiceAsLongUpToThirtySeconds) {
  Offline(true);
  db().SaveDataMap();
  // The save has already probed once, so probes[first - 1] is that probe and the first gap
  // measured below is the wait before retry 1.
  const std::size_t first = web->probes.size();
  // Retries fall at about 1, 3, 7, 15, 31, 61, 91 and 121 s, so 125 s holds the eight that the
  // size check asks for.
  world.StepSeconds(125.0f, 0.05f);
  HideLostConnection();
  const std::vector<double>& probes = web->probes;
  ASSERT_GE(probes.size(), first + 8);
  const double expected[] = {1, 2, 4, 8, 16, 30, 30};
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_NEAR(probes[first + i] - probes[first + i - 1], expected[i], 0.2) << "retry " << i + 1;
  EXPECT_FALSE(LostConnectionShown()) << "retries in the background keep the panel shut";

  Offline(false);
  // Just over the longest wait of 30 s, so a retry falls in this span wherever the schedule
  // stands.
  world.StepSeconds(31.0f, 0.05f);
  EXPECT_EQ(transport->keys(), std::vector<std::string>{"SAVE_DATA_PUBLIC_MAP"});
  EXPECT_TRUE(db().PendingSaves().empty());
}

TEST_F(SaveQueueTest, TheNextSuccessfulProbeSendsTheWaitingSavesBeforeItsOwnRequest) {
  Offline(true);
  db().SaveDataMap();
  db().SaveDataGacha();
  Settle(5);
  Offline(false);
  // The load probes the connection itself, and its success releases the queue without waiting for
  // a retry.
  db().GSLoadDataGacha("");
  Settle(30);  // well before the first retry
  EXPECT_EQ(transport->keys(), (std::vector<std::string>{"SAVE_DATA_PUBLIC_MAP", "SAVE_DATA_PUBLIC_GACHA",
                                                         "LOAD_DATA_PUBLIC_GACHA"}));
}

TEST_F(SaveQueueTest, WaitingSavesSurviveARestartAndGoFirstOnceTheirPlayerSignsIn) {
  Offline(true);
  db().userData.Gems = 77;
  db().SaveDataUser(true);
  db().SaveDataGacha();
  Settle();
  Offline(false);
  Restart();
  ASSERT_EQ(PendingCodes(), (std::vector<std::string>{"SAVE_DATA_PUBLIC_USER", "SAVE_DATA_PUBLIC_GACHA"}));
  EXPECT_EQ(db().PendingSaves()[0].owner, kOwnId);

  // Saves of a player who is not signed in do not hold up other requests: the load goes out alone
  // and the queue stays.
  db().GSLoadDataGacha("");
  Settle();
  EXPECT_EQ(transport->keys(), std::vector<std::string>{"LOAD_DATA_PUBLIC_GACHA"}) << "nobody signed in yet";
  SignIn(kOtherId);
  transport->Clear();
  db().GSLoadDataGacha("");
  Settle();
  EXPECT_EQ(transport->keys(), std::vector<std::string>{"LOAD_DATA_PUBLIC_GACHA"})
      << "not another player's session";

  SignIn(kOwnId);
  transport->Clear();
  db().CheckFirstLogin(nullptr);
  Settle(40);
  EXPECT_EQ(transport->keys(), (std::vector<std::string>{"SAVE_DATA_PUBLIC_USER", "SAVE_DATA_PUBLIC_GACHA",
                                                         "CHECK_FIRST_LOGIN"}));
  EXPECT_EQ(Sent("SAVE_DATA_PUBLIC_USER")[0]["user"]["Gems"], 77);
  EXPECT_TRUE(db().PendingSaves().empty());
}

TEST_F(SaveQueueTest, ABackendRefusalDropsThatSaveButAnUnreachableBackendKeepsIt) {
  transport->Script("SAVE_DATA_PUBLIC_MAP", R"({"error":{"error":"FORBIDDEN","message":"no"}})");
  db().SaveDataMap();
  db().SaveDataGacha();
  Settle(40);
  EXPECT_EQ(transport->keys(), (std::vector<std::string>{"SAVE_DATA_PUBLIC_MAP", "SAVE_DATA_PUBLIC_GACHA"}));
  EXPECT_TRUE(db().PendingSaves().empty());
  EXPECT_NE(Log::Captured().find("refused SAVE_DATA_PUBLIC_MAP (FORBIDDEN"), std::string::npos);

  transport->Clear();
  // Here the backend gives no verdict on the save, so it stays at the front. The gacha save behind
  // it is not tried, as that would break the call order.
  transport->Script("SAVE_DATA_PUBLIC_MAP", R"({"error":{"error":"unavailable"}})");
  db().SaveDataMap();
  db().SaveDataGacha();
  Settle(40);
  EXPECT_EQ(transport->keys(), std::vector<std::string>{"SAVE_DATA_PUBLIC_MAP"})
      << "later saves wait their turn";
  EXPECT_EQ(PendingCodes(), (std::vector<std::string>{"SAVE_DATA_PUBLIC_MAP", "SAVE_DATA_PUBLIC_GACHA"}));
  EXPECT_TRUE(LostConnectionShown());
  // The scripted reply served one request, so the retry after one second succeeds. The map key
  // appears twice: the failed try and the resend.
  world.StepSeconds(1.5f);
  EXPECT_EQ(transport->keys(), (std::vector<std::string>{"SAVE_DATA_PUBLIC_MAP", "SAVE_DATA_PUBLIC_MAP",
                                                         "SAVE_DATA_PUBLIC_GACHA"}));
  EXPECT_TRUE(db().PendingSaves().empty());
}

TEST_F(SaveQueueTest, ARequestBehindSavesThatCannotGoIsDroppedWithThePanel) {
  Offline(true);
  db().SaveDataMap();
  Settle(5);
  // The panel left by the offline save is closed here, so the one seen below comes from the load.
  HideLostConnection();
  Offline(false);
  transport->Script("SAVE_DATA_PUBLIC_MAP", R"({"error":{"error":"timeout"}})");
  bool loaded = false;
  db().GSLoadDataMap("", [&] { loaded = true; });
  Settle(30);
  // The save ahead timed out, so the load is not sent. It is not queued either: only the save
  // stays pending and the callback does not run.
  EXPECT_EQ(transport->keys(), std::vector<std::string>{"SAVE_DATA_PUBLIC_MAP"});
  EXPECT_TRUE(LostConnectionShown());
  EXPECT_FALSE(loaded);
  EXPECT_EQ(PendingCodes(), std::vector<std::string>{"SAVE_DATA_PUBLIC_MAP"});
}

TEST_F(SaveQueueTest, AnUnreadableQueueFileIsKeptAsideAndBadEntriesAreLeftOut) {
  { std::ofstream(QueueFile()) << "{\"saves\":["; }
  Restart();
  EXPECT_TRUE(db().PendingSaves().empty());
  EXPECT_TRUE(std::filesystem::exists(world.dataDir() / "pending_saves.json.corrupt"));

  // Only the first entry is usable. The second names a request that is not a save, and the third
  // gives VAL as an array where a field update carries text such as "11".
  const json file = {{"version", 1},
                     {"saves",
                      {{{"key", "map"},
                        {"owner", kOwnId},
                        {"shortCode", "SAVE_DATA_PUBLIC_MAP"},
                        {"attributes", {{"map", {{"Width", 3}}}}}},
                       {{"key", "x"},
                        {"owner", kOwnId},
                        {"shortCode", "FCM_SEND_MESSENGER"},
                        {"attributes", {{"title", "t"}}}},
                       {{"key", "y"},
                        {"owner", kOwnId},
                        {"shortCode", "UPDATE_DATA_USER"},
                        {"attributes", {{"VAL", {1, 2}}}}}}}};
  { std::ofstream(QueueFile()) << file.dump(); }
  Restart();
  EXPECT_EQ(PendingCodes(), std::vector<std::string>{"SAVE_DATA_PUBLIC_MAP"});
  EXPECT_NE(Log::Captured().find("is not one and is left out"), std::string::npos);
}

}  // namespace
