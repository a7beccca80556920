// The profile page on the embedded backend: statistics, leagues, the leaderboard, the level reward and
// the revenge list.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/wiring/EmbeddedTransport.hpp"
#include "app/wiring/GameApp.hpp"
#include "backend/store/SqliteStore.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/render/Base64.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/PopupGachaOpen.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/CellViewLeagues.hpp"
#include "game/menu/CellViewRank.hpp"
#include "game/menu/CellViewReputation.hpp"
#include "game/menu/CellViewRevenge.hpp"
#include "game/menu/ControllerLeaguesScroll.hpp"
#include "game/menu/ControllerListPlayerAttack.hpp"
#include "game/menu/ControllerRankScroll.hpp"
#include "game/menu/ControllerReputationScroll.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/PlayerInforController.hpp"
#include "game/menu/TopPanelController.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/game/data/RecordFixtures.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

using namespace game;

namespace {

// Runs the whole app on the embedded backend. SetUp logs a new player in and waits for the main
// menu, and each test then edits the client's live user record or the backend's data, switches
// tabs by index and reads the widgets back. Tab 0 holds the statistics, 1 the ranks (child 0 the
// leagues, child 1 the leaderboard), 2 the reputation levels and 3 the revenge list. A tab shows
// what the record held when it was chosen, so edits come first and the toggle after them.
class Profile : public ::testing::Test {
 protected:
  // The order matters: the backend is chosen before the systems and scenes that talk to it exist,
  // and the login goes through the real button so that the account is created as in play. A failed
  // ASSERT here makes gtest skip the test body, so tests may use page_ without a check.
  void SetUp() override {
    // The stack is static and outlives a test, so groups left by the previous one would otherwise
    // still be on it.
    Master::stackCanvasGroup.clear();
    world.UseEmbeddedBackend(world.dataDir() / "backend.db");
    InstallSystems(world.engine());
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene(SceneRegistry::kLogin);
    world.Step(3);
    UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
    // The menu's handle is set once the login has gone through, so it serves as the signal to
    // continue.
    ASSERT_TRUE(world.StepUntil([&] { return MainMenuCanvas::THIS.Get() != nullptr; }, 10));
    world.StepSeconds(2);  // the new player's first saves
    me().IndexProgressTutorial = 9;
    // Each entry has its own id, so a sprite tells both the table and the index: rank 3 shows as
    // "13", and the second win/lose picture as "31".
    Master::instance->sprRanks = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    Master::instance->sprWinLose = {30, 31};
    page_ = world.Find("Canvas/Player Info")->GetComponent<PlayerInforController>();
    ASSERT_NE(page_, nullptr);
  }

  // Gives the client's live objects, not copies, so a write through db() or me() is what the page
  // reads next.
  DatabaseManager& db() { return *Master::DataBase.Get(); }
  UserData& me() { return db().userData; }
  PlayerInforController& page() { return *page_; }
  static std::string Shown(const Handle<Text>& text) { return text.Get()->text; }
  // Works with each controller that has a `list` handle. The step gives the list a frame to build
  // its cells, and GetCellView then returns null for a row that is not in view. The check is an
  // EXPECT because gtest's ASSERT macros need a function returning void.
  template <class View, class Controller>
  View& Row(Controller& controller, int index) {
    world.Step();
    GameObject* cell = controller.list.Get()->GetCellView(index);
    EXPECT_NE(cell, nullptr) << "row " << index << " is in view";
    return *cell->GetComponent<View>();
  }
  // The sprite id a table hands out at index, as an image shows it.
  static std::string Sprite(const std::vector<int>& table, int index) { return std::to_string(table.at(index)); }

  TestWorld world;
  // Not owned: the component belongs to the loaded scene.
  PlayerInforController* page_ = nullptr;
};

TEST_F(Profile, StatisticsAndTheLeagueListComeFromTheRecord) {
  // The league is read from the shipped table, so the expected texts follow the table when its
  // numbers change.
  const RankLeaderBoard& third = db().rankOfGame.at(3);
  me().userName = "<b>Ace</b>";
  // One point above the lower bound, so the result does not depend on which league the bound
  // itself belongs to.
  me().userPoint = third.rankMin + 1;
  // The four raid counters differ from one another, so two swapped labels would fail.
  me().successfullRaids = 7;
  me().successfulDefenses = 2;
  me().failRaids = 3;
  me().failDefenses = 4;
  me().LevelPlayer = 5;
  db().characterManager.listCharacterTeam = {fixtures::FreshMecha(1, "1", 0, 10), fixtures::FreshMecha(2, "1", 0, 10)};
  page().TogglePlayerInfor(1);
  page().TogglePlayerInfor(0);  // choosing statistics again refreshes them
  // Plain drops working markup. The tags therefore have to reach the label as literal text: a name
  // put in raw would come out as "Ace".
  EXPECT_EQ(RichText::Plain(Shown(page().txtName)), "Name: <b>Ace</b>");
  EXPECT_EQ(Shown(page().txtCharacterOwned), "Character Owned: 2");
  EXPECT_EQ(Shown(page().txtSuccessfulRaids), "Successful Raids: 7");
  EXPECT_EQ(Shown(page().txtSuccessfulDefenses), "Successful Defenses: 2");
  EXPECT_EQ(Shown(page().txtFailRaids), "Fail Raids: 3");
  EXPECT_EQ(Shown(page().txtFailDefenses), "Fail Defenses: 4");
  EXPECT_EQ(Shown(page().txtReputation), "Reputation level: 5");
  EXPECT_EQ(Shown(page().txtRank), third.rankType + "\nVp:" + std::to_string(third.rankMin + 1));
  EXPECT_EQ(page().imgRanking.Get()->sprite, Sprite(Master::instance->sprRanks, 3));
  // The groups share their index with the tabs: the chosen one is opaque, the others transparent.
  EXPECT_EQ(page().cgPlayerInfor[0].Get()->alpha, 1);
  EXPECT_EQ(page().cgPlayerInfor[1].Get()->alpha, 0);

  // The league list stands at the own league, the only row with the raid bonus.
  page().TogglePlayerInfor(1);
  page().ToggleRankChildChange(0);
  ControllerLeaguesScroll& leagues = *page().controllerLeagues.Get();
  // Row numbers are league indexes. Row 3 is in view without scrolling by the test because the
  // list has moved to the player's league.
  CellViewLeagues& own = Row<CellViewLeagues>(leagues, 3);
  const BaseRaidReward& bonus = db().listRaidRewardRanks.at(3);
  EXPECT_EQ(own.imgBackground.Get()->sprite, "1");
  EXPECT_TRUE(own.objBonus.Get()->activeSelf());
  EXPECT_EQ(Shown(own.txtBonus), "<sprite=0>" + std::to_string(bonus.gems) + "\n<sprite=1>" +
                                     std::to_string(bonus.golds) + "\n<sprite=2>" + std::to_string(bonus.nanoChips));
  EXPECT_EQ(Shown(own.txtName), third.rankType);
  EXPECT_EQ(Shown(own.txtBounds), std::to_string(third.rankMin) + "-" + std::to_string(third.rankMax));
  // The neighbouring row is the contrast: it has the plain background "0" and its bonus object is
  // switched off.
  CellViewLeagues& next = Row<CellViewLeagues>(leagues, 4);
  EXPECT_EQ(next.imgBackground.Get()->sprite, "0");
  EXPECT_FALSE(next.objBonus.Get()->activeSelf());
}

TEST_F(Profile, TheLeaderboardListsTheSubmittedEntriesAndTheOwnPlace) {
  // A tiny picture is enough: the score is posted with an avatar as Base64 text of a PNG.
  Texture2D face(2, 2);
  // A rename reaches the board through the account's display name, as the profile renames.
  me().userName = "<size=200>Ace";
  db().SaveDataUser(true);
  db().ChangeDisplayName(me().userName);
  db().PostScoreBttn(me().userPoint, Base64::Encode(PngCodec::Encode(face)));
  // The saves, the rename and the score travel asynchronously, and the board must not be asked
  // before they have arrived.
  world.StepSeconds(2);
  // Preferences can hold the mark of an earlier visit, and with it this visit would not count as
  // the first.
  Prefs::DeleteKey(PlayerInforController::kClickLeaderBoard);
  MainMenuCanvas& hub = *MainMenuCanvas::THIS.Get();
  // The dots are lit by hand so that their going out can be seen; a dot that was dark from the
  // start would prove nothing.
  hub.objDotLedearboard.Get()->SetActive(true);
  hub.objdotRank.Get()->SetActive(true);
  hub.objDotPlayerInfor.Get()->SetActive(true);
  // One waiting raid is the reason for the profile's dot to stay on.
  db().managerRevenger.listAttackPlayer = {AttackPlayerInfor("x", "Raider", 1, 2, 3, 4, 5)};

  page().TogglePlayerInfor(1);
  page().ToggleRankChildChange(1);
  ControllerRankScroll& board = *page().controllerRank.Get();
  // Checked before a frame has passed: the circle appears with the request itself and goes out
  // when the answer is in.
  EXPECT_TRUE(board.objLoadingCircle.Get()->activeSelf());
  ASSERT_TRUE(world.StepUntil([&] { return !board.objLoadingCircle.Get()->activeSelf(); }, 10));
  // The database is new and holds a single account, so row 0 must be the player's. The ASSERT
  // stops the test before it reads a row that does not exist.
  ASSERT_EQ(board.listDataRank.size(), 1u);
  CellViewRank& first = Row<CellViewRank>(board, 0);
  EXPECT_EQ(Shown(first.txtIdx), "St:1");
  EXPECT_EQ(RichText::Plain(Shown(first.txtName)), me().userName);
  EXPECT_EQ(Shown(first.txtPoint), "Vp:" + std::to_string(me().userPoint));
  EXPECT_EQ(first.imgBackground.Get()->sprite, "0");
  EXPECT_EQ(first.imgAvatar.Get()->sprite, CellViewRank::kAvatarSprite);
  // The player's own place is waited for separately, since it need not arrive together with the
  // rows.
  ASSERT_TRUE(world.StepUntil([&] { return !Shown(board.txtInfor).empty(); }, 10));
  const int league = db().GetRankPlayer(me().userPoint);
  EXPECT_EQ(Shown(board.txtInfor), db().rankOfGame.at(league).rankType + "\nSt: 1");
  EXPECT_TRUE(board.txtInfor.Get()->gameObject().activeSelf());

  // The first visit clears the leaderboard's dots; raids still waiting keep the profile's.
  EXPECT_TRUE(Prefs::GetBool(PlayerInforController::kClickLeaderBoard));
  EXPECT_FALSE(hub.objDotLedearboard.Get()->activeSelf());
  EXPECT_FALSE(hub.objdotRank.Get()->activeSelf());
  EXPECT_TRUE(hub.objDotPlayerInfor.Get()->activeSelf());
}

// Builds a bare cell without the page. Apart from the background image its handles stay unset, so
// SetData has to cope with a cell that is only partly wired.
TEST_F(Profile, LeaderboardRowsTakeTheirBackgroundByPlace) {
  GameObject& row = world.engine().CreateGameObject("Cell 0");
  CellViewRank& view = row.AddComponent<CellViewRank>();
  view.imgBackground = &row.AddComponent<Image>();
  // Places 1 to 3 have a background each and the rest share the fourth: 1 gives "0", 3 gives "2",
  // 4 and 100 both give "3". The first pair is spelled out so that the list's element type can be
  // deduced.
  for (auto [place, background] : {std::pair{1, "0"}, {2, "1"}, {3, "2"}, {4, "3"}, {100, "3"}}) {
    view.SetData(DataRank(std::to_string(place), "n", "10", nullptr));
    EXPECT_EQ(view.imgBackground.Get()->sprite, background) << "place " << place;
  }
}

TEST_F(Profile, TheReputationListStandsAtTheOwnLevel) {
  me().LevelPlayer = 5;
  page().TogglePlayerInfor(2);
  ControllerReputationScroll& list = *page().controllerReputation.Get();
  // The player at level 5 stands at index 4, and that row's label names the next level, 6.
  const ReputationLevel& reward = db().listReputation.at(4);
  CellViewReputation& own = Row<CellViewReputation>(list, 4);
  // The capsule and capacity parts are added only when the table entry has them, so the expected
  // label is built the same way.
  std::string label = "Level 6 : <sprite=1>" + std::to_string(reward.gold) + "  <sprite=0>" + std::to_string(reward.gems);
  if (reward.numberGacha != 0) label += "  <sprite=3>x" + std::to_string(reward.numberGacha);
  if (reward.isOpenMoreSton) label += " Increase capacity:25";
  EXPECT_EQ(Shown(own.txtInfor), label);
  // The colour tells progress: the player's own row is green, the row after it is half transparent
  // and the row before it is plain white.
  EXPECT_EQ(own.txtInfor.Get()->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(Row<CellViewReputation>(list, 5).txtInfor.Get()->color.a, 0.5f);
  EXPECT_EQ(Row<CellViewReputation>(list, 3).txtInfor.Get()->color, Color::White());
}

TEST_F(Profile, ALevelRewardIsPaidOnceHoweverOftenItIsCollected) {
  TopPanelController& bar = *Master::m_TopPanelController.Get();
  me().LevelPlayer = 1;
  me().CurrentExpPlayer = 60;  // level 1 needs 51
  // The reward belongs to the level reached, so going from 1 to 2 pays entry 2.
  const ReputationLevel& reward = db().listReputation.at(2);
  // With a reward of 0 the final comparison would hold however often it was paid.
  ASSERT_GT(reward.gold, 0);
  const int coins = me().Coins;
  bar.CheckLevelUp();
  bar.ConfirmReputationReward();
  bar.ConfirmReputationReward();
  // Leaves time for a second, delayed payment to show up before the coins are read.
  world.StepSeconds(2);
  EXPECT_EQ(me().Coins, coins + reward.gold);
}

TEST_F(Profile, ALevelRewardWithACapsuleOpensItsThreeDrawsInTheCapsulePopup) {
  TopPanelController& bar = *Master::m_TopPanelController.Get();
  me().LevelPlayer = 4;
  // This makes 67, one more than the 66 needed: enough for level 5 and no further, as the check
  // after CheckLevelUp confirms.
  me().CurrentExpPlayer = 4 * 4 + 51;  // level 4 needs 66
  const ReputationLevel& reward = db().listReputation.at(5);
  ASSERT_EQ(reward.numberGacha, 1) << "the shipped table's level 5 brings a capsule";
  bar.CheckLevelUp();
  ASSERT_EQ(me().LevelPlayer, 5);
  bar.ConfirmReputationReward();
  // The capsule is counted in numberPack and used up by the confirmation itself, before a frame
  // passes.
  EXPECT_EQ(bar.numberPack, 0);
  EXPECT_EQ(Master::stackCanvasGroup.back().Name(), "PopupGachaOpen") << "the capsule opens at once";
  // The popup is already on the stack; its slots are read only after its opening has had time to
  // run.
  world.StepSeconds(1.5f);
  PopupGachaOpen* popup = PopupGachaOpen::THIS.Get();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->objSlot3.Get()->activeSelf()) << "three draws";
}

TEST_F(Profile, TheRevengeListShowsTheRaidsOnThePlayer) {
  ControllerListPlayerAttack& revenge = *page().controllerListPlayerAttack.Get();
  page().TogglePlayerInfor(3);
  // The first visit proves the empty state, and that the notice seen going away later was really
  // there.
  ASSERT_TRUE(world.StepUntil([&] { return revenge.objNoHistory.Get()->activeSelf(); }, 10))
      << "nobody has raided a new player";

  // Raids are recorded by the raiders' sessions; here they go straight into the backend's store.
  {
    // A second connection to the file the embedded backend uses. The braces close it before the
    // page asks for the raids again.
    backend::SqliteStore sqlite((world.dataDir() / "backend.db").string());
    sqlite.Transact([&](backend::StoreTransaction& store) {
      // The numbers are the three amounts lost, the raider's change in points and the raider's
      // rank points. One raid has a positive change, one a negative and one zero, so each sign is
      // covered.
      for (const AttackPlayerInfor& raid : {AttackPlayerInfor("r1", "Won", 10, 2, 3, 17, 400),
                                            AttackPlayerInfor("r2", "Lost", 0, 0, 0, -14, 400),
                                            AttackPlayerInfor("r3", "<color=red>Even</color>", 0, 0, 0, 0, 400)})
        store.AddAttackRecord(me().userId, ToJson(raid), 20);
    });
  }
  // Leaving the tab and returning makes the page request the list anew.
  page().TogglePlayerInfor(0);
  page().TogglePlayerInfor(3);
  ASSERT_TRUE(world.StepUntil([&] { return db().managerRevenger.listAttackPlayer.size() == 3; }, 10));
  EXPECT_FALSE(revenge.objNoHistory.Get()->activeSelf());
  // The texts a raid's row should show; result is the index into sprWinLose.
  struct Case {
    std::string name, lost, point;
    int result;
  };
  // The points are the raider's with the sign turned: 17 shows as -17 and -14 as +14. Zero counts
  // with the losses, showing +0 and picture 0; only a gain for the raider gives picture 1.
  for (const Case& c : {Case{"Won", "10<sprite=1> 2<sprite=0> 3<sprite=2>", "Point:<color=red>-17", 1},
                        Case{"Lost", "0<sprite=1> 0<sprite=0> 0<sprite=2>", "Point:<color=red>+14", 0},
                        Case{"<color=red>Even</color>", "0<sprite=1> 0<sprite=0> 0<sprite=2>", "Point:<color=red>+0", 0}}) {
    const auto& raids = db().managerRevenger.listAttackPlayer;
    // The row is looked up by name, so the test does not depend on the order in which the backend
    // returns the raids.
    const int row = static_cast<int>(std::find_if(raids.begin(), raids.end(),
                                                  [&](const AttackPlayerInfor& a) { return a.name == c.name; }) -
                                     raids.begin());
    CellViewRevenge& view = Row<CellViewRevenge>(revenge, row);
    EXPECT_EQ(RichText::Plain(Shown(view.txtName)), c.name) << "a name shows as the raider typed it";
    EXPECT_EQ(Shown(view.txtLost), c.lost);
    EXPECT_EQ(Shown(view.txtPointLost), c.point);
    EXPECT_EQ(Shown(view.txtRankPoint), "400");
    EXPECT_EQ(view.imgResult.Get()->sprite, Sprite(Master::instance->sprWinLose, c.result));
    EXPECT_EQ(view.infor.name, c.name) << "kept for the attack button";
  }
}

}  // namespace
