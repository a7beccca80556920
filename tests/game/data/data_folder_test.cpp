// The player's data folder tried as a hostile machine would: damaged, deleted, deep or foreign
// records, and a run stopped at the wrong moment. The player's stored progress must survive each.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/SecureStore.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/StoreFile.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

using namespace game;

namespace {

std::string Repeat(const std::string& part, int times) {
  std::string out;
  out.reserve(part.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// The temporary stream closes at the end of the statement, so the whole text is in the file before
// the caller goes on.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A game on the embedded backend, whose store lies in the test's own data folder. SetUp only
// attaches the backend; a test calls Start or Veteran itself, which leaves room to change settings
// before the Login scene loads.
struct DataFolder : ::testing::Test {
  TestWorld world;
  std::filesystem::path store() const { return world.dataDir() / "backend.db"; }

  void SetUp() override {
    // The time is static and would otherwise carry over from an earlier test. Restart puts it back
    // for the same reason.
    Master::dateTimeNow = DateTime::MinValue();
    world.UseEmbeddedBackend(store());
  }
  void Start() {
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step(3);
  }
  // A test hands its damage in as whileStopped. Start comes after it, registering the scenes again
  // and loading Login, so the new run meets the changed files from its first step.
  void Restart(const std::function<void()>& whileStopped = {}) {
    world.Restart(whileStopped);
    Master::dateTimeNow = DateTime::MinValue();
    Start();
  }
  bool ReachMainScreen() {
    return world.StepUntil([&] { return world.engine().activeSceneName() == "MainScreen"; }, 10);
  }
  DatabaseManager& db() { return *Master::DataBase.Get(); }
  // A path that finds nothing counts as not shown, and so does an active object below an inactive
  // parent.
  bool Shown(const char* path) {
    GameObject* o = world.Find(path);
    return o && o->activeInHierarchy();
  }
  // A player past the tutorial, signed in once with Google: his four first records are stored.
  std::string Veteran() {
    // Set before Start, so the fake user is in place when the Google button is clicked below.
    Settings::Set("signin.fakeUser", "true");
    Start();
    EXPECT_TRUE(UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle"));
    EXPECT_TRUE(ReachMainScreen());
    // Gives the first saves time to reach the store before its content is relied on.
    world.StepSeconds(2);
    return store_file::OnlyPlayer(store());
  }
  // Marks the stored map, capsules and roster with a member the game ignores, so a replacement shows.
  void MarkStoredRecords() {
    // Drops the closing brace and puts it back behind the new member: {"a":2} becomes
    // {"a":2,"kept":1}. This needs a body with at least one member, since {} would turn into
    // broken JSON.
    store_file::Exec(store(),
                     "UPDATE documents SET body = substr(body, 1, length(body) - 1) || ',\"kept\":1}'"
                     " WHERE name IN ('map', 'gacha', 'listPlayer')");
  }
};

}  // namespace

// ---- A new player's records never replace stored ones ----

struct DamagedIndex : DataFolder, ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedIndex, LeavesTheStoredMapRosterAndCapsulesAsTheyWere) {
  const std::string id = Veteran();
  std::map<std::string, std::string> before;
  Restart([&] {
    MarkStoredRecords();
    // Read after the marking and before the damage, so the comparison at the end expects the
    // marked text. A fresh record written over it would lack the extra member.
    before = store_file::Documents(store(), id);
    if (std::string(GetParam()) == "user row deleted") {
      store_file::Exec(store(), "DELETE FROM documents WHERE name = 'user'");
    } else {
      // VACUUM rebuilds the file without free pages, so no leftover copy of the index entry
      // remains there. The changed byte then hits the entry for this player's user record in the
      // index that SQLite made for a key of the table. A lookup through that index can miss the
      // row although the table still holds it.
      store_file::Exec(store(), "VACUUM");
      store_file::ChangeIndexByte(store(), "sqlite_autoindex_documents_1", id + "user");
    }
  });
  ASSERT_EQ(before.size(), 4u);
  // Whether the store's check finds the damage or the login takes the new-player road, nothing is replaced.
  world.StepUntil([&] { return Shown("Canvas/objSaveProblem") || world.engine().activeSceneName() == "MainScreen"; });
  // The extra seconds give a late save the chance to do its harm before the store is read.
  world.StepSeconds(3);
  std::map<std::string, std::string> after = store_file::Documents(store(), id);
  for (const char* name : {"map", "gacha", "listPlayer"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(after.count(name), 1u);
    EXPECT_EQ(after[name], before[name]);
  }
  // Reaching MainScreen means that the login went on, and the log must then tell that stored
  // records were kept. If the panel came up instead, no such line is asked for.
  if (world.engine().activeSceneName() == "MainScreen") {
    EXPECT_NE(Log::Captured().find("one is stored already and stays"), std::string::npos) << Log::Captured();
  }
}

// The test body compares these texts: the first picks the deletion, and another value falls
// through to the index damage.
INSTANTIATE_TEST_SUITE_P(DataFolder, DamagedIndex, ::testing::Values("user row deleted", "index byte changed"));

// The queue file is on disk before the first document is in the store. The test stops the game in
// that gap and expects the second run to end with all four records stored and the queue file gone.
TEST_F(DataFolder, AKillRightAfterTheFirstWriteOfTheQueueLeavesAllFourFirstRecords) {
  Start();
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle"));
  const auto queue = world.dataDir() / "pending_saves.json";
  ASSERT_TRUE(world.StepUntil([&] { return std::filesystem::exists(queue); }));
  // The account can be read here although it has no documents yet, because the sign-in itself
  // already stored the player.
  const std::string id = store_file::OnlyPlayer(store());
  ASSERT_TRUE(store_file::Documents(store(), id).empty()) << "killed before anything was stored";

  Restart();  // the kill: nothing more of the first run happens
  ASSERT_TRUE(ReachMainScreen());
  world.StepSeconds(2);
  const std::map<std::string, std::string> stored = store_file::Documents(store(), id);
  for (const char* name : {"user", "map", "gacha", "listPlayer"}) EXPECT_EQ(stored.count(name), 1u) << name;
  EXPECT_FALSE(std::filesystem::exists(queue)) << "nothing waits any more";
}

TEST_F(DataFolder, AnAccountWithOnlyItsUserRecordIsCompletedAtTheNextStart) {
  const std::string id = Veteran();
  std::string user;
  Restart([&] {
    // Kept from before the deletion, to show at the end that the account was completed around this
    // record and not started over.
    user = store_file::Documents(store(), id)["user"];
    store_file::Exec(store(), "DELETE FROM documents WHERE name <> 'user'");
  });
  ASSERT_TRUE(ReachMainScreen());
  world.StepSeconds(2);
  const std::map<std::string, std::string> stored = store_file::Documents(store(), id);
  for (const char* name : {"map", "gacha", "listPlayer"}) EXPECT_EQ(stored.count(name), 1u) << name;
  EXPECT_EQ(stored.at("user"), user) << "the stored user record stays";
}

// ---- A store that cannot be opened ----

TEST_F(DataFolder, RandomBytesOverTheHeaderShowThePanelAndLeaveTheFileByteForByte) {
  Veteran();
  std::string damaged;
  Restart([&] {
    damaged = store_file::ReadBytes(store());
    // The fixed seed gives the same bytes on each run. The first 100 bytes of a SQLite file are
    // its header, so the file can no longer be recognized as a database.
    std::mt19937 random(17);
    for (std::size_t i = 0; i < 100; ++i) damaged[i] = static_cast<char>(random());
    store_file::WriteBytes(store(), damaged);
  });
  world.StepSeconds(1);
  ASSERT_TRUE(Shown("Canvas/objSaveProblem"));
  EXPECT_FALSE(Shown("Canvas/objLogin"));
  EXPECT_FALSE(Shown("Canvas/objLoading"));
  const std::string message = world.Find("Canvas/objSaveProblem/Message")->GetComponent<Text>()->text;
  EXPECT_NE(message.find("cannot be opened"), std::string::npos) << message;
  EXPECT_NE(message.find("damaged"), std::string::npos) << message;
  EXPECT_EQ(world.engine().activeSceneName(), "Login");

  ASSERT_TRUE(UiDriver::Click(world, "Canvas/objSaveProblem/ButtonTryAgain"));
  world.StepSeconds(1);
  EXPECT_TRUE(Shown("Canvas/objSaveProblem")) << "still damaged";
  EXPECT_EQ(store_file::ReadBytes(store()), damaged);

  // Starting fresh renames the damaged file instead of deleting it, and the sign-in that is
  // already stored carries on without another tap.
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/objSaveProblem/ButtonStartFresh"));
  ASSERT_TRUE(ReachMainScreen()) << "the stored sign-in goes on with a new saved game";
  // Only names with a further dot after backend.db are collected, so the new store and SQLite's
  // own side files, which use a hyphen, are not counted.
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(world.dataDir()))
    if (entry.path().filename().string().starts_with("backend.db.")) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(store_file::ReadBytes(aside[0]), damaged) << "kept aside as it was";
}

// ---- No file of the data folder can crash the game ----

TEST_F(DataFolder, AHundredThousandDeepFileStartsTheGame) {
  // Both texts are valid JSON, so their depth of 100000 levels is the only reason to refuse them.
  // Code that calls itself once per level could run out of stack on them.
  const std::string deepList = Repeat("[", 100000) + Repeat("]", 100000);
  const std::string deepObject = Repeat("{\"a\":", 100000) + "1" + Repeat("}", 100000);
  const std::string id = Veteran();
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  // The deep object contains double quotes only, so it fits into the single-quoted SQL text
  // without escaping.
  const Case cases[] = {
      {"prefs.json", [&] { WriteFile(world.dataDir() / "prefs.json", deepList); }},
      {"the save queue", [&] { WriteFile(world.dataDir() / "pending_saves.json", deepObject); }},
      {"a stored document",
       [&] { store_file::Exec(store(), "UPDATE documents SET body = '" + deepObject + "' WHERE name = 'map'"); }},
  };
  // The cases run one after another on the same folder and player. What the first two leave behind
  // is therefore still there for the checks after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart(c.damage);
    // The Google marker went with a damaged prefs.json: the player taps again.
    if (Shown("Canvas/objLogin/ButtonGoogle")) UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
    EXPECT_TRUE(ReachMainScreen());
    world.StepSeconds(2);
  }
  EXPECT_TRUE(std::filesystem::exists(world.dataDir() / "prefs.json.corrupt"));
  EXPECT_TRUE(std::filesystem::exists(world.dataDir() / "pending_saves.json.corrupt"));
  EXPECT_NE(Log::Captured().find("stored document \"map\""), std::string::npos);
}

// ---- A record that cannot be loaded says so ----

TEST_F(DataFolder, AStoredUserRecordOfTheWrongShapeShowsAMessageAndARetry) {
  const std::string id = Veteran();
  // The text is valid JSON but an array where the user record must be an object, so the store
  // opens normally and only the reading of the record fails.
  Restart([&] { store_file::Exec(store(), "UPDATE documents SET body = '[1]' WHERE name = 'user'"); });
  ASSERT_TRUE(world.StepUntil([&] { return Shown("Canvas/objLoadProblem"); }, 30));
  const std::string message = world.Find("Canvas/objLoadProblem/Message")->GetComponent<Text>()->text;
  EXPECT_NE(message.find("could not be loaded"), std::string::npos) << message;
  EXPECT_FALSE(Shown("Canvas/objLoading"));
  EXPECT_EQ(world.engine().activeSceneName(), "Login");

  ASSERT_TRUE(UiDriver::Click(world, "Canvas/objLoadProblem/ButtonTryAgain"));
  // The click has to hide the panel at once. Otherwise the wait below would be met by the panel of
  // the first failure and would prove nothing about the retry.
  EXPECT_FALSE(Shown("Canvas/objLoadProblem"));
  EXPECT_TRUE(world.StepUntil([&] { return Shown("Canvas/objLoadProblem"); }, 30)) << "tried again, a bounded number of times";
  EXPECT_EQ(store_file::Documents(store(), id)["user"], "[1]") << "his stored progress stays untouched";
}

// ---- Records that are not the player's, or too large ----

TEST_F(DataFolder, AStoredUserRecordNamingAnotherPlayerIsRefusedAtLoad) {
  const std::string id = Veteran();
  const std::string other = "0123456789abcdef01234567";
  std::string stored;
  Restart([&] {
    // SQLite's replace changes each occurrence of the id, so the record stays well formed and
    // differs only in whose it is.
    store_file::Exec(store(), "UPDATE documents SET body = replace(body, '" + id + "', '" + other +
                                  "') WHERE name = 'user'");
    stored = store_file::Documents(store(), id)["user"];
  });
  // Makes sure that the id really was replaced; with an untouched record the checks below would
  // test nothing.
  ASSERT_NE(stored.find(other), std::string::npos);
  EXPECT_TRUE(world.StepUntil([&] { return Shown("Canvas/objLoadProblem"); }, 30));
  EXPECT_NE(db().userData.userId, other);
  EXPECT_NE(Log::Captured().find("names player " + other), std::string::npos) << Log::Captured();
  EXPECT_EQ(store_file::Documents(store(), id)["user"], stored) << "the stored text is kept";
}

TEST_F(DataFolder, ARecordLargerThanTheBackendStoresIsRefusedByTheGameToo) {
  const std::string id = Veteran();
  std::string big = store_file::Documents(store(), id)["user"];
  // Inserts the padding before the closing brace, which keeps the JSON valid. Its 3145728
  // characters are far above the limit of 262144, so size is the only fault.
  big.insert(big.size() - 1, ",\"padding\":\"" + std::string(3u << 20, 'x') + "\"");
  UserData record;
  EXPECT_FALSE(FromJson(big, record));
  EXPECT_NE(Log::Captured().find("at most 262144"), std::string::npos);

  // The backend refuses the same record, and a save of it never leaves the game.
  std::string code;
  // Sent as a bare request, past the game's own size check, so the answer is the backend's.
  LogEventRequest("SAVE_DATA_PUBLIC_USER")
      .SetEventAttributeJson("user", big)
      .SetEventAttribute("idPlayer", "")
      .Send([&](const BackendReply& reply) { code = reply.ErrorText(); });
  world.Step(3);
  EXPECT_EQ(code, "TOO_LARGE");
  // The refusals above have already logged, and the next check must see the message of the save
  // itself.
  Log::ClearCaptured();
  db().userData.userName = std::string(3u << 20, 'x');
  db().SaveDataUser(true);
  EXPECT_NE(Log::Captured().find("larger than the backend stores"), std::string::npos) << Log::Captured();
  // The save is turned down before it enters the queue, so nothing is left to be sent again later.
  EXPECT_TRUE(db().PendingSaves().empty());
}

TEST_F(DataFolder, ADeviceIdTheBackendCallsMalformedIsReplacedOnceByAWellFormedOne) {
  Services::Secure().Set("backend.deviceId", SecretText("short"));
  BackendClient::AuthResult result;
  // Counts the answers that reach the caller. The refused first attempt must stay hidden, so only
  // the result of the sign-in with the new id arrives.
  int replies = 0;
  Services::Backend().AuthenticateDevice([&](const BackendClient::AuthResult& r) {
    result = r;
    ++replies;
  });
  world.Step(6);
  EXPECT_EQ(replies, 1);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_NE(Services::Secure().Get("backend.deviceId")->Reveal(), "short");
}
