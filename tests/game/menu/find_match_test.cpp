// Find-match and revenge end to end on the embedded backend, against a second stored player.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/wiring/EmbeddedTransport.hpp"
#include "app/wiring/GameApp.hpp"
#include "backend/Backend.hpp"
#include "backend/store/SqliteStore.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/CellViewRevenge.hpp"
#include "game/menu/FindMatchCanvas.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/online/FirebaseStorageController.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/game/data/RecordFixtures.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

using namespace game;

namespace {

constexpr const char* kOpponentId = "eeeeeeeeeeeeeeeeeeeeeeee";
constexpr int kOpponentPoints = 500;

// Fixture that signs a new player in through the login scene, against a backend running in the
// process. The opponent, if any, is stored before the login. Each test then starts on the main
// screen with a known wallet, stage and team.
class FindMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are static and outlive a test, unlike the world, so what an earlier test left in them
    // is cleared by hand.
    Master::stackCanvasGroup.clear();
    Master::typeMap = 0;
    Master::isDotShowPvp = true;
    Master::idRevenger = "";
    Master::userIdFinding = "";
    // The backend keeps its data in this file; the test of the stored user record opens it again
    // by the same path.
    EmbeddedTransport& transport = world.UseEmbeddedBackend(world.dataDir() / "backend.db");
    // The virtual call works because SetUp runs on the finished object. In the constructor the
    // derived answer would not be used yet.
    if (SeedsOpponent()) transport.backend().SeedPlayer(kOpponentId, "Opponent", OpponentDocuments());
    InstallSystems(world.engine());
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene(SceneRegistry::kLogin);
    world.Step(3);
    UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
    // A fatal failure in SetUp keeps the test body from running, so the tests may use
    // MainMenuCanvas::THIS without testing it.
    ASSERT_TRUE(world.StepUntil([&] { return MainMenuCanvas::THIS.Get() != nullptr; }, 10));
    world.StepSeconds(2);  // the new player's first saves

    // Stage 9 is past the tutorial, and 100 coins leave 95 after one paid search. The values are
    // set after the first saves, so those still hold the new player's own record.
    UserData& me = db().userData;
    me.IndexProgressTutorial = 9;
    me.userPoint = 400;
    me.Coins = 100;
    // A team of one mecha with health 37.5 fills slot 0 alone, which the slot checks rely on.
    db().characterManager.listCharacterTeam = {fixtures::FreshMecha(100, "1", 0, 37.5f)};
    me.IndexSelectedTeamManager = 0;
  }

  virtual bool SeedsOpponent() const { return true; }

  // Builds the opponent's stored records as one JSON text with "user" and "map". ToJson gives
  // text, so each part is parsed again; otherwise it would be nested as a quoted string and not as
  // an object.
  static std::string OpponentDocuments() {
    UserData user;
    user.userId = kOpponentId;
    user.userName = "Opponent";
    user.userPoint = kOpponentPoints;
    user.typeBoss = 3;
    MapInformation map;
    map.Width = 40;
    map.Height = 20;
    map.ListTiles = {{1, 0, 0, 3, 2}, {2, 0, 0, 12, 2}};
    // x runs from 1 to 38, which adds 38 tiles to the two above. The total of 40 is what the card
    // check expects to arrive.
    for (int x = 1; x < 39; ++x) map.ListTiles.push_back({3, 0, 0, x, 1});
    return nlohmann::json{{"user", nlohmann::json::parse(ToJson(user))},
                          {"map", nlohmann::json::parse(ToJson(map))}}
        .dump();
  }

  DatabaseManager& db() { return *Master::DataBase.Get(); }
  FindMatchCanvas& panel() { return *FindMatchCanvas::THIS.Get(); }
  // The cover is up as long as its canvas group blocks touches; the tests use it as the sign that
  // loading is still going on.
  bool Covered() { return panel().objLockTopPanel.Get()->blocksRaycasts; }
  std::string TextAt(const std::string& path) { return world.Find("Canvas/Find Match/" + path)->GetComponent<Text>()->text; }
  std::string Top() const { return Master::stackCanvasGroup.back().Name(); }

  // The opponent's card once his base and its preview are in.
  void ExpectOpponentShown() {
    // Several checks here are fatal and return from this helper only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(world.StepUntil([&] { return !Covered(); }, 10)) << "the cover lifts once the preview shows";
    EXPECT_EQ(Master::userIdFinding, kOpponentId);
    EXPECT_EQ(db().mapInformationFinding.ListTiles.size(), 40u) << "his base arrived before the preview";
    EXPECT_EQ(TextAt("txtNameFinding"), "Opponent");
    EXPECT_EQ(TextAt("txtRankFinding"), "500");
    // The reward depends on the opponent's rank, from his 500 points, and not on the player's own
    // 400.
    const BaseRaidReward& reward = db().listRaidRewardRanks.at(db().GetRankPlayer(kOpponentPoints));
    EXPECT_EQ(TextAt("txtReward"), "<sprite=1>" + std::to_string(reward.golds) + "  <sprite=0>" +
                                       std::to_string(reward.gems) + "  <sprite=2>" + std::to_string(reward.nanoChips));
    // The sprite is held as text, so the boss entry is converted before comparing. Index 3 is the
    // typeBoss stored for the opponent.
    EXPECT_EQ(panel().imgInforBoss.Get()->sprite, std::to_string(panel().sprBoss[3]));
    EXPECT_EQ(panel().imgMap.Get()->sprite, FirebaseStorageController::THIS.Get()->m_texture)
        << "no stored preview: the fallback";
  }

  TestWorld world;
};

// The player is alone on the backend: nobody can be raided.
class NobodyToFind : public FindMatch {
 protected:
  bool SeedsOpponent() const override { return false; }
};

}  // namespace

TEST_F(FindMatch, ASearchByPointsPaysFindsTheSeededOpponentAndTheFightStartsTheRaid) {
  // An empty id asks for a search by points; a player's id would make it a revenge.
  MainMenuCanvas::THIS.Get()->LoadCanvasFindMatch("");
  EXPECT_EQ(Top(), "Find Match");
  // The five coins go as soon as the search starts, before a reply has come.
  EXPECT_EQ(db().userData.Coins, 95);
  EXPECT_TRUE(Covered());
  ASSERT_NO_FATAL_FAILURE(ExpectOpponentShown());
  EXPECT_EQ(Master::idRevenger, "");

  // The own team beside him.
  EXPECT_EQ(TextAt("objSlotCharacter0/txtHealthTeam"), "37.5/" + std::to_string(*db().MaxHealthOf(
                                                                   db().characterManager.listCharacterTeam[0])));
  EXPECT_EQ(TextAt("objSlotCharacter0/txtLevelCharacter"), "lv.1");
  // The team has one member, so the second slot is hidden.
  EXPECT_FALSE(world.Find("Canvas/Find Match/objSlotCharacter1")->activeSelf());
  EXPECT_TRUE(world.Find("Canvas/Find Match/objSlotCharacter0/objSlotTeamManagersHighLight")->activeSelf());

  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Find Match/ButtonFight"));
  // The first press has already begun the fight and its scene change, so a repeat must not start
  // another.
  panel().Fight();  // a second press does nothing more
  EXPECT_FALSE(Master::isDotShowPvp);
  EXPECT_EQ(db().characterManager.TimeRepairShop, Master::dateTimeNow.ToString());
  // Both are needed: the manager can exist before its player does.
  ASSERT_TRUE(world.StepUntil([&] { return GameManagers::THIS && GameManagers::THIS->player.Get(); }, 10));
  EXPECT_EQ(world.engine().activeSceneName(), SceneRegistry::kCampain);
  EXPECT_EQ(Master::typeMap, GameManagers::kModeRaid);
}

TEST_F(FindMatch, FewerThanFiveGoldOpensThePopupAndSendsNothing) {
  db().userData.Coins = 4;
  MainMenuCanvas::THIS.Get()->LoadCanvasFindMatch("");
  EXPECT_EQ(Top(), "NotEnoughResources");
  // Gives a request, had one been sent, time to be answered, so that the empty id below means
  // something.
  world.StepSeconds(2);
  EXPECT_EQ(db().userData.Coins, 4);
  EXPECT_EQ(Master::userIdFinding, "") << "no opponent was asked for";
}

// Three checks share one cell: an offline raider, an online one, and the tutorial. idRevenger is
// the witness throughout, since it is set only when the revenge goes ahead.
TEST_F(FindMatch, ARevengeOnAnOfflineRaiderLoadsHimForFreeAndAnOnlineOneIsRefused) {
  // With no coins at all, a search that charged its price would end in the popup instead of the
  // card.
  db().userData.Coins = 0;
  GameObject& row = world.engine().CreateGameObject("Cell 0");
  CellViewRevenge& cell = row.AddComponent<CellViewRevenge>();
  cell.infor = AttackPlayerInfor(kOpponentId, "Opponent", 10, 0, 0, 65, 400);
  cell.Check_Online();
  // The online check needs a reply from the backend, so the id appears some frames after the call.
  ASSERT_TRUE(world.StepUntil([&] { return Master::idRevenger == kOpponentId; }, 10));
  EXPECT_EQ(Top(), "Find Match");
  ASSERT_NO_FATAL_FAILURE(ExpectOpponentShown());
  EXPECT_EQ(db().userData.Coins, 0) << "a revenge costs nothing";

  // The player himself has just been active: online, so no raid.
  Master::BackClick(false);
  // The first revenge left its id here, which would hide whether the next one was refused.
  Master::idRevenger = "";
  cell.infor.idAttack = db().userData.userId;
  cell.Check_Online();
  world.StepSeconds(2);
  EXPECT_EQ(Master::m_TopPanelController.Get()->txtWarning.Get()->text, CellViewRevenge::kOnlineMessage);
  EXPECT_EQ(Master::idRevenger, "");

  db().userData.IndexProgressTutorial = 8;
  cell.infor.idAttack = kOpponentId;
  cell.Check_Online();
  world.StepSeconds(2);
  EXPECT_EQ(Master::idRevenger, "") << "the revenge button waits for the end of the tutorial";
}

TEST_F(FindMatch, TheTutorialRaidLoadsTheSeededOpponentForFreeAndStartsARaid) {
  const std::string opponent = Settings::GetString(MainMenuCanvas::kTutorialOpponentSetting);
  ASSERT_EQ(opponent.size(), 24u) << "the tutorial opponent's id ships set";
  db().userData.IndexProgressTutorial = 7;  // the tutorial's raid stage
  db().userData.Coins = 0;
  // The empty id would normally mean a paid search by points. At stage 7 the opponent from the
  // settings is used instead.
  MainMenuCanvas::THIS.Get()->LoadCanvasFindMatch("");
  ASSERT_TRUE(world.StepUntil([&] { return Master::userIdFinding == opponent; }, 10))
      << "the embedded backend seeded him at its first start";
  EXPECT_EQ(db().userData.Coins, 0) << "the tutorial raid is free";
  EXPECT_EQ(db().userOtherData.userName, "Training Bot");
  ASSERT_TRUE(world.StepUntil([&] { return !Covered(); }, 10)) << "his base came too";
  EXPECT_FALSE(db().mapInformationFinding.ListTiles.empty());

  // Loading him started a raid: its result may be written back.
  std::string error = "no reply";
  // The error text starts as "no reply", because an empty text is what a success gives. Waiting
  // for it to change tells an accepted write from one not yet answered, and keeps the captured
  // variable alive until the reply is in.
  LogEventRequest("SAVE_DATA_PUBLIC_USER")
      .SetEventAttributeJson("user", R"({"failDefenses":1})")
      .SetEventAttribute("idPlayer", opponent)
      .Send([&](const BackendReply& reply) { error = reply.ErrorText(); });
  ASSERT_TRUE(world.StepUntil([&] { return error != "no reply"; }, 10));
  EXPECT_EQ(error, "");
}

// The fixture's first login saved the new player's records: the user record is stored with its members in
// declaration order, as its writer gave them.
TEST_F(FindMatch, TheFirstLoginStoresTheUserRecordInDeclarationOrder) {
  // Lists the top-level keys in the order of the text. ordered_json is needed because the plain
  // json type sorts its keys. Text that does not parse gives an empty list instead of an
  // exception.
  const auto memberNames = [](const std::string& text) {
    std::vector<std::string> names;
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_object())
      for (auto it = document.begin(); it != document.end(); ++it) names.push_back(it.key());
    return names;
  };
  std::optional<std::string> stored;
  // A second store on the backend's file reads what was really written. The document is copied out
  // because the transaction object belongs to the callback.
  backend::SqliteStore((world.dataDir() / "backend.db").string()).Transact([&](backend::StoreTransaction& store) {
    stored = store.GetDocument(db().userData.userId, "user");
  });
  ASSERT_TRUE(stored);
  const std::vector<std::string> declared = memberNames(ToJson(UserData()));
  // Two failed parses would give two equal empty lists, so the expected list is first shown to be
  // filled.
  ASSERT_GT(declared.size(), 10u);
  EXPECT_EQ(memberNames(*stored), declared);
}

TEST_F(NobodyToFind, ASearchThatFindsNobodyTellsThePlayerAndPaysTheSearchBack) {
  MainMenuCanvas::THIS.Get()->LoadCanvasFindMatch("");
  EXPECT_EQ(db().userData.Coins, 95);
  EXPECT_TRUE(Covered());
  // The limit is longer than in the other tests because the search tries more than once before it
  // gives up.
  ASSERT_TRUE(world.StepUntil([&] { return !Covered(); }, 20)) << "the cover lifts after the last try";
  EXPECT_EQ(db().userData.Coins, 100) << "the search is paid back";
  EXPECT_EQ(Master::m_TopPanelController.Get()->txtWarning.Get()->text, FindMatchCanvas::kNoOpponentMessage);
  // Finding nobody is a valid answer and must not be shown as a network failure.
  EXPECT_FALSE(Master::panelLostConnection.Get()->activeSelf()) << "the backend answered: no lost connection";
  EXPECT_EQ(Master::userIdFinding, "");
}
