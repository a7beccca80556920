/*
 * Checks what DatabaseManager sends to the backend and what it does with the replies. The fixture
 * fills the records and gives the transport standing answers; a test then calls the manager, lets
 * the world settle, and compares the keys and attributes sent, the web probes made, the records
 * and the lost-connection panel. Replies queued with Script are used up in order before the
 * standing ones set with Always. One table of calls drives both the online and the offline test,
 * so a new request needs one row there to be covered by both.
 */
#include <functional>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "tests/game/data/RecordFixtures.hpp"
#include "tests/game/data/RequestWorld.hpp"
#include "tests/support/TestPaths.hpp"

using namespace game;
using namespace requests_test;
using nlohmann::json;

namespace {

// Turns record text into a JSON value, so that a nested document is compared by structure and not
// by spacing or key order. Malformed text throws and fails the test.
json Doc(const std::string& text) {
  return json::parse(text);
}

struct Requests : RequestWorld {
  // A member and not a local of Table(), because the SetIdPlayerAttack row passes its address when
  // the call runs, after Table() has returned.
  AttackPlayerInfor raid{kOwnId, "Raider", 120, 3, 40, 17, 900};

  void SetUp() override {
    // The base must be set up first, since db() and transport are used from here on.
    RequestWorld::SetUp();
    DatabaseManager& d = db();
    d.userData = fixtures::FilledUser();
    d.userData.userId = kOwnId;
    // Stage 9 is the one stage tried here at which whole records and single fields are both sent,
    // so no row of the table is stopped by the tutorial gate.
    d.userData.IndexProgressTutorial = 9;
    d.userOtherData = fixtures::FilledUser();
    // Both users come from the same fixture, so the differing ids show which of the two a request
    // was built from.
    d.userOtherData.userId = kOtherId;
    d.characterManager = fixtures::FilledRoster();
    d.mapInformation = fixtures::FilledMap();
    d.gachaManager = fixtures::FilledCapsules();
    d.progressCampaign = fixtures::FilledCampaign();
    // Good answers for the requests whose error replies are sent again.
    transport->Always("QUERY_FINDMATCH",
                      json{{"scriptData", {{"DataUserQuery", Doc(ToJson(d.userOtherData))}}}}.dump());
    transport->Always("LOAD_DATA_PUBLIC_USER",
                      json{{"scriptData", {{"DataOtherUser", Doc(ToJson(d.userOtherData))}}}}.dump());
    transport->Always("GET_RANK_LEADERBOARD", R"({"scriptData":{"MyRank":57}})");
  }

  // One request: the event key it must send, whether a web probe has to succeed first, the call
  // that makes it, and the attributes expected besides those that go with every request.
  struct Case {
    const char* key;
    bool probe;
    std::function<void(DatabaseManager&)> call;
    std::map<std::string, json> attributes;
  };

  // The expected documents are taken from the records when the table is built, not when a row
  // runs. A call that changed a record before a later row saves it would make that row fail.
  std::vector<Case> Table() {
    DatabaseManager& d = db();
    return {
        {"SAVE_DATA_PUBLIC_USER",
         true,
         [](DatabaseManager& h) { h.SaveDataUser(true); },
         {{"user", Doc(ToJson(d.userData))}, {"idPlayer", kOwnId}}},
        {"SAVE_DATA_PUBLIC_USER",
         true,
         [](DatabaseManager& h) { h.SaveDataUser(false); },
         {{"user", Doc(ToJson(d.userOtherData))}, {"idPlayer", kOtherId}}},
        {"UPDATE_DATA_USER",
         true,
         [](DatabaseManager& h) { h.SaveElementUserData("user.Coins", "120", ""); },
         {{"IDPLAYER", ""}, {"PATH", "user.Coins"}, {"VAL", "120"}}},
        {"SAVE_DATA_PUBLIC_LISTPLAYER",
         true,
         [](DatabaseManager& h) { h.SaveListCharacter(); },
         {{"listPlayer", Doc(ToJson(d.characterManager))}, {"element", ""}}},
        {"SAVE_DATA_PUBLIC_MAP",
         true,
         [](DatabaseManager& h) { h.SaveDataMap(); },
         {{"map", Doc(ToJson(d.mapInformation))}}},
        {"SAVE_DATA_PUBLIC_GACHA",
         true,
         [](DatabaseManager& h) { h.SaveDataGacha(); },
         {{"gacha", Doc(ToJson(d.gachaManager))}, {"idPlayer", kOwnId}}},
        {"SAVE_DATA_PUBLIC_CAMEPANGEA",
         true,
         [](DatabaseManager& h) { h.GSSaveCampaign("camepangea", ""); },
         {{"camepangea", Doc(ToJson(d.progressCampaign))}, {"PATH", "camepangea"}, {"VAL", ""}}},
        {"CHECK_FIRST_LOGIN", true, [](DatabaseManager& h) { h.CheckFirstLogin(nullptr); }, {}},
        {"LOAD_DATA_PUBLIC_USER",
         true,
         [](DatabaseManager& h) { h.LoadDataUser(nullptr); },
         {{"idPlayer", ""}, {"PATH", "user"}}},
        {"LOAD_DATA_PUBLIC_LISTPLAYER",
         true,
         [](DatabaseManager& h) { h.LoadListCharacter(nullptr); },
         {{"PATH", "listPlayer"}}},
        {"LOAD_DATA_PUBLIC_MAP",
         true,
         [](DatabaseManager& h) { h.GSLoadDataMap("", nullptr); },
         {{"idPlayer", ""}, {"PATH", "map"}}},
        {"LOAD_DATA_PUBLIC_MAP",
         true,
         [](DatabaseManager& h) { h.LoadDataMapOtherUser(kOtherId, nullptr); },
         {{"idPlayer", kOtherId}, {"PATH", "map"}}},
        {"LOAD_DATA_PUBLIC_GACHA",
         true,
         [](DatabaseManager& h) { h.GSLoadDataGacha(""); },
         {{"idPlayer", ""}, {"PATH", "gacha"}}},
        {"LOAD_DATA_PUBLIC_CAMEPANGEA",
         true,
         [](DatabaseManager& h) { h.GSLoadCampaign("", "camepangea", -1); },
         {{"idPlayer", ""}, {"PATH", "camepangea"}, {"NUMBER", -1}}},
        {"LOAD_DATA_PUBLIC_USER",
         true,
         [](DatabaseManager& h) { h.GSLoadDataOtherUser(kOtherId); },
         {{"idPlayer", kOtherId}, {"PATH", "user"}}},
        {"LOAD_DATA_PUBLIC_USER",
         true,
         [](DatabaseManager& h) { h.LoadOtherUserForFindMatch(kOtherId, nullptr); },
         {{"idPlayer", kOtherId}, {"PATH", "user"}}},
        {"SET_LIST_ATTACK_PLAYER",
         true,
         [](DatabaseManager& h) { h.SetIdPlayerAttack(kOtherId, nullptr); },
         {{"IDPLAYER", kOtherId}, {"INFOR", json::object()}}},
        {"SET_LIST_ATTACK_PLAYER",
         true,
         [this](DatabaseManager& h) { h.SetIdPlayerAttack(kOtherId, &raid); },
         {{"IDPLAYER", kOtherId}, {"INFOR", Doc(ToJson(raid))}}},
        {"SUBMIT_SCORE",
         true,
         [](DatabaseManager& h) { h.PostScoreBttn(1234, "iVBORw0K"); },
         {{"SCORE", "1234"}, {"URL_IMAGE", "iVBORw0K"}}},
        {"QUERY_FINDMATCH",
         true,
         [](DatabaseManager& h) { h.QueryFindMatch(1000, nullptr); },
         {{"rankMax", 1300}, {"rankMin", 700}}},
        {"CHECK_ONLINE",
         true,
         [](DatabaseManager& h) { h.CheckOnline(kOtherId, nullptr); },
         {{"IDPLAYER", kOtherId}}},
        {"GET_LIST_ATTACK_PLAYER",
         false,
         [](DatabaseManager& h) { h.GetListAttackPlayer(nullptr); },
         {{"PATH", ""}, {"IDPLAYER", ""}}},
        {"GET_RANK_LEADERBOARD", false, [](DatabaseManager& h) { h.GetMyRank(nullptr); }, {}},
        {"GET_IMAGES",
         false,
         [](DatabaseManager& h) {
           // Each id is followed by a slash, the last one too, so two ids give first/second/ and
           // not first/second.
           h.GetImages({kOwnId, kOtherId}, nullptr);
         },
         {{"LIST_USERID", std::string(kOwnId) + "/" + kOtherId + "/"}}},
        {"CHANGE_DISPLAY_NAME",
         false,
         [](DatabaseManager& h) { h.ChangeDisplayName("Neo"); },
         {{"NEWNAME", "Neo"}}},
    };
  }
};

// Runs the rows one at a time with a cleared transport, so the list of keys must hold exactly the
// row's own key: a call that sends a second request fails as well.
TEST_F(Requests, EachRequestCarriesItsShortCodeAndAttributes) {
  for (const Case& c : Table()) {
    SCOPED_TRACE(c.key);
    transport->Clear();
    // The probe list keeps growing over the rows, so each row is judged by the difference from
    // this count.
    const std::size_t probesBefore = web->probes.size();
    c.call(db());
    Settle();
    const std::vector<json> sent = Sent(c.key);
    // This has to be an ASSERT, because the lines below index sent[0], which does not exist if
    // nothing was sent.
    ASSERT_EQ(transport->keys(), std::vector<std::string>{c.key});
    EXPECT_EQ(web->probes.size() - probesBefore, c.probe ? 1u : 0u);
    EXPECT_EQ(sent[0]["eventKey"], c.key);
    for (const auto& [name, value] : c.attributes) EXPECT_EQ(sent[0][name], value) << name;
    // Two fields go with every request, eventKey being one of them. CHECK_ONLINE lists one
    // attribute and so sends three fields; GET_RANK_LEADERBOARD lists none and sends two.
    EXPECT_EQ(sent[0].size(), c.attributes.size() + 2) << "no other attributes";
    EXPECT_FALSE(LostConnectionShown());
  }
}

// Offline makes the web probe fail but leaves the transport working. Rows without a probe
// therefore still reach the transport, which shows that the probe alone holds the others back.
TEST_F(Requests, AFailedProbeOpensTheLostConnectionPanelAndSendsNothing) {
  Offline(true);
  for (const Case& c : Table()) {
    SCOPED_TRACE(c.key);
    transport->Clear();
    // The panel stays open once shown, so it is closed before each row; otherwise a row without a
    // probe would be blamed for the one before it.
    HideLostConnection();
    c.call(db());
    Settle();
    if (c.probe) {
      EXPECT_TRUE(transport->keys().empty());
      EXPECT_TRUE(LostConnectionShown());
    } else {
      EXPECT_EQ(transport->keys(), std::vector<std::string>{c.key}) << "sent without a probe";
      EXPECT_FALSE(LostConnectionShown());
    }
  }
}

TEST_F(Requests, CheckInterNetRunsTheActionOnlyWhenTheProbeAnswers) {
  int runs = 0;
  // Both calls are made before anything settles, so two runs and two probes show that waiting
  // calls are not merged into one.
  db().CheckInterNet([&] { ++runs; });
  db().CheckInterNet([&] { ++runs; });
  Settle();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(web->probes.size(), 2u) << "each call probes afresh";
  Offline(true);
  db().CheckInterNet([&] { ++runs; });
  Settle();
  // The count stays at 2 from the online calls: a failed probe drops the action and opens the
  // panel instead.
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(LostConnectionShown());
}

// Whole documents pass from stage 9 upwards, while the single-field update passes at 9 but no
// longer at 10. The stages 8, 9 and 10 sit on both edges of these rules.
TEST_F(Requests, SavesAreGatedByTheTutorialStage) {
  struct Gate {
    int stage;
    bool documents;
    bool fields;
  } gates[] = {{0, false, false}, {8, false, false}, {9, true, true}, {10, true, false}};
  // The user key stands twice because SaveDataUser is called for the own user and then for the
  // other one.
  const std::vector<std::string> documents = {"SAVE_DATA_PUBLIC_USER",       "SAVE_DATA_PUBLIC_USER",
                                              "SAVE_DATA_PUBLIC_LISTPLAYER", "SAVE_DATA_PUBLIC_MAP",
                                              "SAVE_DATA_PUBLIC_GACHA",      "SAVE_DATA_PUBLIC_CAMEPANGEA"};
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.stage);
    transport->Clear();
    // Only the own user's stage changes between rounds, yet the other user's save is expected to
    // stop and pass with it: the gate looks at the own stage for both.
    db().userData.IndexProgressTutorial = g.stage;
    db().SaveDataUser(true);
    db().SaveDataUser(false);
    db().SaveListCharacter();
    db().SaveDataMap();
    db().SaveDataGacha();
    db().GSSaveCampaign("camepangea", "");
    db().SaveElementUserData("user.Gems", "7");
    // Up to seven saves are waiting here, each behind its own probe, so the settling time is given
    // explicitly.
    Settle(40);
    std::vector<std::string> expected;
    if (g.documents) expected = documents;
    if (g.fields) expected.push_back("UPDATE_DATA_USER");
    EXPECT_EQ(transport->keys(), expected) << "saves leave in call order";
    EXPECT_TRUE(db().PendingSaves().empty()) << "a save below its gate is dropped, not kept";
  }
}

// The gacha record is not among the four, so a caller that wants it stored must also call
// SaveDataGacha.
TEST_F(Requests, SaveAllDataSendsTheFourDocumentsEachBehindItsOwnProbe) {
  const std::size_t probesBefore = web->probes.size();
  db().SaveAllData();
  Settle(40);
  // The order is checked too: the campaign goes second, between the user and the character list.
  EXPECT_EQ(transport->keys(),
            (std::vector<std::string>{"SAVE_DATA_PUBLIC_USER", "SAVE_DATA_PUBLIC_CAMEPANGEA",
                                      "SAVE_DATA_PUBLIC_LISTPLAYER", "SAVE_DATA_PUBLIC_MAP"}));
  EXPECT_EQ(web->probes.size() - probesBefore, 4u);
  EXPECT_EQ(Sent("SAVE_DATA_PUBLIC_CAMEPANGEA")[0]["PATH"], "camepangea");
}

// The window is the points plus and minus 300, with the lower end raised to 0 when it would be
// negative: 250 gives 0 to 550, not -50 to 550. 300 and 301 sit on either side of that edge,
// giving 0 and 1; the upper end is not cut.
TEST_F(Requests, FindMatchWindowKeepsTheLowerBoundAtZeroOrAbove) {
  struct Window {
    int points, rankMin, rankMax;
  } windows[] = {{0, 0, 300}, {250, 0, 550}, {300, 0, 600}, {301, 1, 601}, {1500, 1200, 1800}};
  for (const Window& w : windows) {
    SCOPED_TRACE(w.points);
    transport->Clear();
    db().QueryFindMatch(w.points, nullptr);
    Settle();
    const std::vector<json> sent = Sent("QUERY_FINDMATCH");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["rankMin"], w.rankMin);
    EXPECT_EQ(sent[0]["rankMax"], w.rankMax);
  }
}

TEST_F(Requests, ErrorRepliesAreSentAgainASecondApartAtMostTenTimes) {
  // The call takes two counters, one for good answers and one for being told that there is no
  // opponent. GetMyRank has no callback for the second, so its row ignores that counter.
  struct Retried {
    const char* key;
    bool tellsNoOpponent;
    std::function<void(DatabaseManager&, int&, int&)> call;
  } retried[] = {
      {"QUERY_FINDMATCH", true,
       [](DatabaseManager& h, int& answers, int& nobody) {
         h.QueryFindMatch(400, [&answers] { ++answers; }, [&nobody] { ++nobody; });
       }},
      {"LOAD_DATA_PUBLIC_USER", true,
       [](DatabaseManager& h, int& answers, int& nobody) {
         h.LoadOtherUserForFindMatch(kOtherId, [&answers] { ++answers; }, [&nobody] { ++nobody; });
       }},
      {"GET_RANK_LEADERBOARD", false,
       [](DatabaseManager& h, int& answers, int&) { h.GetMyRank([&answers](int) { ++answers; }); }},
  };
  for (const Retried& r : retried) {
    SCOPED_TRACE(r.key);
    // Two errors, then a good reply: three tries, one answer.
    transport->Clear();
    // Only the two errors are queued; the third try gets the standing good answer from SetUp,
    // which survives the Clear above.
    transport->Script(r.key, R"({"error":{"error":"NO_MATCH"}})");
    transport->Script(r.key, R"({"error":{"error":"unavailable"}})");
    // The callbacks hold references to these two, so the stepping below must outlast the last try;
    // a request still waiting after the round would write to dead variables.
    int answers = 0, nobody = 0;
    r.call(db(), answers, nobody);
    // Three tries need two waits of at least a second, so 15 seconds leave ample room, also for a
    // wrong fourth try to show up.
    world.StepSeconds(15.0f);
    EXPECT_EQ(Sent(r.key).size(), 3u);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(nobody, 0);
    EXPECT_FALSE(LostConnectionShown());

    // Errors only: ten tries at least a second apart. Only a request that got no answer is a lost
    // connection; the backend's refusal tells that there is nobody to fight.
    const struct {
      const char* reply;
      bool lostConnection;
    } endings[] = {{R"({"error":{"error":"unavailable"}})", true}, {R"({"error":{"error":"NO_MATCH"}})", false}};
    for (const auto& ending : endings) {
      SCOPED_TRACE(ending.reply);
      transport->Clear();
      // A standing reply and not a queued one, so that every try gets the same error and only the
      // limit of ten can end the round.
      transport->Always(r.key, ending.reply);
      answers = nobody = 0;
      r.call(db(), answers, nobody);
      // Holds the time at which each try was first seen, read after every frame. The loop does not
      // stop at ten, so that an eleventh try can still be caught.
      std::vector<double> tries;
      for (int frame = 0; frame < 60 * 30; ++frame) {
        world.Step();
        while (tries.size() < Sent(r.key).size()) tries.push_back(Time::realtimeSinceStartup());
      }
      ASSERT_EQ(tries.size(), 10u);
      // The small allowance covers rounding in the subtraction of two times; a gap that is really
      // shorter than a second still fails.
      for (std::size_t i = 1; i < tries.size(); ++i)
        EXPECT_GE(tries[i] - tries[i - 1], 1.0 - 1e-6) << "try " << i + 1;
      EXPECT_EQ(answers, 0);
      EXPECT_EQ(LostConnectionShown(), ending.lostConnection);
      // One call is expected only after NO_MATCH and only for a request that takes the second
      // callback. After ten unavailable replies the panel is shown instead, and the callback stays
      // silent.
      EXPECT_EQ(nobody, !ending.lostConnection && r.tellsNoOpponent ? 1 : 0);
      // Closes the panel left by the unavailable round, so the NO_MATCH round that follows can
      // check that it stays shut.
      HideLostConnection();
    }
  }
  // A cast to a reference throws if another analytics service is installed, so the test fails here
  // and not on a wrong count.
  auto& analytics = dynamic_cast<LocalAnalytics&>(Services::Analytics());
  int reloads = 0;
  // The event name begins with a space, and the comparison needs it; without the space the count
  // would be 0.
  for (const auto& event : analytics.events()) reloads += event.name == " FINDMATCH_PVP_ERROR_RELOAD";
  // QUERY_FINDMATCH gets 2 errors in the first round and 10 in each of the two endings, 22 in all.
  // The other two requests get as many errors but add nothing to this event.
  EXPECT_EQ(reloads, 22) << "every find-match error reply is counted";
}

// Each call is settled before the next one. Both map loads share one key and take its queued
// replies in order, so the own map must be asked for first and the other player's second.
TEST_F(Requests, RepliesFillTheRecords) {
  DatabaseManager& d = db();
  MapInformation own = fixtures::FilledMap();
  // Set to values other than zero, so that the check below can tell a reset from a value that was
  // zero all along.
  own.upgradeGolds = 40;
  own.upgradeGems = 2;
  MapInformation theirs = fixtures::FilledMap();
  // A width of its own keeps this map apart from the own one, so a reply stored in the wrong
  // record is noticed.
  theirs.Width = 31;
  UserData opponent = fixtures::FilledUser();
  opponent.userId = "cccccccccccccccccccccccc";
  transport->Script("LOAD_DATA_PUBLIC_MAP",
                    json{{"scriptData", {{"DataCurrentMap", Doc(ToJson(own))}}}}.dump());
  transport->Script("LOAD_DATA_PUBLIC_MAP",
                    json{{"scriptData", {{"DataOtherMap", Doc(ToJson(theirs))}}}}.dump());
  transport->Script("QUERY_FINDMATCH",
                    json{{"scriptData", {{"DataUserQuery", Doc(ToJson(opponent))}}}}.dump());
  transport->Script(
      "GET_LIST_ATTACK_PLAYER",
      json{{"scriptData", {{"DataCurrentUser", Doc(ToJson(fixtures::FilledRevenge()))}}}}.dump());
  d.mapInformation = {};
  int ownLoaded = 0, otherLoaded = 0, found = 0;
  bool revengeOk = false;
  d.GSLoadDataMap("", [&] { ++ownLoaded; });
  Settle();
  d.LoadDataMapOtherUser(kOtherId, [&] { ++otherLoaded; });
  Settle();
  d.QueryFindMatch(500, [&] { ++found; });
  Settle();
  d.GetListAttackPlayer([&](bool ok) { revengeOk = ok; });
  Settle();

  own.upgradeGolds = 0;  // owed costs of an unverified edit are not kept
  own.upgradeGems = 0;
  EXPECT_EQ(d.mapInformation, own);
  EXPECT_EQ(ownLoaded, 1);
  MapInformation copy;
  // The copy is parsed and compared as a record, which also shows that the stored text can be read
  // back. It holds the costs already reset to zero.
  ASSERT_TRUE(FromJson(Prefs::GetString("MapData"), copy));
  EXPECT_EQ(copy, own) << "the own base is copied under MapData";
  EXPECT_EQ(d.mapInformationFinding, theirs);
  EXPECT_EQ(otherLoaded, 1);
  EXPECT_EQ(d.userOtherData, opponent);
  // The opponent's id is kept in Master as well as in the record, and both must name the same
  // player.
  EXPECT_EQ(Master::userIdFinding, opponent.userId);
  EXPECT_EQ(found, 1);
  auto& analytics = dynamic_cast<LocalAnalytics&>(Services::Analytics());
  // Exactly one event is expected over all four loads, so the map and revenge loads must log
  // nothing.
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0].name, "FINDMATCH_PVP_SUCCESS");
  EXPECT_TRUE(revengeOk);
  EXPECT_EQ(d.managerRevenger, fixtures::FilledRevenge());
}

// Only the value 1 means a known player; 0 and 2 both report a new one. If the id or the flag is
// absent, or the reply is an error, the callback does not run at all, so a caller must not count
// on hearing back.
TEST_F(Requests, FirstLoginCheckTellsKnownPlayersFromNewOnes) {
  struct Answer {
    const char* reply;
    bool answered;
    bool known;
  } answers[] = {
      {R"({"scriptData":{"IdUserGS":"aaaaaaaaaaaaaaaaaaaaaaaa","CheckFirstLogin":1}})", true, true},
      {R"({"scriptData":{"IdUserGS":"aaaaaaaaaaaaaaaaaaaaaaaa","CheckFirstLogin":0}})", true, false},
      {R"({"scriptData":{"IdUserGS":"aaaaaaaaaaaaaaaaaaaaaaaa","CheckFirstLogin":2}})", true, false},
      {R"({"scriptData":{"IdUserGS":"aaaaaaaaaaaaaaaaaaaaaaaa"}})", false, false},
      {R"({"scriptData":{"CheckFirstLogin":0}})", false, false},
      {R"({"error":{"error":"UNAVAILABLE"}})", false, false},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.reply);
    transport->Script("CHECK_FIRST_LOGIN", a.reply);
    bool answered = false, known = false;
    std::string id;
    db().CheckFirstLogin([&](const std::string& idUserGS, bool isKnown) {
      answered = true;
      known = isKnown;
      id = idUserGS;
    });
    Settle();
    EXPECT_EQ(answered, a.answered) << "an unclear answer makes no new player";
    EXPECT_EQ(known, a.known);
    // Without an answer the id stays empty, so it is compared only when the callback ran.
    if (a.answered) {
      EXPECT_EQ(id, kOwnId);
    }
  }
}

TEST_F(Requests, ErrorRepliesAndBadDocumentsLeaveTheRecordsAsTheyWere) {
  DatabaseManager& d = db();
  // These are copies taken before the loads, so a partly filled record would differ from them.
  const MapInformation map = d.mapInformation;
  const GachaManager capsules = d.gachaManager;
  const ProgressCampaign campaign = d.progressCampaign;
  const UserData user = d.userData;
  transport->Script("LOAD_DATA_PUBLIC_MAP", R"({"error":{"error":"NOT_FOUND"}})");
  // The replies fail in different ways: errors for the map and the revenge list, values that are
  // turned down for the gacha and the user, and no document at all for the campaign.
  transport->Script("LOAD_DATA_PUBLIC_GACHA",
                    R"({"scriptData":{"DataCurrentGacha":{"SlotGachaRunning":7}}})");
  transport->Script("LOAD_DATA_PUBLIC_CAMEPANGEA", R"({"scriptData":{}})");
  transport->Script("LOAD_DATA_PUBLIC_USER", R"({"scriptData":{"DataCurrentUser":{"typeBoss":99}}})");
  transport->Script("GET_LIST_ATTACK_PLAYER", R"({"error":{"error":"UNAVAILABLE"}})");
  // The revenge flag starts as true, so finding it false proves that its callback ran. The map and
  // user callbacks, by contrast, must stay silent on failure.
  bool called = false, revengeOk = true;
  d.GSLoadDataMap("", [&] { called = true; });
  d.GSLoadDataGacha("");
  d.GSLoadCampaign("", "camepangea", -1);
  d.LoadDataUser([&] { called = true; });
  d.GetListAttackPlayer([&](bool ok) { revengeOk = ok; });
  Settle();
  EXPECT_EQ(transport->keys().size(), 5u);
  EXPECT_FALSE(called);
  EXPECT_FALSE(revengeOk) << "the revenge list shows its empty state";
  EXPECT_EQ(d.mapInformation, map);
  EXPECT_EQ(d.gachaManager, capsules);
  EXPECT_EQ(d.progressCampaign, campaign);
  EXPECT_EQ(d.userData, user);
  // The local copy is written only after a good load, so a failed one must not leave a MapData
  // entry behind.
  EXPECT_FALSE(Prefs::HasKey("MapData"));
}

TEST_F(Requests, UploadCompleteMessageKeepsItsIdAndSavesTheUser) {
  BackendMessage message;
  message.type = "UploadCompleteMessage";
  message.uploadId = "upload-9";
  // Raises the event straight on the backend client, with no call to the manager; its handler has
  // to be listening already. The id must be stored before the save is built, since the document
  // sent is checked to carry it. The save itself passes because SetUp put the tutorial at stage 9.
  Services::Backend().uploadComplete.Raise(message);
  Settle();
  EXPECT_EQ(db().userData.upLoadId, "upload-9");
  const std::vector<json> sent = Sent("SAVE_DATA_PUBLIC_USER");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["user"]["upLoadId"], "upload-9");
}

TEST_F(Requests, LocalCopiesUnderPreferenceKeys) {
  DatabaseManager& d = db();
  // Keeps the map as saved, because the record is blanked further down and must come back equal to
  // this.
  const MapInformation edited = d.mapInformation;
  d.SaveMapDataToPlayerPrebs("MapDataNew");
  d.SaveDataToObsPlayerPrebs("GachaManager", ToJson(d.gachaManager));
  const std::string stored = Prefs::GetString("MapDataNew");
  EXPECT_EQ(stored, ToJson(edited));
  EXPECT_EQ(Prefs::GetString("GachaManager"), ToJson(d.gachaManager));
  // Flushed at once, not at the end of the frame.
  Prefs::Close();
  // Opens the store again from its file, so the text compared next has been through the disk.
  Prefs::Open(world.dataDir() / "prefs.json");
  EXPECT_EQ(Prefs::GetString("MapDataNew"), stored);

  d.mapInformation = {};
  EXPECT_TRUE(d.ConverJsonToMap(stored));
  EXPECT_EQ(d.mapInformation, edited);
  // Two kinds of bad text: valid JSON with a string where a number belongs, and JSON that breaks
  // off. Both must return false without changing a field.
  EXPECT_FALSE(d.ConverJsonToMap(R"({"Width":"wide"})"));
  EXPECT_FALSE(d.ConverJsonToMap("{\"Width\":"));
  EXPECT_EQ(d.mapInformation, edited) << "a bad copy leaves the base as it was";
}

// The level number in Master picks the file, so 5 reads Data/Campaigns/5.xml below the assets
// directory. A private assets tree holds just that one level, which makes 6 a certain miss.
TEST_F(Requests, CampaignLevelsComeFromTheirResource) {
  const std::filesystem::path assets = world.dataDir() / "assets";
  std::filesystem::create_directories(assets / "Data" / "Campaigns");
  std::filesystem::copy_file(TestFixturesDir() + "/campaigns/small_level.xml",
                             assets / "Data" / "Campaigns" / "5.xml");
  const std::filesystem::path before = Paths::AssetsDir();
  Paths::SetAssetsDir(assets);
  Master::intLevelEditCampaign = 5;
  std::optional<CampaignMapInformation> level = db().LoadCurrentCampaignLevel();
  Master::intLevelEditCampaign = 6;
  std::optional<CampaignMapInformation> missing = db().LoadCurrentCampaignLevel();
  // The directory and the level number are shared by the whole process, so they are put back
  // before the first ASSERT, which would leave the test early on failure.
  Paths::SetAssetsDir(before);
  Master::intLevelEditCampaign = 1;
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->Width, 12);
  EXPECT_EQ(level->ListTiles.size(), 4u);
  EXPECT_FALSE(missing.has_value());
  // A missing level gives an empty result and a log line; the line names the resource without its
  // .xml ending.
  EXPECT_NE(Log::Captured().find("campaign level Data/Campaigns/6 not found"), std::string::npos);
}

}  // namespace
