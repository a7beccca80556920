/*
 * Loads real server processes from many client threads and checks that no acknowledged write goes
 * missing. One test shares a PostgreSQL database between two servers; the other kills a server
 * under load and starts a new one on the same store. Each thread plays one player and writes its
 * results to its own vector slot, so no lock is needed, and the main thread reads the slots after
 * the joins. The PostgreSQL cases are skipped when its cluster helper reports something missing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "tests/app/ServerProcess.hpp"
#include "tests/support/PostgresCluster.hpp"
#include "tests/support/backend/TestBackend.hpp"

namespace {

using nlohmann::json;
using testing_backend::Call;
using testing_backend::Event;
using testing_backend::SignInDevice;
using testing_server::HttpTransport;
using testing_server::ServerProcess;
using testing_server::TempFolder;

// A macro, because GTEST_SKIP returns from the function it stands in; inside a helper it would end
// only the helper.
#define SKIP_WITHOUT_POSTGRES()                                                    \
  if (const std::string missing = PostgresCluster::Missing(); !missing.empty()) \
  GTEST_SKIP() << "PostgreSQL not tested: " << missing

// The value travels as text but is read back as a number: Coins("7") must later compare equal to
// 7.
json Coins(const std::string& value) {
  return {{"IDPLAYER", ""}, {"PATH", "user.Coins"}, {"VAL", value}};
}

// Two servers on one database, players sent to either at random for each request, as a load balancer
// without sticky sessions would: every write is seen by the next read on the other server, and every
// upload leaves exactly one message.
TEST(ServerOnPostgres, TwoServersServeTheSamePlayersWithNothingLostOrTwice) {
  SKIP_WITHOUT_POSTGRES();
  const std::string database = PostgresCluster::Shared().NewDatabase();
  // One server gets the database from an option and the other from the environment, so both ways
  // of naming it are exercised.
  ServerProcess first("", {"--store", database});
  ServerProcess second("", {}, {{"MECHASQUAD_STORE", database}});
  constexpr int kPlayers = 8;
  constexpr int kRounds = 20;
  std::vector<std::string> failures(kPlayers);
  std::vector<std::thread> players;
  for (int p = 0; p < kPlayers; ++p)
    players.emplace_back([&, p] {
      try {
        HttpTransport servers[] = {HttpTransport(first.Port()), HttpTransport(second.Port())};
        // Seeded with the player's number, so a player picks the same sequence of servers in every
        // run.
        std::mt19937 random(static_cast<unsigned>(p));
        const auto any = [&]() -> HttpTransport& { return servers[random() % 2]; };
        // The token may be issued by one server and used on the other right away, so both must see
        // the same sessions.
        const auto me = SignInDevice(any(), "two-servers-device-" + std::to_string(p));
        Event(any(), me.token, "SAVE_DATA_PUBLIC_USER",
              {{"user", testing_backend::WholeUserOf(me.id, 100)}, {"idPlayer", ""}});
        for (int round = 1; round <= kRounds; ++round) {
          if (Event(any(), me.token, "UPDATE_DATA_USER", Coins(std::to_string(round))).contains("error"))
            throw std::runtime_error("an update was refused");
          Call(any(), me.token,
               {{"@type", "UploadFileRequest"}, {"fileName", me.id + ".bytes"}, {"data", "iVBORw0KGgo="}});
          const json user = Event(any(), me.token, "LOAD_DATA_PUBLIC_USER", {{"idPlayer", ""}, {"PATH", "user"}});
          // Each round writes a new value, so a stale read shows: 6 in round 7 means that the last
          // write was not seen.
          if (user["scriptData"]["DataCurrentUser"]["Coins"] != round)
            throw std::runtime_error("round " + std::to_string(round) + " read back " + user.dump());
        }
        const json messages = Call(any(), me.token, {{"@type", "ServerMessagesRequest"}})["messages"];
        // With one upload in each of 20 rounds, fewer than 20 messages means one was lost and more
        // means one came twice.
        if (messages.size() != std::size_t{kRounds})
          throw std::runtime_error(std::to_string(messages.size()) + " messages for " + std::to_string(kRounds) +
                                   " uploads");
      } catch (const std::exception& error) {
        // An exception leaving a thread function would end the whole test process, so it is
        // carried out as text.
        failures[p] = error.what();
      }
    });
  for (std::thread& player : players) player.join();
  for (int p = 0; p < kPlayers; ++p) EXPECT_EQ(failures[p], "") << "player " << p;
}

// A server killed in the middle of a load: every write it acknowledged is there after the restart.
class KilledServer : public testing::TestWithParam<std::string> {};

TEST_P(KilledServer, LosesNoAcknowledgedWrite) {
  if (GetParam() == "postgresql") {
    SKIP_WITHOUT_POSTGRES();
  }
  TempFolder folder;
  const std::vector<std::string> store = GetParam() == "sqlite"
                                             ? std::vector<std::string>{"--db", folder.File("store.db")}
                                             : std::vector<std::string>{"--store", PostgresCluster::Shared().NewDatabase()};
  constexpr int kPlayers = 8;
  std::vector<testing_backend::SignedInPlayer> players(kPlayers);
  std::vector<int> acknowledged(kPlayers, 0);
  {
    ServerProcess server("", store);
    std::atomic<int> writes{0};
    std::vector<std::thread> clients;
    for (int p = 0; p < kPlayers; ++p)
      clients.emplace_back([&, p] {
        try {
          HttpTransport http(server.Port());
          players[p] = SignInDevice(http, "killed-server-device-" + std::to_string(p));
          Event(http, players[p].token, "SAVE_DATA_PUBLIC_USER",
                {{"user", testing_backend::WholeUserOf(players[p].id, 0)}, {"idPlayer", ""}});
          // The loop has no end of its own: it runs until a request to the killed server throws or
          // an update is refused.
          for (int value = 1;; ++value) {
            if (Event(http, players[p].token, "UPDATE_DATA_USER", Coins(std::to_string(value))).contains("error"))
              return;
            // Set only once the reply is in, so it never runs ahead of what the server confirmed.
            acknowledged[p] = value;
            ++writes;
          }
        } catch (const std::exception&) {
          // The server is gone: the write in flight may or may not have landed.
        }
      });
    // Waits for 400 writes from all players together, for at most 6000 sleeps of 5 ms, at least 30
    // seconds, so that a stuck server cannot hang the test here.
    for (int wait = 0; writes < 400 && wait < 6000; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server.Kill();
    // The threads refer to server and writes, so they must be joined before this block ends.
    for (std::thread& client : clients) client.join();
  }
  ServerProcess again("", store);
  HttpTransport http(again.Port());
  for (int p = 0; p < kPlayers; ++p) {
    ASSERT_GT(acknowledged[p], 0) << "player " << p << " never wrote";
    const json user = Event(http, players[p].token, "LOAD_DATA_PUBLIC_USER", {{"idPlayer", ""}, {"PATH", "user"}});
    // A client sends one write at a time, so at most one is unconfirmed: after 57 acknowledged,
    // the store may hold 57 or 58.
    const int coins = user["scriptData"]["DataCurrentUser"]["Coins"].get<int>();
    // The write in flight at the kill may have landed; nothing acknowledged may be missing.
    EXPECT_TRUE(coins == acknowledged[p] || coins == acknowledged[p] + 1)
        << "player " << p << " acknowledged " << acknowledged[p] << ", stored " << coins;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, KilledServer, testing::Values("sqlite", "postgresql"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
