/*
 * Starts the game at its login scene on an embedded backend and checks which scene, player and
 * stored documents result. The tests press a sign-in button, wait for the main screen and ask the
 * backend what it stored; some then restart the world and sign in again over the same data. For a
 * failing roster load, a transport placed before the real one answers the chosen event with an
 * error. Replies and saves need frames to pass, so the world is stepped before their results are
 * read.
 */
#include <gtest/gtest.h>

#include "app/wiring/EmbeddedTransport.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/services/LocalIdentityProvider.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/StringPlayerPrebs.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

using namespace game;

namespace {
// The game's own backend, except that it refuses one event while refusals last (-1: for good).
class RefusingTransport : public BackendTransport {
 public:
  // Keeps only a reference, so the inner transport has to outlive this one.
  explicit RefusingTransport(BackendTransport& inner) : inner_(inner) {}
  std::string refused;
  int refusals = -1;

  void Send(const std::string& session, const std::string& request, long maxMillis,
            std::function<void(std::string)> done) override {
    // The event is found as text in the request, with its quotes, so a longer event name that
    // starts the same does not match. An empty name or a count of 0 lets the request through.
    if (!refused.empty() && refusals != 0 && request.find("\"eventKey\":\"" + refused + "\"") != std::string::npos) {
      // A count of 2 goes to 1 and then 0, after which requests pass. A count of -1 is not touched
      // and so never runs out.
      if (refusals > 0) --refusals;
      // The error is delivered before Send returns, and the request does not reach the inner
      // backend.
      done(R"({"error":{"error":"UNAVAILABLE","message":"the store failed"}})");
      return;
    }
    inner_.Send(session, request, maxMillis, std::move(done));
  }

 private:
  BackendTransport& inner_;
};

struct Login : ::testing::Test {
  TestWorld world;
  void SetUp() override {
    // The clock value is static and outlives the world, so it is reset before each start,
    // including those after Restart.
    Master::dateTimeNow = DateTime::MinValue();
    world.UseEmbeddedBackend(world.dataDir() / "backend.db");
    Start();
  }
  void Start() {
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step(3);
  }
  bool ReachMainScreen() {
    return world.StepUntil([&] { return world.engine().activeSceneName() == "MainScreen"; }, 10);
  }
  DatabaseManager& db() { return *Master::DataBase.Get(); }
  bool Shown(const char* path) {
    GameObject* o = world.Find(path);
    return o && o->activeInHierarchy();
  }
  // The user record as the backend stores it.
  std::string StoredUser() {
    std::string text;
    LogEventRequest("LOAD_DATA_PUBLIC_USER")
        .SetEventAttribute("idPlayer", "")
        .SetEventAttribute("PATH", "user")
        .Send([&](const BackendReply& r) { text = r.GetJsonText("DataCurrentUser").value_or(""); });
    // The reply is written into a local by reference, so these frames must deliver it before the
    // function returns. Without a reply or the field, the result is an empty text.
    world.Step(3);
    return text;
  }
  std::string StoredRoster() {
    std::string text;
    LogEventRequest("LOAD_DATA_PUBLIC_LISTPLAYER")
        .SetEventAttribute("PATH", "listPlayer")
        .Send([&](const BackendReply& r) { text = r.GetJsonText("DataListPlayer").value_or(""); });
    world.Step(3);
    return text;
  }

  // A player past the tutorial whose stored roster is his own (a level-7 lead), then a new run of
  // the game whose backend refuses his roster load `refusals` times (-1: always).
  void KnownPlayerWhoseRosterLoadIsRefused(int refusals) {
    UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
    ASSERT_TRUE(ReachMainScreen());
    db().userData.IndexProgressTutorial = 9;
    ASSERT_FALSE(db().characterManager.listCharacterTeam.empty());
    // Level 7 marks this roster as his own, since a new player's lead has another level.
    db().characterManager.listCharacterTeam[0].Level = 7;
    db().SaveDataUser(true);
    db().SaveListCharacter();
    // The saves go out over the following frames; restarting earlier could lose them.
    world.StepSeconds(2);
    // Kept as text, so that a later test can compare the stored roster with it exactly.
    stored = StoredRoster();
    ASSERT_NE(stored.find("\"Level\":7"), std::string::npos);

    world.Restart();
    Master::dateTimeNow = DateTime::MinValue();
    refusing = std::make_shared<RefusingTransport>(world.UseEmbeddedBackend());
    refusing->refused = "LOAD_DATA_PUBLIC_LISTPLAYER";
    refusing->refusals = refusals;
    // The refusing transport is in place before Start, so the first roster load of the new run
    // already meets it.
    Services::SetBackend(std::make_shared<BackendClient>(refusing));
    Start();
  }
  // Held by the fixture as well as the client, so a test can end the refusals while the game runs.
  std::shared_ptr<RefusingTransport> refusing;
  std::string stored;
};
}  // namespace

TEST_F(Login, ANewPlayerSignsInWithGoogleIsSavedAndASecondStartLoadsHim) {
  EXPECT_TRUE(Shown("Canvas/objLogin"));
  UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
  ASSERT_TRUE(ReachMainScreen());
  const std::string id = db().userData.userId;
  // The id must be there before it is compared, or two empty ids would pass as the same player.
  ASSERT_EQ(id.size(), 24u);
  EXPECT_EQ(db().userData.IndexProgressTutorial, 0);
  EXPECT_TRUE(Prefs::HasKey(StringPlayerPrebs::IdTokenGoogle));
  world.StepSeconds(2);  // the saves go out behind their probes
  const std::string stored = StoredUser();
  EXPECT_NE(stored.find("\"userId\":\"" + id + "\""), std::string::npos);
  EXPECT_NE(stored.find("\"IndexProgressTutorial\":0"), std::string::npos)
      << "stored with the stage he starts at";

  world.Restart();
  Master::dateTimeNow = DateTime::MinValue();
  Start();  // the stored marker starts the Google path by itself
  ASSERT_TRUE(ReachMainScreen());
  world.StepSeconds(1);
  EXPECT_EQ(db().userData.userId, id) << "the same player";
}

TEST_F(Login, ACancelledSignInReturnsToTheButtons) {
  auto* local = dynamic_cast<LocalIdentityProvider*>(&Services::Google());
  ASSERT_NE(local, nullptr);
  local->ScriptGoogle(LocalIdentityProvider::Outcome::Cancel);
  UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
  world.StepSeconds(1);
  EXPECT_TRUE(Shown("Canvas/objLogin"));
  EXPECT_FALSE(Shown("Canvas/objLoading"));
  EXPECT_EQ(world.engine().activeSceneName(), "Login");
}

TEST_F(Login, TheSocialPathRunsWhenBothMarkersAreStored) {
  UiDriver::Click(world, "Canvas/objLogin/ButtonFacebook");
  ASSERT_TRUE(ReachMainScreen());
  EXPECT_TRUE(Prefs::HasKey(StringPlayerPrebs::IdTokenFacebook));
  // The Facebook sign-in has stored its own marker; adding this one by hand gives the next start
  // both, and the unchanged id shows which path it took.
  Prefs::SetString(StringPlayerPrebs::IdTokenGoogle, "1");
  // A copy, because the restart replaces the database it comes from.
  const std::string id = db().userData.userId;
  world.StepSeconds(2);
  world.Restart();
  Master::dateTimeNow = DateTime::MinValue();
  Start();
  ASSERT_TRUE(ReachMainScreen());
  world.StepSeconds(1);
  EXPECT_EQ(db().userData.userId, id) << "the social account, not a new Google one";
}

TEST_F(Login, AKnownPlayerWhoseRosterCannotBeLoadedSeesTheLostConnectionAndHisRosterIsKept) {
  ASSERT_NO_FATAL_FAILURE(KnownPlayerWhoseRosterLoadIsRefused(-1));
  ASSERT_TRUE(world.StepUntil([&] { return Master::panelLostConnection.Get()->activeSelf(); }, 20));
  EXPECT_EQ(world.engine().activeSceneName(), "Login") << "no fresh start on the new player's roster";
  EXPECT_EQ(db().userData.IndexProgressTutorial, 9) << "his user record did load";
  // Loads are tracked per document, so a refused roster does not mark the map as missing.
  EXPECT_FALSE(db().IsDocumentLoaded(LoadedDocuments::kRoster));
  EXPECT_TRUE(db().IsDocumentLoaded(LoadedDocuments::kMap));

  // A team change on the roster live now waits; it never replaces the stored one.
  ElementCharacter& lead = db().characterManager.listCharacterTeam.at(0);
  EXPECT_NE(lead.Level, 7) << "the live roster is still the new player's";
  lead.IndexOfChooseManager = -1;
  db().SaveListCharacter();
  // Gives a save that wrongly went out the time to reach the backend before the stored roster is
  // compared.
  world.StepSeconds(3);
  // StoredRoster sends the same event that is being refused, so the refusal has to end first or
  // the comparison would see an empty text.
  refusing->refused.clear();
  EXPECT_EQ(StoredRoster(), stored);
}

TEST_F(Login, ARosterLoadRefusedTwiceIsTriedAgainAndTheMainScreenOpensOnHisRoster) {
  // The first two loads are refused and the third passes, so the game must try at least three
  // times to reach the main screen.
  ASSERT_NO_FATAL_FAILURE(KnownPlayerWhoseRosterLoadIsRefused(2));
  ASSERT_TRUE(ReachMainScreen());
  EXPECT_FALSE(Master::panelLostConnection.Get()->activeSelf());
  EXPECT_EQ(db().characterManager.listCharacterTeam.at(0).Level, 7);
  // Saving works again once the roster is loaded, and what goes out must be his level-7 roster,
  // not the new player's.
  db().SaveListCharacter();
  world.StepSeconds(2);
  EXPECT_NE(StoredRoster().find("\"Level\":7"), std::string::npos) << "saved as loaded";
}
