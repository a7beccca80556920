// Battles whose end reaches the backend, end to end on the embedded backend: a raid on a second
// stored player changes both players' records by the raid's rules; a won verification run stores
// the edited base and its preview.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/wiring/EmbeddedTransport.hpp"
#include "app/wiring/GameApp.hpp"
#include "backend/Backend.hpp"
#include "backend/store/SqliteStore.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/PopupGameOver.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/ManagerRevenger.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/game/data/RecordFixtures.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

using namespace game;

namespace {

constexpr const char* kDefenderId = "dddddddddddddddddddddddd";
// The raiders below start at 550 and 450, on either side of this value, because the points lost in
// a defeat depend on who stands higher.
constexpr int kDefenderPoints = 500;

// What the backend holds for one player, read from its file beside the running game.
struct Stored {
  // Keeps its default values if the record is absent; Read() reports that as a test failure. The
  // two optional fields stay empty when nothing is stored.
  UserData user;
  std::vector<AttackPlayerInfor> attacks;
  std::optional<std::string> map;
  std::optional<std::string> preview;
  std::vector<std::string> pushTitles;
};

// Signs a new player in through the login screen against a backend that already knows the
// defender. A test then prepares the player in memory, fights, gives the saves time to arrive and
// compares the stored records with a copy taken before the fight.
class SignedInBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    // This value is static and would otherwise carry over from an earlier test.
    Master::dateTimeNow = DateTime::MinValue();
    storeFile = world.dataDir() / "backend.db";
    // The backend and the defender have to exist before the login scene loads, since everything
    // from the sign-in on talks to this store.
    EmbeddedTransport& transport = world.UseEmbeddedBackend(storeFile);
    transport.backend().SeedPlayer(kDefenderId, "Defender", DefenderDocuments());
    // The defender's phone registered for messages.
    backend::SqliteStore(storeFile.string()).Transact([](backend::StoreTransaction& t) {
      t.AddPushToken(kDefenderId, "defender-phone", 0, 5);
    });
    InstallSystems(world.engine());
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene(SceneRegistry::kLogin);
    world.Step(3);
    UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
    // The sign-in takes several frames to finish, so the arrival on the main screen is the sign
    // that the player's data is there.
    ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == SceneRegistry::kMainScreen; }, 10));
    world.StepSeconds(2);  // the new player's first saves
  }
  // Input is global state: an axis still held when a test stops early would steer the mecha of the
  // next one.
  void TearDown() override { Input::Reset(); }

  // A short base: a floor, the start and the end point, nothing to fight on the way.
  static MapInformation ShortBase() {
    MapInformation map;
    map.Width = 40;
    map.Height = 20;
    map.ListTiles = {{1, 0, 0, 3, 2}, {2, 0, 0, 12, 2}};
    // The floor covers x = 1 to 38 in row 1, under the start at x = 3 and the end at x = 12, so
    // holding one direction is enough to cross the base.
    for (int x = 1; x < 39; ++x) map.ListTiles.push_back({3, 0, 0, x, 1});
    return map;
  }

  static std::string DefenderDocuments() {
    UserData user;
    user.userId = kDefenderId;
    user.userName = "Defender";
    user.userPoint = kDefenderPoints;
    user.Coins = 5000;
    // So few gems let the won raid reach the lower limit: the loss stops at zero instead of going
    // negative.
    user.Gems = 3;
    user.NanoChips = 500;
    user.typeMap = 0;
    user.typeBoss = 0;
    // ToJson returns text, so each part is parsed again to nest it as an object; inserted
    // directly, it would become a quoted string.
    return nlohmann::json{{"user", nlohmann::json::parse(ToJson(user))},
                          {"map", nlohmann::json::parse(ToJson(ShortBase()))}}
        .dump();
  }

  DatabaseManager& db() { return *Master::DataBase.Get(); }
  // Null until the battle scene has set it, which is why StartBattle() tests it before reading the
  // player.
  GameManagers* battle() { return GameManagers::THIS; }

  // The player's own state before the battle, and a fresh Vuzur.
  void PreparePlayer(int points, int streak) {
    // Changes the signed-in player in memory only. A failed assertion leaves just this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    UserData& me = db().userData;
    me.userPoint = points;
    me.userWinStreak = streak;
    me.IndexProgressTutorial = 9;
    const PlayerData* kind = db().GetPlayerDataByID("1");
    ASSERT_NE(kind, nullptr);
    const ElementCharacter vuzur =
        fixtures::FreshMecha(100, "1", 0, static_cast<float>(Master::GetDataMecha(*kind, 1, 1, 1, kind->Health)));
    // The team is replaced by this one mecha, and slot 0 has to be selected to match it.
    db().characterManager.listCharacterTeam = {vuzur};
    me.IndexSelectedTeamManager = 0;
  }

  // A revenge: the defender raided the player before, so loading him opens the raid window; then the
  // fight's start.
  void StartRaid() {
    // Written straight into the store file through a second connection, and before the two loads,
    // which depend on the record being there.
    backend::SqliteStore(storeFile.string()).Transact([&](backend::StoreTransaction& t) {
      t.AddAttackRecord(db().userData.userId, nlohmann::json{{"idAttack", kDefenderId}}.dump(), 50);
    });
    // Both the defender's record and his map must have arrived before the battle scene is built
    // from them, so the wait is for two callbacks.
    int loaded = 0;
    db().LoadOtherUserForFindMatch(kDefenderId, [&] { ++loaded; });
    db().LoadDataMapOtherUser(kDefenderId, [&] { ++loaded; });
    ASSERT_TRUE(world.StepUntil([&] { return loaded == 2; }, 5));
    ASSERT_EQ(db().userOtherData.userPoint, kDefenderPoints);
    // Has to be set before the scene loads, as StartBattle() itself does not choose a mode.
    Master::typeMap = GameManagers::kModeRaid;
    ASSERT_NO_FATAL_FAILURE(StartBattle());
  }

  void StartBattle() {
    world.LoadScene(SceneRegistry::kCampain);
    ASSERT_TRUE(world.StepUntil([&] { return battle() && battle()->player.Get(); }, 5));
    world.Step(10);
  }

  // The caller says what counts as arriving: the boss area in a raid, the accepted base in a
  // verification run. If the wait times out, the axis stays held until TearDown() resets the
  // input.
  void WalkToTheEnd(const std::function<bool()>& reached) {
    world.Hold("Horizontal", 1);
    ASSERT_TRUE(world.StepUntil(reached, 10));
    world.Hold("Horizontal", 0);
  }

  // Sees only what has already been saved, so tests let a few seconds pass after the battle before
  // they call it.
  Stored Read(const std::string& id) {
    Stored out;
    backend::SqliteStore store(storeFile.string());
    store.Transact([&](backend::StoreTransaction& t) {
      const std::optional<std::string> user = t.GetDocument(id, "user");
      EXPECT_TRUE(user && FromJson(*user, out.user)) << "no stored user record for " << id;
      out.map = t.GetDocument(id, "map");
      out.preview = t.GetPreview(id);
      // A message without a title adds an empty string, so it still shows up when a test compares
      // the whole list.
      for (const backend::StoredMessage& message : t.MessagesAfter(id, 0, 10))
        out.pushTitles.push_back(nlohmann::json::parse(message.body).value("title", ""));
      for (const std::string& text : t.AttackRecords(id)) {
        AttackPlayerInfor record;
        EXPECT_TRUE(FromJson(text, record)) << text;
        out.attacks.push_back(record);
      }
    });
    return out;
  }

  const BaseRaidReward& RewardOfLeagueAt(int points) {
    // The rank serves as the index into the reward list; at() throws for a rank outside it instead
    // of reading past the end.
    return db().listRaidRewardRanks.at(static_cast<std::size_t>(db().GetRankPlayer(points)));
  }

  TestWorld world;
  std::filesystem::path storeFile;
};

}  // namespace

TEST_F(SignedInBattle, AWonRaidMovesTheDefendersLeagueRewardAndLeavesAnAttackRecord) {
  ASSERT_NO_FATAL_FAILURE(PreparePlayer(550, 50));
  // A copy, not a reference: the fight changes db().userData, and the expectations are built from
  // the values before it.
  const UserData before = db().userData;
  ASSERT_NO_FATAL_FAILURE(StartRaid());
  // Through the base to its end, which leads into the defender's boss area.
  ASSERT_NO_FATAL_FAILURE(WalkToTheEnd([&] { return battle()->isMeetBoss; }));
  world.StepSeconds(1);
  battle()->listDropInGames[0] = 30;  // gold picked up on the way
  battle()->PlayerWinFindMatch();     // what the boss's death does
  PopupGameOver* results = battle()->scriptGameOver.Get();
  ASSERT_TRUE(world.StepUntil([&] { return results->isRewardPaid(); }, 15));
  // The reward is paid in memory first; reading the store at once could still find the old
  // records.
  world.StepSeconds(3);  // the saves behind their probes

  const BaseRaidReward reward = RewardOfLeagueAt(kDefenderPoints);
  const Stored raider = Read(before.userId);
  EXPECT_EQ(raider.user.userWinStreak, 50) << "the streak stops at 50";
  // The win adds the streak of 50 and a further 15 points, which makes 615, the value used for the
  // league lookup below.
  EXPECT_EQ(raider.user.userPoint, 550 + 50 + 15);
  EXPECT_EQ(raider.user.successfullRaids, before.successfullRaids + 1);
  EXPECT_EQ(raider.user.Coins, before.Coins + reward.golds + 30);
  EXPECT_EQ(raider.user.Gems, before.Gems + reward.gems);
  EXPECT_EQ(raider.user.NanoChips, before.NanoChips + reward.nanoChips);
  EXPECT_EQ(raider.user.CurrentExpPlayer, before.CurrentExpPlayer + RewardOfLeagueAt(615).ExpPlayer)
      << "experience of the raider's own league, by his new points";

  const Stored defender = Read(kDefenderId);
  // The defender's points stay at 500; the 65 points appear only in his attack record below.
  EXPECT_EQ(defender.user.userPoint, kDefenderPoints);
  // He loses the league reward and also the 30 gold picked up in his base, so 30 gold more than
  // the reward alone.
  EXPECT_EQ(defender.user.Coins, 5000 - reward.golds - 30);
  EXPECT_EQ(defender.user.Gems, 0) << "never below nothing";
  EXPECT_EQ(defender.user.NanoChips, 500 - reward.nanoChips);
  EXPECT_EQ(defender.user.failDefenses, 1);
  EXPECT_EQ(defender.pushTitles, std::vector<std::string>{"Fail Defenses."});
  ASSERT_EQ(defender.attacks.size(), 1u) << "one attack record in the revenge list";
  EXPECT_EQ(defender.attacks[0].idAttack, before.userId);
  EXPECT_EQ(defender.attacks[0].goldLost, reward.golds + 30);
  EXPECT_EQ(defender.attacks[0].pointLost, 65);
}

TEST_F(SignedInBattle, ALostRaidPaysTheDefenderPointsAndTheRaiderKeepsNothingButHisPickups) {
  ASSERT_NO_FATAL_FAILURE(PreparePlayer(450, 3));
  const UserData before = db().userData;
  ASSERT_NO_FATAL_FAILURE(StartRaid());
  battle()->listDropInGames[0] = 25;
  // The death is staged by emptying the only team member's health; CheckPlayerDead() then finds no
  // mecha left and ends the battle.
  db().characterManager.listCharacterTeam[0].CurrentHealth = 0;
  battle()->CheckPlayerDead();
  ASSERT_TRUE(battle()->isEndBattle());
  ASSERT_TRUE(world.StepUntil([&] { return battle()->scriptGameOver->isRewardPaid(); }, 5));
  world.StepSeconds(3);

  const Stored raider = Read(before.userId);
  EXPECT_EQ(raider.user.userPoint, 450 - 10) << "10 when below the defender";
  EXPECT_EQ(raider.user.userWinStreak, 0);
  EXPECT_EQ(raider.user.failRaids, before.failRaids + 1);
  EXPECT_EQ(raider.user.Coins, before.Coins + 25) << "the pickups are his";

  const Stored defender = Read(kDefenderId);
  // The raider's streak of 3 goes to the defender on top of the fixed 12: 500 + 12 + 3 = 515.
  EXPECT_EQ(defender.user.userPoint, kDefenderPoints + 12 + 3) << "12 plus the lost streak";
  EXPECT_EQ(defender.user.successfulDefenses, 1);
  EXPECT_EQ(defender.user.Coins, 5000);
  EXPECT_EQ(defender.pushTitles, std::vector<std::string>{"Successful Defense."});
  ASSERT_EQ(defender.attacks.size(), 1u);
  EXPECT_EQ(defender.attacks[0].idAttack, before.userId);
  // A negative loss is a gain, here the 15 points from above. The gold in the record is the
  // raider's pickups, although the defender's coins are unchanged.
  EXPECT_EQ(defender.attacks[0].pointLost, -15);
  EXPECT_EQ(defender.attacks[0].goldLost, 25);
}

TEST_F(SignedInBattle, AWonVerificationRunStoresTheEditedBaseAndUploadsItsPreview) {
  ASSERT_NO_FATAL_FAILURE(PreparePlayer(0, 0));
  const std::string id = db().userData.userId;
  const int coins = db().userData.Coins;
  db().mapInformation = ShortBase();
  MapInformation edited = ShortBase();
  // One tile more than the current base, 41 instead of 40, placed beyond the end point at x = 12
  // and so out of the mecha's way.
  edited.ListTiles.push_back({3, 0, 0, 20, 4});
  edited.upgradeGolds = 100;
  // The edited base reaches the battle through the preferences, so it must be stored before the
  // battle starts.
  Prefs::SetString(CheckPointEnd::kEditedBaseKey, ToJson(edited));
  Master::typeMap = GameManagers::kModeBaseTest;
  ASSERT_NO_FATAL_FAILURE(StartBattle());
  // The editor takes the picture when it saves the edit.
  db().StartRoutine(db().TakeScreenShoot(Handle<Camera>(Camera::main())));
  // The picture is taken by a routine that needs frames to run; without these steps the bytes
  // would still be empty.
  world.Step(2);
  ASSERT_FALSE(db().bytes.empty());

  const std::size_t editedTiles = edited.ListTiles.size();
  // The tile count changes when the edited base replaces the current one, which makes it the sign
  // that the run was accepted.
  ASSERT_NO_FATAL_FAILURE(WalkToTheEnd([&] { return db().mapInformation.ListTiles.size() == editedTiles; }));
  world.StepSeconds(3);
  EXPECT_EQ(db().userData.Coins, coins - 100) << "the edit's cost is paid once it is verified";
  const Stored stored = Read(id);
  ASSERT_TRUE(stored.map.has_value());
  MapInformation storedBase;
  ASSERT_TRUE(FromJson(*stored.map, storedBase));
  // The stored base no longer carries the cost, as it has been paid, so the expected one is
  // cleared before the comparison.
  edited.upgradeGolds = 0;
  EXPECT_TRUE(storedBase == edited) << *stored.map;
  EXPECT_EQ(stored.user.Coins, coins - 100);
  ASSERT_TRUE(stored.preview.has_value()) << "the preview is uploaded";
  EXPECT_EQ(std::vector<std::uint8_t>(stored.preview->begin(), stored.preview->end()), db().bytes);
}

TEST_F(SignedInBattle, AQuitRaidLeavesAnAttackRecordAndChangesNoPoints) {
  ASSERT_NO_FATAL_FAILURE(PreparePlayer(450, 3));
  ASSERT_NO_FATAL_FAILURE(StartRaid());
  battle()->listDropInGames[1] = 2;
  // Quitting takes two steps: the question is opened first and then answered with yes.
  battle()->ShowStopProgress();
  battle()->BtnYesPopUp();
  ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == SceneRegistry::kMainScreen; }, 5));
  world.StepSeconds(3);

  EXPECT_EQ(db().userData.userPoint, 450);
  EXPECT_EQ(db().userData.userWinStreak, 3);
  const Stored defender = Read(kDefenderId);
  EXPECT_EQ(defender.user.userPoint, kDefenderPoints);
  // The defender gets the message of a successful defense even though neither side's points move.
  EXPECT_EQ(defender.pushTitles, std::vector<std::string>{"Successful Defense."});
  ASSERT_EQ(defender.attacks.size(), 1u);
  EXPECT_EQ(defender.attacks[0].pointLost, 0);
  EXPECT_EQ(defender.attacks[0].gemsLost, 2);
}
