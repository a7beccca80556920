// The campaign screen: worlds and levels as the progress opens them, the star bags, the level
// detail, and the level chosen there being the one the battle builds and pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "app/wiring/GameApp.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/LevelTemplates.hpp"
#include "game/battle/PopupGameOver.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/data/TypeTile.hpp"
#include "game/economy/GachaController.hpp"
#include "game/frame/CampaignLevel.hpp"
#include "game/menu/ClickCampaignSetting.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "tests/game/data/RecordFixtures.hpp"
#include "tests/game/menu/MenuWorld.hpp"

using namespace game;

namespace {

constexpr const char* kScreen = "Canvas/Campaign";
constexpr const char* kDetail = "Canvas/Campaign Detail";

// Starts each test with one mecha in the team, a mission for every level, no stars and no bag
// taken. Progress and stars have to be in the data before Open, which enters the main screen and
// presses the campaign button. A test may call Open again for its next case after closing the
// screen with BackClick.
class CampaignScreen : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    db().characterManager.listCharacterTeam = {fixtures::FreshMecha(100, "1", 0, 50)};
    db().userData.IndexSelectedTeamManager = 0;
    ProgressCampaign& progress = db().progressCampaign;
    progress.listMissionCampaigns.clear();
    // Each level gets its own time limit, and even and odd levels differ in the health share, so a
    // detail text tells which mission it was drawn from: level 2 has 122 seconds and 0.75, level 1
    // has 121 and 0.5.
    for (int level = 0; level < CampaignLevel::kLevelCount; ++level)
      progress.listMissionCampaigns.push_back({false, false, false, 120 + level, level % 2 ? 0.5f : 0.75f});
    progress.starCollectedCampaigns.assign(4, 0);
    progress.isCollectRewardCampaign.assign(4, CollectedRewardCampaign{{0, 0, 0}});
  }

  // The main screen at a stage with that much progress, and its campaign button pressed.
  void Open(int unlocked, int stage = 9) {
    db().userData.numberCampaignUnlocked = unlocked;
    Master::typeMap = 0;  // not back from a campaign battle, which would open the screen by itself
    Prefs::SetInt(MainMenuCanvas::kMechaPackKey, 1);  // and the every-fifth-raid pack offer stays away
    EnterMainScreen(stage);
    // Drops the hooks fired while the main screen started, so that the list holds just what the
    // campaign button sets off.
    hooks.clear();
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/MainMenu/ButtonCampaign"));
  }

  ClickCampaignSetting& screen() { return *ClickCampaignSetting::THIS.Get(); }
  std::string Path(const char* page, const std::string& rest) { return std::string(page) + "/" + rest; }
  // Rows are counted within a world, 0 to 8, while level numbers run on across the worlds: level
  // 13 is row 4 of world 1.
  std::string Row(int row) { return Path(kScreen, "recScrollCampaign/Viewport/Content/Level" + std::to_string(row)); }
  std::string RowSprite(int row) { return world.Find(Row(row))->GetComponent<Image>()->sprite; }
  bool RowLocked(int row) { return Active((Row(row) + "/objLock").c_str()); }
  bool BagShown(int bag) { return Active(Path(kScreen, "objBagReward" + std::to_string(bag)).c_str()); }
  float Scroll() { return screen().recScrollCampaign.Get()->scrollOffset().y; }
  bool Pending(const std::string& shortCode) {
    for (const PendingSave& save : db().PendingSaves())
      if (save.shortCode == shortCode) return true;
    return false;
  }
  std::string Detail(const char* text) { return TextAt(Path(kDetail, text).c_str()); }
};

// The number unlocked is also the index of the newest open level: divided by 9 it gives the world,
// and the remainder is the current row, so 13 is world 1, row 4. A story hook fires for 9 and 27,
// each the first level of a new world, but not for 0 or for a level further in.
TEST_F(CampaignScreen, TheNewestLevelsWorldOpensWithItsRowsAndTheStoryOfANewWorld) {
  struct Case {
    int unlocked;
    int world;
    int current;     // the row drawn as current
    float scroll;    // where the list stands
    const char* hook;  // the story hook at stage 9, "" none
  };
  const Case cases[] = {{0, 0, 0, 0, ""},
                        {9, 1, 0, 0, "FirtCampaign2"},
                        {13, 1, 4, 220, ""},
                        {27, 3, 0, 0, "FirstCampaign4"},
                        {35, 3, 8, 550, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE("numberCampaignUnlocked " + std::to_string(c.unlocked));
    Open(c.unlocked);
    EXPECT_EQ(Top(), "Campaign");
    EXPECT_EQ(Master::typeMap, 2);
    EXPECT_EQ(screen().numberCampaignWorldClicked, c.world);
    EXPECT_EQ(hooks, *c.hook ? std::vector<std::string>{c.hook} : std::vector<std::string>{});
    EXPECT_EQ(Scroll(), c.scroll);
    for (int row = 0; row < 9; ++row) {
      EXPECT_EQ(RowLocked(row), row > c.current) << "row " << row;
      if (row <= c.current) {
        EXPECT_EQ(RowSprite(row), row == c.current ? "sprCurrent" : "sprDone") << "row " << row;
      }
    }
    EXPECT_EQ(TextAt(Row(c.current).append("/txtNumberMap").c_str()),
              std::to_string(c.world + 1) + "-" + std::to_string(c.current + 1));
    // Inside this loop world is the index and hides the fixture's member of that name. It starts
    // at 1, so world 0 is not asked about a lock.
    for (int world = 1; world < 4; ++world)
      EXPECT_EQ(Active(Path(kScreen, "ButtonWorld" + std::to_string(world) + "/objLock").c_str()), world > c.world);
    Master::BackClick(false);
  }

  // An earlier world shows every row done and open, from the top.
  Open(9);
  ASSERT_TRUE(UiDriver::Click(world, Path(kScreen, "ButtonWorld0")));
  EXPECT_EQ(screen().numberCampaignWorldClicked, 0);
  EXPECT_EQ(Scroll(), 0);
  for (int row = 0; row < 9; ++row) {
    EXPECT_FALSE(RowLocked(row));
    EXPECT_EQ(RowSprite(row), "sprDone");
  }
}

// Each limit is tried from both sides: 4 and 5, 15 and 16, 23 and 24. The bar fills by stars over
// 24, so 15 stars give 0.625, and 27, three stars on each of nine levels, is held at 1.
TEST_F(CampaignScreen, BagsOpenAtFiveSixteenAndTwentyFourStarsAndATakenBagStaysHidden) {
  struct Case {
    int stars;
    int reached;
    float bar;
  };
  const Case cases[] = {{0, 0, 0},           {4, 0, 4 / 24.0f},   {5, 1, 5 / 24.0f}, {15, 1, 15 / 24.0f},
                        {16, 2, 16 / 24.0f}, {23, 2, 23 / 24.0f}, {24, 3, 1},        {27, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars");
    EXPECT_EQ(ClickCampaignSetting::MilestonesReached(c.stars), c.reached);
    db().progressCampaign.starCollectedCampaigns[0] = c.stars;
    // Bag 1 is marked as taken in every case, even below 16 stars. Its progress mark still lights
    // at 16, but the bag itself stays hidden.
    db().progressCampaign.isCollectRewardCampaign[0].indexCollected = {0, 1, 0};
    Open(0);
    EXPECT_FLOAT_EQ(screen().imgSliderProgress.Get()->fillAmount, c.bar);
    for (int bag = 0; bag < 3; ++bag) {
      EXPECT_EQ(Active(Path(kScreen, "objStarProgressActive" + std::to_string(bag)).c_str()), bag < c.reached);
      EXPECT_EQ(BagShown(bag), bag < c.reached && bag != 1) << "bag " << bag << " (bag 1 was taken)";
    }
    Master::BackClick(false);
  }
}

TEST_F(CampaignScreen, ABagIsGrantedWholeWhenTakenAndOnlyOnce) {
  // 16 stars reach bags 0 and 1 but not bag 2, which needs 24.
  db().progressCampaign.starCollectedCampaigns[0] = 16;
  db().userData.ObjLevelUpHave = {0, 0, 0};
  Open(0);
  const int gems = db().userData.Gems;
  // Entry 1 is the middle bag, which holds gems and then an item. The assertion checks the gems
  // come first, since the texts and sums below rely on that order.
  const RewardStar gemReward = db().dataCollectStarCampaigns[0].listRewardStar[1].rewardStars[0];
  const RewardStar item = db().dataCollectStarCampaigns[0].listRewardStar[1].rewardStars[1];
  ASSERT_EQ(gemReward.typeReward, static_cast<int>(TypeRewardCampaign::Gems));

  // A bag not reached yet does nothing.
  screen().GetStar(2);
  EXPECT_EQ(Top(), "Campaign");

  ASSERT_TRUE(UiDriver::Click(world, Path(kScreen, "objBagReward1")));
  EXPECT_EQ(Top(), "Star Reward");
  EXPECT_EQ(TextAt("Canvas/Star Reward/txtRewardResource"), "<sprite=0>" + std::to_string(gemReward.numberReward));
  EXPECT_EQ(TextAt("Canvas/Star Reward/txtNumberRewardRight"), "x" + std::to_string(item.numberReward));
  EXPECT_EQ(db().userData.Gems, gems + gemReward.numberReward) << "granted at the tap, before the confirmation";
  // Item types start at 2 and the item counts at index 0, so type 3 would be counted in entry 1.
  EXPECT_EQ(db().userData.ObjLevelUpHave[static_cast<std::size_t>(item.typeReward - 2)], item.numberReward);
  EXPECT_EQ(db().progressCampaign.isCollectRewardCampaign[0].indexCollected, (std::vector<int>{0, 1, 0}));
  EXPECT_TRUE(Pending("SAVE_DATA_PUBLIC_CAMEPANGEA"));
  EXPECT_TRUE(Pending("SAVE_DATA_PUBLIC_USER"));
  EXPECT_FALSE(BagShown(1));

  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Star Reward/ButtonOk"));
  EXPECT_EQ(Top(), "Campaign");
  // Gives a late payment time to land, so that the sums below would show it.
  world.StepSeconds(3);
  screen().GetStar(1);
  screen().ClickOkGetStarReward();
  EXPECT_EQ(db().userData.Gems, gems + gemReward.numberReward) << "neither the second tap nor the confirmation pays";
  EXPECT_EQ(db().userData.ObjLevelUpHave[static_cast<std::size_t>(item.typeReward - 2)], item.numberReward);
  EXPECT_EQ(Top(), "Campaign");
}

TEST_F(CampaignScreen, ACapsuleBagDrawsItsThreeItemsAtTheTapAndRevealsThemAtTheConfirmation) {
  // The third bag of each world holds a capsule pack: pack t opens capsule type t - 5.
  for (int w = 0; w < 4; ++w) {
    SCOPED_TRACE("world " + std::to_string(w));
    const RewardStar pack = db().dataCollectStarCampaigns[static_cast<std::size_t>(w)].listRewardStar[2].rewardStars[0];
    ASSERT_GE(pack.typeReward, static_cast<int>(TypeRewardCampaign::GachaPack1));
    db().progressCampaign.starCollectedCampaigns[static_cast<std::size_t>(w)] = 24;
    // w * 9 is the first level of world w, so the screen opens on the world whose stars were just
    // set: 2 * 9 = 18 gives world 2.
    Open(w * 9);
    std::vector<int> drawn;
    // The hook is wrapped, not replaced: each draw is noted and then passed on to the handler that
    // was there.
    auto show = GachaController::showSlot;
    GachaController::showSlot = [&](int slot, const ListCapsult& capsule, int level) {
      drawn.push_back(slot);
      show(slot, capsule, level);
    };
    screen().GetStar(2);
    // Put back before drawn and show go out of scope, because the static hook holds references to
    // both. It also ends the count before the confirmation, so the three draws noted belong to the
    // tap.
    GachaController::showSlot = show;
    EXPECT_EQ(screen().typeGacha, pack.typeReward - 5);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2})) << "the capsule's draws are granted with the bag";
    EXPECT_TRUE(Active("Canvas/Star Reward/imgRewardLeft"));
    EXPECT_FALSE(Active("Canvas/Star Reward/txtRewardResource"));
    EXPECT_EQ(TextAt("Canvas/Star Reward/txtNumberRewardLeft"), "x1");
    screen().ClickOkGetStarReward();
    EXPECT_EQ(Top(), "PopupGachaOpen") << "the capsule popup takes the bag popup's place";
    world.StepSeconds(2);
    // The first back closes the capsule popup and the second the campaign screen, ready for the
    // next world.
    Master::BackClick(false);
    Master::BackClick(false);
  }
}

// With 3 unlocked, rows 0 to 3 of world 0 are open. Row 5 and world 2 are locked, while 9 and -1
// lie outside the rows altogether. The final click on row 3 shows that the same list does react to
// an open level.
TEST_F(CampaignScreen, LockedWorldsAndLevelsNeverOpen) {
  Open(3);
  const int chosen = Master::intLevelEditCampaign;
  screen().ClickBtnMapInScroll(5);
  EXPECT_EQ(Top(), "Campaign") << "a locked level opens no detail";
  EXPECT_EQ(Master::intLevelEditCampaign, chosen);
  ASSERT_TRUE(UiDriver::Click(world, Path(kScreen, "ButtonWorld2")));
  EXPECT_EQ(screen().numberCampaignWorldClicked, 0) << "a locked world stays closed";
  screen().ClickBtnMapInScroll(9);
  screen().ClickBtnMapInScroll(-1);
  EXPECT_EQ(Top(), "Campaign");

  ASSERT_TRUE(UiDriver::Click(world, Row(3)));
  EXPECT_EQ(Top(), "Campaign Detail") << "the newest level opens";
  EXPECT_EQ(Master::intLevelEditCampaign, 3);
}

TEST_F(CampaignScreen, TheDetailShowsTheLevelsMissionsAndWhatItStillPays) {
  struct Case {
    int level;
    bool cleared;
    const char* number;
    const char* time;
    const char* health;
  };
  const Case cases[] = {
      {2, false, "1-3", "Clear level under 2 minute 2 seconds", "Clear level with more than 75% mecha's HP"},
      {1, true, "1-2", "Clear level under 2 minute 1 seconds", "Clear level with more than 50% mecha's HP"},
      {10, false, "2-2", "Clear level under 2 minute 10 seconds", "Clear level with more than 75% mecha's HP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    MisionCampaign& mission = db().progressCampaign.listMissionCampaigns[static_cast<std::size_t>(c.level)];
    // These two flags light Star0 and Star2; no case sets a third, so Star1 stays off throughout.
    mission.isClearCampaign = c.cleared;
    mission.isPassDame = c.cleared;
    // 12 opens world 1 up to row 3, which covers the three levels tried here.
    Open(12);
    // Level 10 gives world 1 and row 1, shown counting from one as 2-2.
    ASSERT_TRUE(UiDriver::Click(world, Path(kScreen, "ButtonWorld" + std::to_string(c.level / 9))));
    ASSERT_TRUE(UiDriver::Click(world, Row(c.level % 9)));
    EXPECT_EQ(Top(), "Campaign Detail");
    EXPECT_EQ(Detail("txtnumberMap"), std::string("Camp : <color=yellow>") + c.number);
    EXPECT_EQ(Detail("txtChapter1"), db().CampaignNames[static_cast<std::size_t>(c.level / 9)]);
    EXPECT_EQ(Detail("txtTimeMission"), c.time);
    EXPECT_EQ(Detail("txtTakeDameMisson"), c.health);
    const RewardCampaignWin& reward = db().rewardCampaignWins[static_cast<std::size_t>(c.level)];
    std::string pays = "<sprite=1>" + std::to_string(reward.golds) + "  <sprite=2>" + std::to_string(reward.nanoChips);
    // Gems belong to the first clear: a cleared level still lists coins and chips but no gems.
    if (!c.cleared) pays += "  <sprite=0>" + std::to_string(reward.gems);
    EXPECT_EQ(Detail("txtRewardCampaign"), pays);
    EXPECT_EQ(Active(Path(kDetail, "objStarComplete/Star0").c_str()), c.cleared);
    EXPECT_FALSE(Active(Path(kDetail, "objStarComplete/Star1").c_str()));
    EXPECT_EQ(Active(Path(kDetail, "objStarComplete/Star2").c_str()), c.cleared);
    EXPECT_EQ(Detail("objSlotCharacter0/txtLevelCharacter"), "Lv.1");
    EXPECT_TRUE(Active(Path(kDetail, "objSlotCharacter0/objHightLight").c_str()));
    EXPECT_FALSE(Active(Path(kDetail, "objSlotCharacter1").c_str()));
    mission = {};
  }
}

// Slot 1 has 0.5 health, below the limit of 1, so the lead stays at 0; slot 2 is healthy and takes
// it.
TEST_F(CampaignScreen, TheLeadChangesOnlyToALivingMemberAndIsSentAsItsField) {
  db().characterManager.listCharacterTeam = {fixtures::FreshMecha(100, "1", 0, 50), fixtures::FreshMecha(101, "3", 1, 30),
                                             fixtures::FreshMecha(102, "2", 2, 40)};
  Open(0);
  // Worn down after the main screen's start, whose repair would take him out of the team.
  db().GetCharacterWithObjectID(101)->CurrentHealth = 0.5f;
  ASSERT_TRUE(UiDriver::Click(world, Row(0)));
  ASSERT_TRUE(UiDriver::Click(world, Path(kDetail, "objSlotCharacter1/ButtonLead")));
  EXPECT_EQ(db().userData.IndexSelectedTeamManager, 0) << "below 1 health a member cannot lead";
  ASSERT_TRUE(UiDriver::Click(world, Path(kDetail, "objSlotCharacter2/ButtonLead")));
  EXPECT_EQ(db().userData.IndexSelectedTeamManager, 2);
  EXPECT_TRUE(Active(Path(kDetail, "objSlotCharacter2/objHightLight").c_str()));
  EXPECT_FALSE(Active(Path(kDetail, "objSlotCharacter0/objHightLight").c_str()));
  // The lead goes out as a single-field update, so it is looked up by its path. The value is sent
  // as text, hence the quotes around 2 below.
  const auto sent = std::find_if(db().PendingSaves().begin(), db().PendingSaves().end(), [](const PendingSave& save) {
    return save.shortCode == "UPDATE_DATA_USER" && save.attributes.find("\"user.IndexSelectedTeamManager\"") != std::string::npos;
  });
  ASSERT_NE(sent, db().PendingSaves().end());
  EXPECT_NE(sent->attributes.find("\"VAL\":\"2\""), std::string::npos) << sent->attributes;
}

// Follows level 10 from the click to the payout. The battle is tied to the level by the position
// of its exit, which is compared with the level data loaded separately, and the payout by the
// coins in the level's reward row.
TEST_F(CampaignScreen, TheLevelChosenIsTheLevelBuiltAndTheRowItPays) {
  constexpr int kLevel = 10;
  db().characterManager.listCharacterTeam[0].CurrentHealth = 1e6f;
  InstallSystems(world.engine());  // the battle's physics
  Open(kLevel);
  ASSERT_TRUE(UiDriver::Click(world, Row(kLevel % 9)));
  EXPECT_EQ(Master::typeMap, 2);
  EXPECT_EQ(Master::IndexCampaignWorld, 1);
  EXPECT_EQ(Master::intLevelEditCampaign, kLevel);
  EXPECT_EQ(Master::indexCampaign, kLevel);
  const int coins = db().userData.Coins;
  ASSERT_TRUE(UiDriver::Click(world, Path(kDetail, "ButtonFight")));
  // GameManagers::THIS can be null until the battle has started, so it is tested before its player
  // is read.
  ASSERT_TRUE(world.StepUntil([&] { return GameManagers::THIS && GameManagers::THIS->player.Get(); }, 10));

  std::optional<CampaignMapInformation> level = db().LoadDataFromResources("Data/Campaigns/" + std::to_string(kLevel));
  ASSERT_TRUE(level);
  const Tile* end = nullptr;
  // With several end tiles the last one would count. The pointer reaches into level, which has to
  // stay alive as long as end is used.
  for (const Tile& tile : level->ListTiles)
    if (tile.typeTile == static_cast<int>(TypeTile::PointEnd)) end = &tile;
  ASSERT_TRUE(end);
  GameObject* exit = world.engine().FindWithTag(LevelTemplates::kEndTag);
  ASSERT_TRUE(exit);
  EXPECT_NEAR(exit->transform().position().x, end->cPX, 1) << "the battle built the chosen level";
  EXPECT_NEAR(exit->transform().position().y, end->cPY, 1);

  PlayerController* mecha = GameManagers::THIS->player.Get();
  // The mecha is set down on the exit instead of being played there, which is enough to win.
  mecha->transform().SetPosition(exit->transform().position());
  ASSERT_TRUE(world.StepUntil([&] { return GameManagers::THIS->isWin; }, 5));
  PopupGameOver* results = GameManagers::THIS->scriptGameOver.Get();
  // The win comes before the payout, so the coins are compared only once the results report the
  // reward as paid.
  ASSERT_TRUE(world.StepUntil([&] { return results->isRewardPaid(); }, 10));
  EXPECT_EQ(db().userData.Coins, coins + db().rewardCampaignWins[kLevel].golds) << "the chosen level's row paid";
  for (int n = 0; n < CampaignLevel::kLevelCount; ++n)
    EXPECT_EQ(db().progressCampaign.listMissionCampaigns[static_cast<std::size_t>(n)].isClearCampaign, n == kLevel);
  // Clearing the newest level opens the next one: 10 becomes 11.
  EXPECT_EQ(db().userData.numberCampaignUnlocked, kLevel + 1);
}

}  // namespace

namespace {

// Saves a changed progress, empties the live one and loads it again. The edits differ between
// neighbouring entries, such as 17 and 2 stars, so values that came back in the wrong place would
// show.
TEST(CampaignDocument, TheProgressComesBackFromTheBackendAsItWasSaved) {
  TestWorld world;
  ASSERT_TRUE(SignInNewPlayer(world));
  world.StepSeconds(2);
  DatabaseManager& db = *Master::DataBase.Get();
  db.userData.IndexProgressTutorial = 9;

  ProgressCampaign& progress = db.progressCampaign;
  ASSERT_EQ(progress.listMissionCampaigns.size(), 36u);
  progress.listMissionCampaigns[4] = {true, false, true, 95, 0.5f};
  progress.starCollectedCampaigns = {17, 2, 0, 0};
  progress.isCollectRewardCampaign[0].indexCollected = {1, 1, 0};
  // A copy, since progress refers to the live data that is emptied and loaded again below.
  const ProgressCampaign saved = progress;
  db.GSSaveCampaign("camepangea", "");
  // The save has to leave the queue first; otherwise the load could ask the backend for a record
  // it has not received.
  ASSERT_TRUE(world.StepUntil([&] { return db.PendingSaves().empty(); }, 10));

  // Emptied, so the equality at the end has to come from the loaded record. The mission list
  // turning non-empty is the sign that it has arrived.
  progress = ProgressCampaign();
  db.GSLoadCampaign("", "camepangea", -1);
  ASSERT_TRUE(world.StepUntil([&] { return !progress.listMissionCampaigns.empty(); }, 10));
  EXPECT_EQ(progress, saved);
}

}  // namespace
