/*
 * Checks the server binary from outside: its help text, its refusal of bad options, and what its
 * store keeps under parallel clients, across a restart and with settings from the environment. The
 * option tests run the binary to its end and look at its exit code and output. The others start a
 * ServerProcess on a store in a TempFolder and speak to it over HTTP. The folder is declared
 * before the server and so destroyed after it, which keeps the store's files in place until the
 * process has ended.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/app/ServerProcess.hpp"
#include "tests/support/backend/TestBackend.hpp"
#include "tests/support/TestPaths.hpp"

namespace {

using nlohmann::json;
using testing_backend::Event;
using testing_backend::SignInDevice;
using testing_server::HttpTransport;
using testing_server::ServerProcess;
using testing_server::TempFolder;

// A file that cannot be opened gives an empty string, so a missing file shows up as text that is
// not found.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Server, HelpDocumentsEverySettingAsTheReadmeDoes) {
  const testing_server::ServerRun run = testing_server::RunServerToEnd({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* setting :
       {"--host", "MECHASQUAD_HOST", "--port", "MECHASQUAD_PORT", "--db", "MECHASQUAD_DB", "--rules",
        "MECHASQUAD_RAID_RULES", "--seed", "MECHASQUAD_SEED", "--threads", "MECHASQUAD_THREADS",
        "--identity-keys-file", "MECHASQUAD_IDENTITY_KEYS_FILE", "--tutorial-opponent",
        "MECHASQUAD_TUTORIAL_OPPONENT", "/probe", "/request"})
    EXPECT_NE(run.out.find(setting), std::string::npos) << setting;
  const std::string readme = ReadText(SourceAssetsDir() + "/../README.md");
  // The output is searched for as one piece, so a change of even one space in the help text needs
  // the same change in the README.
  EXPECT_NE(readme.find(run.out), std::string::npos) << "README.md must hold the --help text as printed";
}

TEST(Server, RefusesAddressesOffLoopbackAndBadOptions) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--host", "0.0.0.0"}, {"--host", "192.168.1.2"}, {"--port", "http"}, {"--no-such-option", "1"}}) {
    const testing_server::ServerRun run = testing_server::RunServerToEnd(args);
    // Code 2 tells a refusal from a crash, which would be reported as 128 plus the signal number.
    EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args[1];
    EXPECT_NE(run.err.find("mechasquad-server: "), std::string::npos) << run.err;
  }
  // A host from the environment must meet the same refusal as one given with --host.
  const testing_server::ServerRun fromEnvironment =
      testing_server::RunServerToEnd({}, {{"MECHASQUAD_HOST", "10.1.2.3"}});
  EXPECT_EQ(fromEnvironment.exitCode, 2);
}

TEST(Server, ProbePageAnswers) {
  TempFolder folder;
  ServerProcess server(folder.File("store.db"));
  httplib::Client client("127.0.0.1", server.Port());
  auto reply = client.Get("/probe");
  // An assertion, because the reply is dereferenced next and is empty when no HTTP answer came.
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(client.Get("/nothing-here")->status, 404);
}

// Every client saves and reads back its own records many times while the others do the same.
TEST(Server, TwentyClientsSavingAndLoadingInParallelLoseNothing) {
  constexpr int kClients = 20;
  constexpr int kRounds = 15;
  TempFolder folder;
  ServerProcess server(folder.File("store.db"));
  // Sized before the threads start: each client writes only its own element, and the vectors never
  // grow while the threads run.
  std::vector<std::string> failures(kClients);
  std::vector<std::string> ids(kClients);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      try {
        HttpTransport http(server.Port());
        const auto player = SignInDevice(http, "parallel-client-device-" + std::to_string(c));
        ids[c] = player.id;
        for (int round = 1; round <= kRounds; ++round) {
          // The number is unique to client and round, since rounds stay below 100: client 3 in
          // round 5 passes 305. A record mixed up with another client's therefore cannot compare
          // equal.
          json user = testing_backend::WholeUserOf(player.id, c * 100 + round);
          user.update({{"userName", "client" + std::to_string(c)}, {"Coins", round}});
          const json map = {{"Width", 40}, {"Height", 20}, {"numberPlatform", round}};
          // The order matters: the update of Gems changes one field of the record saved first.
          // Were the whole record saved last, it would bring the old Gems back. The chain stops at
          // the first refused save.
          if (!Event(http, player.token, "SAVE_DATA_PUBLIC_USER", {{"user", user}, {"idPlayer", ""}})
                   .contains("scriptData") ||
              !Event(http, player.token, "SAVE_DATA_PUBLIC_MAP", {{"map", map}}).contains("scriptData") ||
              !Event(http, player.token, "UPDATE_DATA_USER",
                     {{"IDPLAYER", ""}, {"PATH", "user.Gems"}, {"VAL", std::to_string(round * 2)}})
                   .contains("scriptData"))
            throw std::runtime_error("a save was refused");
          // The stored record must be the saved one with just Gems replaced: round 5 saves Coins
          // as 5, then sets Gems to 10.
          json expected = user;
          expected["Gems"] = round * 2;
          const json loaded =
              Event(http, player.token, "LOAD_DATA_PUBLIC_USER", {{"idPlayer", ""}, {"PATH", "user"}});
          const json loadedMap =
              Event(http, player.token, "LOAD_DATA_PUBLIC_MAP", {{"idPlayer", ""}, {"PATH", "map"}});
          // Whole documents are compared, so a lost, added or altered field fails the round, not
          // only a wrong counter.
          if (loaded["scriptData"]["DataCurrentUser"] != expected ||
              loadedMap["scriptData"]["DataCurrentMap"] != map)
            throw std::runtime_error("round " + std::to_string(round) + " read back " + loaded.dump());
        }
        // The request says 0, yet the leaderboard check below expects the number given to
        // WholeUserOf, so the score has to come from the stored record.
        Event(http, player.token, "SUBMIT_SCORE", {{"SCORE", "0"}, {"URL_IMAGE", ""}});
      } catch (const std::exception& error) {
        failures[c] = error.what();
      }
    });
  // The joins come before failures and ids are read, as the threads write to both.
  for (std::thread& client : clients) client.join();
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(failures[c], "") << "client " << c;

  // A fresh connection sees every client's last round and every score.
  HttpTransport http(server.Port());
  const auto reader = SignInDevice(http, "parallel-reader-device");
  for (int c = 0; c < kClients; ++c) {
    // Another player's id brings the record back under DataOtherUser, where an empty idPlayer
    // gives the caller's own under DataCurrentUser.
    const json other =
        Event(http, reader.token, "LOAD_DATA_PUBLIC_USER", {{"idPlayer", ids[c]}, {"PATH", "user"}});
    EXPECT_EQ(other["scriptData"]["DataOtherUser"]["Coins"], kRounds) << other.dump();
    EXPECT_EQ(other["scriptData"]["DataOtherUser"]["Gems"], kRounds * 2);
  }
  const json board = testing_backend::Call(http, reader.token,
                                           {{"@type", "LeaderboardDataRequest"},
                                            {"leaderboardShortCode", "HIGHSCORE_LEADERBOARD"},
                                            {"entryCount", 100}});
  // The reader never submits a score, so the board holds the 20 clients and no one else.
  ASSERT_EQ(board["data"].size(), std::size_t{kClients});
  // The highest score comes first: client 19 in round 15 has 19 * 100 + 15 = 1915.
  EXPECT_EQ(board["data"][0]["SCORE"], (kClients - 1) * 100 + kRounds);
}

TEST(Server, RestartKeepsRecordsAndSessions) {
  TempFolder folder;
  // Outlives the first server, so that its token can be used on the second one without a new
  // sign-in; that is how the test shows that sessions are kept.
  testing_backend::SignedInPlayer player;
  {
    ServerProcess server(folder.File("store.db"));
    {
      HttpTransport http(server.Port());
      player = SignInDevice(http, "restart-device-0001");
      Event(http, player.token, "SAVE_DATA_PUBLIC_USER",
            {{"user", [&] {
                json user = testing_backend::WholeUserOf(player.id);
                user["Coins"] = 77;
                return user;
              }()},
             {"idPlayer", ""}});
    }
    // Stop waits for the process to end, so the second server opens the store only after the first
    // has let go of it. The destructor would wait as well, but drop the exit code.
    EXPECT_EQ(server.Stop(), 0);
  }
  ServerProcess again(folder.File("store.db"));
  HttpTransport http(again.Port());
  const json loaded =
      Event(http, player.token, "LOAD_DATA_PUBLIC_USER", {{"idPlayer", ""}, {"PATH", "user"}});
  EXPECT_EQ(loaded["scriptData"]["DataCurrentUser"]["Coins"], 77) << loaded.dump();
}

TEST(Server, EnvironmentNamesTheStoreAndSeedsFixedPlayers) {
  TempFolder folder;
  const std::string opponent = "0123456789abcdef01234567";
  // The temporary stream closes at the end of this statement, so the seed file is complete before
  // the server starts.
  std::ofstream(folder.File("seed.json"))
      << R"([{"userId":")" << opponent << R"(","displayName":"Tutor","documents":{"user":{"userId":")"
      << opponent << R"(","userPoint":50},"map":{"Width":40,"Height":20}}}])";
  // Neither --db nor --seed is passed; both paths reach the server through its environment alone.
  ServerProcess server(
      "", {}, {{"MECHASQUAD_DB", folder.File("from-env.db")}, {"MECHASQUAD_SEED", folder.File("seed.json")}});
  HttpTransport http(server.Port());
  const auto player = SignInDevice(http, "seed-test-device-0001");
  // The opponent never signs in or saves anything here, so its map can only come from the seed
  // file.
  const json map =
      Event(http, player.token, "LOAD_DATA_PUBLIC_MAP", {{"idPlayer", opponent}, {"PATH", "map"}});
  EXPECT_EQ(map["scriptData"]["DataOtherMap"]["Width"], 40) << map.dump();
  EXPECT_TRUE(std::ifstream(folder.File("from-env.db")).good());
}

}  // namespace
