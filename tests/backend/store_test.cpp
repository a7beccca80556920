/*
 * Runs the same storage tests on SQLite and on PostgreSQL, then adds tests for what concerns only
 * a SQLite file: damage, leftover side files and the write-ahead log. StorePlace says where a
 * store lives and opens it as often as asked; FileBackend puts a backend on that place and can
 * drop and reopen it, which stands in for a server restart. Some tests talk to the backend in
 * requests, others go to the store's transactions directly. A place has to outlive the backend
 * built on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <functional>
#include <optional>

#include "backend/IdentityToken.hpp"
#include "backend/store/PostgresStore.hpp"
#include "backend/store/SqliteStore.hpp"
#include "backend/util/Crypto.hpp"
#include "tests/support/PostgresCluster.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/StoreFile.hpp"
#include "tests/support/backend/TestBackend.hpp"

namespace {

using nlohmann::json;
using testing_backend::Call;
using testing_backend::ErrorOf;
using testing_backend::Event;

// Where a contract test keeps its store: a SQLite file, or a fresh database of the private PostgreSQL
// cluster. Open() gives a new store on the same place, as a restarted server would.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "-" + backend::crypto::RandomHex(6) + ".db"))
      .string();
}

class StorePlace {
 public:
  // A SQLite file at a given path, kept when the place goes.
  static StorePlace SqliteAt(const std::string& path) { return StorePlace("sqlite", path); }
  explicit StorePlace(const std::string& kind) : kind(kind) {
    if (kind == "sqlite") {
      folder = MakeTempDir("store-contract");
      where = (folder / "store.db").string();
    } else {
      where = PostgresCluster::Shared().NewDatabase();
    }
  }
  // `folder` is empty for a given path and for PostgreSQL, so only a folder made here is removed.
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~StorePlace() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
  // Leaves `folder` empty, which is what spares the file when the place goes.
  StorePlace(const std::string& kind, const std::string& where) : kind(kind), where(where) {}
  // Each call builds a separate store that the caller owns; data carries over only through the
  // file or database.
  std::unique_ptr<backend::Store> Open() const {
    if (kind == "sqlite") return std::make_unique<backend::SqliteStore>(where);
    return std::make_unique<backend::PostgresStore>(where);
  }

 private:
  std::string kind;
  std::filesystem::path folder;
  std::string where;
};

// The backend on a store, reopened at will.
class FileBackend : public testing_backend::BackendTransport {
 public:
  // Keeps a reference, not a copy. The clock is already set when Open() runs, as members are
  // initialised before the constructor body.
  explicit FileBackend(const StorePlace& place) : place(place) { Open(); }
  void Open() {
    // The old backend goes first. Assigning alone would build the new one while the old one still
    // held its store, and that is no restart.
    service.reset();
    service = std::make_unique<backend::Backend>(place.Open(), testing_backend::TestSettings(clock));
  }
  std::string Send(const std::string& token, const std::string& body) override {
    return service->Handle(token, body);
  }
  std::shared_ptr<testing_backend::TestClock> clock = std::make_shared<testing_backend::TestClock>();

 private:
  const StorePlace& place;
  std::unique_ptr<backend::Backend> service;
};

// Every store keeps the same contract; each test runs on each of them.
class StoreContract : public testing::TestWithParam<std::string> {
 protected:
  // A skip in SetUp() keeps the test body from running, so no body meets an empty `place`.
  void SetUp() override {
    if (GetParam() == "postgresql") {
      if (const std::string missing = PostgresCluster::Missing(); !missing.empty())
        GTEST_SKIP() << "PostgreSQL store not tested: " << missing;
    }
    place = std::make_unique<StorePlace>(GetParam());
  }
  std::unique_ptr<StorePlace> place;
};

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, testing::Values("sqlite", "postgresql"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Player b stores things of many kinds, a raids b, and after the reopen both go on with their old
// session tokens. A missing piece shows in the check for its kind.
TEST_P(StoreContract, ARestartKeepsEverything) {
  FileBackend backend(*place);
  const auto a = testing_backend::SignInDevice(backend, "restart-device-of-ann");
  const auto b = testing_backend::SignInDevice(backend, "restart-device-of-bo-");
  json userB = testing_backend::WholeUser(1000);
  userB.update({{"userName", "Bo"}, {"userId", b.id}, {"userPoint", 100}});
  ASSERT_EQ(ErrorOf(Event(backend, b.token, "SAVE_DATA_PUBLIC_USER", {{"user", userB}, {"idPlayer", ""}})),
            "");
  for (const char* name : {"listPlayer", "map", "gacha", "camepangea"}) {
    // Document name and event name differ in case: "map" goes to SAVE_DATA_PUBLIC_MAP as
    // {"map":{"kept":"map"}}. The value repeats the name, so a mix-up of documents would show in
    // what is read back.
    const std::string key = std::string(name) == "listPlayer"   ? "LISTPLAYER"
                            : std::string(name) == "camepangea" ? "CAMEPANGEA"
                            : std::string(name) == "map"        ? "MAP"
                                                                : "GACHA";
    ASSERT_EQ(ErrorOf(Event(backend, b.token, "SAVE_DATA_PUBLIC_" + key, {{name, {{"kept", name}}}})), "")
        << name;
  }
  Event(backend, b.token, "SUBMIT_SCORE", {{"SCORE", "100"}, {"URL_IMAGE", "aW1n"}});
  Call(backend, b.token, {{"@type", "PushRegistrationRequest"}, {"deviceOS", "FCM"}, {"pushId", "tok"}});
  Call(backend, b.token,
       {{"@type", "UploadFileRequest"}, {"fileName", b.id + ".bytes"}, {"data", "iVBORw0KGgo="}});
  const std::string facebook = backend::SignIdentityToken({"facebook", "fb-bo", "Bo Fb", 4000000000},
                                                          testing_backend::TestSigningKey());
  Call(backend, b.token,
       {{"@type", "FacebookConnectRequest"}, {"accessToken", facebook}, {"switchIfPossible", true}});
  // Finding b as a match is what opens a's raid on him; the last check of the test depends on it.
  ASSERT_EQ(Event(backend, a.token, "QUERY_FINDMATCH",
                  {{"rankMin", 0}, {"rankMax", 400}})["scriptData"]["DataUserQuery"]["userId"],
            b.id);
  Event(backend, a.token, "SET_LIST_ATTACK_PLAYER", {{"IDPLAYER", b.id}, {"INFOR", {{"goldLost", 10}}}});

  backend.Open();

  // Sessions, documents, leaderboard, revenge list, messages, previews, identities and the raid all survive.
  EXPECT_EQ(Event(backend, b.token, "CHECK_FIRST_LOGIN")["scriptData"]["CheckFirstLogin"], 1);
  EXPECT_EQ(Event(backend, b.token, "LOAD_DATA_PUBLIC_USER",
                  {{"idPlayer", ""}, {"PATH", "user"}})["scriptData"]["DataCurrentUser"],
            userB);
  EXPECT_EQ(
      Event(
          backend, b.token, "LOAD_DATA_PUBLIC_CAMEPANGEA",
          {{"idPlayer", ""}, {"PATH", "camepangea"}, {"NUMBER", -1}})["scriptData"]["DataCamepangea"]["kept"],
      "camepangea");
  EXPECT_EQ(Event(backend, b.token, "GET_RANK_LEADERBOARD")["scriptData"]["MyRank"], 1);
  EXPECT_EQ(Event(backend, b.token, "GET_LIST_ATTACK_PLAYER",
                  {{"PATH", ""},
                   {"IDPLAYER", ""}})["scriptData"]["DataCurrentUser"]["listAttackPlayer"][0]["goldLost"],
            10);
  EXPECT_EQ(Call(backend, b.token, {{"@type", "ServerMessagesRequest"}})["messages"][0]["@type"],
            "UploadCompleteMessage");
  EXPECT_EQ(Call(backend, a.token, {{"@type", "DownloadFileRequest"}, {"fileName", b.id + ".bytes"}})["data"],
            "iVBORw0KGgo=");
  // Sent without a session token, so only the stored identity can lead to b.
  EXPECT_EQ(Call(backend, "", {{"@type", "FacebookConnectRequest"}, {"accessToken", facebook}})["userId"],
            b.id);
  // a writes to b's record, which is accepted because the raid begun before the reopen is still
  // known.
  EXPECT_EQ(ErrorOf(Event(backend, a.token, "SAVE_DATA_PUBLIC_USER",
                          {{"user", {{"failDefenses", 1}}}, {"idPlayer", b.id}})),
            "");
}

TEST_P(StoreContract, AFailedRequestLeavesNoPartOfItsWrites) {
  auto store = place->Open();
  // Both writes have been made when the function throws. The exception must reach the caller, and
  // the player and his document must both be gone.
  EXPECT_THROW(store->Transact([](backend::StoreTransaction& tx) {
    tx.CreatePlayer("aaaaaaaaaaaaaaaaaaaaaaaa", 1);
    tx.PutDocument("aaaaaaaaaaaaaaaaaaaaaaaa", "user", "{}");
    throw std::runtime_error("refused half way");
  }),
               std::runtime_error);
  store->Transact([](backend::StoreTransaction& tx) {
    EXPECT_FALSE(tx.FindPlayer("aaaaaaaaaaaaaaaaaaaaaaaa"));
    EXPECT_FALSE(tx.GetDocument("aaaaaaaaaaaaaaaaaaaaaaaa", "user"));
  });
}

// A single-member update edits the stored text: the other members stay as and where they were.
TEST_P(StoreContract, ADocumentWithOneMemberSetKeepsTheRestInOrder) {
  // Three outcomes are told apart: no value when there is no document, an empty string when the
  // stored text is not a readable object, and otherwise the edited text.
  struct Case {
    const char* stored;  // nullptr: no document
    const char* member;
    const char* value;
    std::optional<std::string> expected;  // "": told unreadable
  };
  // A member that exists is changed in place (5 becomes 7 between b and a); one that is missing,
  // like Time, goes to the end. In the second case the escapes and the plain letters parse to the
  // same text.
  const Case cases[] = {
      {R"({"b":1,"Coins":5,"a":[1,{"x":"y"}]})", "Coins", "7", R"({"b":1,"Coins":7,"a":[1,{"x":"y"}]})"},
      {R"({"b":1,"a":"\u00e9t\u00e9"})", "Time", R"("2026-01-02")", R"({"b":1,"a":"été","Time":"2026-01-02"})"},
      {nullptr, "Coins", "1", std::nullopt},
      {R"({"Coins":)", "Coins", "1", ""},
      {"[1,2]", "Coins", "1", ""},
  };
  auto store = place->Open();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Twenty-three letters and the case number make a 24-character id, so each case has its own
    // player in the shared store.
    std::string id(23, 'b');
    id.push_back(static_cast<char>('0' + i));
    const std::string shown = c.stored ? c.stored : "no document";
    store->Transact([&](backend::StoreTransaction& tx) {
      tx.CreatePlayer(id, 1);
      if (c.stored) tx.PutDocument(id, "user", c.stored);
    });
    store->Transact([&](backend::StoreTransaction& tx) {
      const std::optional<std::string> edited = tx.DocumentWithMember(id, "user", c.member, c.value);
      // A failed ASSERT returns from this lambda only, so the loop still goes on to the next case.
      ASSERT_EQ(edited.has_value(), c.expected.has_value()) << shown;
      // Nothing is stored by it.
      EXPECT_EQ(tx.GetDocument(id, "user").value_or("none"), c.stored ? c.stored : "none");
      if (!edited) return;
      // ordered_json compares members in order; plain json sorts its keys and would hide a member
      // that moved.
      if (c.expected->empty())
        EXPECT_EQ(*edited, "") << shown;
      else  // member by member in order, whatever the spacing
        EXPECT_EQ(nlohmann::ordered_json::parse(*edited), nlohmann::ordered_json::parse(*c.expected)) << shown;
    });
  }
}

// Many requests at once, reads and writes of the same players: each write lands once, none is lost, and a
// player's own requests are answered in the order he sent them.
TEST_P(StoreContract, ParallelRequestsLoseNothingAndApplyNothingTwice) {
  FileBackend backend(*place);
  constexpr int kPlayers = 6;
  constexpr int kRounds = 20;
  std::vector<testing_backend::SignedInPlayer> players;
  for (int p = 0; p < kPlayers; ++p) {
    players.push_back(testing_backend::SignInDevice(backend, "parallel-store-device-" + std::to_string(p)));
    ASSERT_EQ(ErrorOf(Event(backend, players[p].token, "SAVE_DATA_PUBLIC_USER",
                            {{"user", testing_backend::WholeUserOf(players[p].id)}, {"idPlayer", ""}})),
              "");
  }
  // One slot per thread, all made beforehand: the threads write to different strings and need no
  // lock.
  std::vector<std::string> failures(kPlayers);
  std::vector<std::thread> threads;
  for (int p = 0; p < kPlayers; ++p)
    threads.emplace_back([&, p] {
      const auto& me = players[p];
      for (int round = 1; round <= kRounds && failures[p].empty(); ++round) {
        // Coins takes the round number, so the load below must read exactly what this request
        // wrote: in round 3, a 2 would mean the write was lost or came late.
        Event(backend, me.token, "UPDATE_DATA_USER",
              {{"IDPLAYER", ""}, {"PATH", "user.Coins"}, {"VAL", std::to_string(round)}});
        Call(backend, me.token,
             {{"@type", "UploadFileRequest"}, {"fileName", me.id + ".bytes"}, {"data", "iVBORw0KGgo="}});
        const json user = Event(backend, me.token, "LOAD_DATA_PUBLIC_USER", {{"idPlayer", ""}, {"PATH", "user"}});
        if (user["scriptData"]["DataCurrentUser"]["Coins"] != round)
          failures[p] = "round " + std::to_string(round) + " read " + user.dump();
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int p = 0; p < kPlayers; ++p) {
    EXPECT_EQ(failures[p], "") << "player " << p;
    // One message per upload: none lost, none twice.
    const json messages = Call(backend, players[p].token, {{"@type", "ServerMessagesRequest"}})["messages"];
    EXPECT_EQ(messages.size(), std::size_t{kRounds}) << messages.dump();
  }
}

}  // namespace

TEST(SqliteStore, AFileThatHoldsNoGoodStoreIsRefusedAndLeftAsItIs) {
  // Writes a real store with a player in it. The backend is gone when this returns, so the bytes
  // can be changed with nothing holding the file.
  const auto good = [](const std::string& path) {
    const StorePlace place = StorePlace::SqliteAt(path);
    FileBackend backend(place);
    testing_backend::SignInDevice(backend, "device-of-the-damaged-store");
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* told;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "is a folder"},
      {"zero bytes", [](const std::string& path) { store_file::WriteBytes(path, ""); }, "is empty"},
      {"no tables", [](const std::string& path) { store_file::Exec(path, "CREATE TABLE other(x)"); },
       "holds no saved game"},
      {"random bytes over the header",
       [&](const std::string& path) {
         good(path);
         std::string bytes = store_file::ReadBytes(path);
         // The first 100 bytes are SQLite's file header; the fixed pattern makes the damage the
         // same on every run.
         for (std::size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(i * 37 + 11);
         store_file::WriteBytes(path, bytes);
       },
       "is damaged"},
      {"a damaged page",
       [&](const std::string& path) {
         good(path);
         std::string bytes = store_file::ReadBytes(path);
         // Bytes 4104 to 8191: the header stays whole, so reading it is not enough to notice the
         // damage, the contents have to be looked at.
         for (std::size_t i = 4096 + 8; i < 4096 * 2; ++i) bytes[i] = static_cast<char>(i * 13);
         store_file::WriteBytes(path, bytes);
       },
       "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = TempPath("damaged");
    c.make(path);
    const bool folder = std::filesystem::is_directory(path);
    const std::string before = folder ? "" : store_file::ReadBytes(path);
    try {
      backend::SqliteStore store(path);
      // Reached only when the constructor did not throw. It marks a failure and goes on, so the
      // comparison and the cleanup still run.
      ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.told), std::string::npos) << refused.what();
    }
    if (!folder) EXPECT_EQ(store_file::ReadBytes(path), before) << "byte for byte";
    std::filesystem::remove_all(path);
  }
}

TEST(SqliteStore, ReadOnlySideFilesLeftByAnEarlierRunDoNotKeepItClosed) {
  const std::string path = TempPath("side-files");
  const StorePlace place = StorePlace::SqliteAt(path);
  { FileBackend backend(place); }
  for (const char* side : {"-wal", "-shm"}) {
    // The store above has been closed, so the main file is complete before empty, read-only side
    // files are laid beside it.
    store_file::WriteBytes(path + side, "");
    std::filesystem::permissions(path + side, std::filesystem::perms::owner_read);
  }
  FileBackend backend(place);
  EXPECT_EQ(testing_backend::SignInDevice(backend, "device-after-a-read-only-run").id.size(), 24u);
  for (const char* side : {"-wal", "-shm"})
    if (std::filesystem::exists(path + side))
      EXPECT_NE(std::filesystem::status(path + side).permissions() & std::filesystem::perms::owner_write,
                std::filesystem::perms::none)
          << side;
  std::filesystem::remove(path);
}

namespace {

// The writer leaves checkpoints to a thread of its own: the log is still copied back into the file while the
// store is open, so it does not grow without end.
TEST(SqliteStore, TheLogIsCopiedBackIntoTheFileWhileTheStoreIsOpen) {
  const std::filesystem::path folder = MakeTempDir("store-checkpoint");
  const std::string path = (folder / "store.db").string();
  {
    // The block closes the store before its folder is removed.
    backend::SqliteStore store(path);
    const auto fileSize = [&] { return std::filesystem::file_size(path); };
    const std::uintmax_t before = fileSize();
    // With 16 KiB a document, 400 of them come to 6.25 MiB, well above the 4 MiB of growth waited
    // for.
    const std::string body = "{\"filler\":\"" + std::string(16 << 10, 'x') + "\"}";
    // Far more pages than a checkpoint waits for, a commit at a time.
    for (int i = 0; i < 400; ++i)
      store.Transact([&](backend::StoreTransaction& tx) {
        const std::string id = backend::crypto::RandomHex(12);
        tx.CreatePlayer(id, 1);
        tx.PutDocument(id, "map", body);
      });
    // The copying happens on another thread, so this polls: up to 500 waits of 10 ms, about 5
    // seconds, and it stops as soon as the file has grown enough.
    for (int wait = 0; fileSize() < before + (4u << 20) && wait < 500; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(fileSize(), before + (4u << 20)) << "the documents are still only in the log";
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
