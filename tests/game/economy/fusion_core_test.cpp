/*
 * Plays the Fusion Core page, its capsule popup and the reward reveal on a simulated main screen,
 * and checks what the player sees, owns and has waiting to be saved. The fixture freezes the
 * server clock and resets balances and holdings; a test then writes capsule records and balance
 * data, and Enter builds the screen from them. After that the test drags, clicks or calls the page
 * directly, and steps the world so that countdowns and effects run. Clock, singletons and services
 * are shared by the whole process, so records go in before Enter and the clock is put back in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <deque>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/LocalNotifications.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/RecordingTransport.hpp"
#include "engine/ui/Image.hpp"
#include "game/economy/GachaController.hpp"
#include "game/economy/GachaManagerUI.hpp"
#include "game/economy/ManagerUIOpen.hpp"
#include "game/economy/PopupGachaOpen.hpp"
#include "game/frame/PauseTimers.hpp"
#include "tests/game/menu/MenuWorld.hpp"

using namespace game;

namespace {

// Noon, so that a stored finish time is easy to work out by hand: half an hour later reads
// "3/1/2027 12:30:00 PM". FromParts gives an optional, which is dereferenced because these parts
// form a real date.
const DateTime kNow = *DateTime::FromParts(2027, 3, 1, 12, 0, 0);
constexpr const char* kPage = "Canvas/Fusion Core";

// Builds a stored capsule that finishes secondsLeft after kNow; a negative value makes one that
// has already finished. The notice id is 1000 plus the slot, which is how a test finds the notice
// of slot 0 under 1000.
SlotGacha Running(int slot, int type, double secondsLeft, bool lost = false) {
  SlotGacha record;
  record.TransmissionType = type;
  record.TimeComplete = kNow.AddSeconds(secondsLeft).ToString();
  record.IsRunning = true;
  record.IsLost = lost;
  record.NumberSlot = slot;
  record.IdFirebaseMessages = 1000 + slot;
  return record;
}

// A capsule that always gives a creep: kind 22 at rank 1 whatever the rolls.
CapsuleInfor CreepCapsule() {
  // The creep class holds a share of 100, so the roll of 50 that Enter falls back on picks it, and
  // the single entry and single rank leave nothing else to draw.
  CapsuleInfor c;
  c.enemies = {{{22, 100, {{1, 100}}, 1, 1}}, 100};
  return c;
}

// The main screen on a fixed server time with the Fusion Core at a chosen level.
struct FusionCore : MenuWorld {
  std::deque<float> rolls;

  // The base set-up must come first, because user() and db() reach into the world it creates. The
  // balances are the starting point for the sums in the tests: 200 chips less a pack at 150 leaves
  // 50, and 10 gems less a speed-up at 4 leaves 6.
  void SetUp() override {
    MenuWorld::SetUp();
    Master::dateTimeNow = kNow;
    user().NanoChips = 200;
    user().Gems = 10;
    user().LevelTeleport = 0;
    user().NumberGachaSpeedupFree = 0;
    db().gachaManager = GachaManager{};
    db().characterManager = CharacterManager{};
    db().mapInformation = MapInformation{};
  }
  // The clock is a static, so it goes back to its empty value before the world is taken down;
  // otherwise the next test in the process would start at kNow.
  void TearDown() override {
    Master::dateTimeNow = DateTime::MinValue();
    MenuWorld::TearDown();
  }
  // Enters the main screen at stage, with the draw engine rolling from `rolls`.
  void Enter(int stage) {
    // The page reads the stored capsules while it is being built, so records and balance rows have
    // to be in the database before this call. The controller is looked up only afterwards, and its
    // capsules and roll source are replaced then. Entering a second time builds the page anew from
    // whatever is stored.
    EnterMainScreen(stage);
    GachaController& gacha = *GachaController::THIS.Get();
    // One capsule for each transmission type from 0 to 3, so that a record of type 3 also finds
    // its entry.
    gacha.listCapsulesGacha = {CreepCapsule(), CreepCapsule(), CreepCapsule(), CreepCapsule()};
    gacha.random = [this] {
      if (rolls.empty()) return 50.0f;
      float r = rolls.front();
      rolls.pop_front();
      return r;
    };
  }
  UserData& user() { return db().userData; }
  GachaManagerUI& ui() { return *GachaManagerUI::THIS.Get(); }
  PopupGachaOpen& popup() { return *PopupGachaOpen::THIS.Get(); }
  std::string Text(const Handle<::Text>& text) { return text.Get() ? text.Get()->text : "<none>"; }
  // Looks at the object's own flag only: a switched-on object under a switched-off parent still
  // counts as on, and a missing object counts as off.
  bool On(const Handle<GameObject>& object) { return object.Get() && object.Get()->activeSelf(); }
  // A dropped pack, a running capsule and a lock each sit in the slot as a child, so 0 means that
  // the slot is free.
  int Children(int slot) { return ui().transformSlotGachas[static_cast<std::size_t>(slot)].Get()->transform().childCount(); }
  // The short codes and single-field paths waiting to be saved, oldest first.
  std::vector<std::string> Saves() {
    // A save of one user field is listed by its path, such as "user.NanoChips", and others by
    // their short code. The offset of 8 is the length of the opening "PATH":" text, so the cut
    // starts at the path and ends at its closing quote.
    std::vector<std::string> saves;
    for (const PendingSave& save : db().PendingSaves()) {
      const auto path = save.attributes.find("\"PATH\":\"");
      saves.push_back(save.shortCode == "UPDATE_DATA_USER" && path != std::string::npos
                          ? save.attributes.substr(path + 8, save.attributes.find('"', path + 8) - path - 8)
                          : save.shortCode);
    }
    return saves;
  }
  // Matches path and value as adjacent text, with the value in quotes even when it is a number; a
  // save with the right path but another value does not count.
  bool Saved(const std::string& path, const std::string& value) {
    const std::string wanted = "\"PATH\":\"" + path + "\",\"VAL\":\"" + value + "\"";
    return std::any_of(db().PendingSaves().begin(), db().PendingSaves().end(),
                       [&](const PendingSave& save) { return save.attributes.find(wanted) != std::string::npos; });
  }
  // Gives null when no notice has this id, which is how the tests see a cancelled one. The cast to
  // a reference throws if the notification service in place is of another type.
  const LocalNotifications::Entry* Notice(int id) {
    return dynamic_cast<LocalNotifications&>(Services::Notifications()).Find(id);
  }
  // A player without a team sees its warning over the hub first; the page opens as its button does.
  void OpenPage() {
    // A failed assertion here returns from this helper only, and the calling test carries on.
    hub().LoadGachaScene();
    ASSERT_EQ(Top(), "Fusion Core");
  }
  // True means that the drag could be performed, not that the slot took the pack: dragging onto a
  // busy slot also gives true, so callers look at the top popup to learn the outcome.
  bool Drag(int pack, int slot) {
    return UiDriver::Drag(world, std::string(kPage) + "/cgPackage/Rows/Row" + std::to_string(pack) + "/Frame/Icon",
                          std::string(kPage) + "/Slots/Slot" + std::to_string(slot));
  }
};

// The text drops whole days, so 30 hours read as 6, and a negative time is held at zero. The price
// counts full blocks of 720 seconds: 3599 / 720 is 4.99 and costs 4 gems, while 719.9 costs none.
TEST(FusionCoreTimes, HoursOfOneDayAndOneGemPerTwelveMinutes) {
  EXPECT_EQ(GachaManagerUI::TimeText(3600), "1:00:00");
  EXPECT_EQ(GachaManagerUI::TimeText(30 * 3600), "6:00:00");
  EXPECT_EQ(GachaManagerUI::TimeText(-5), "0:00:00");
  const std::pair<double, int> prices[] = {{3599, 4}, {700, 0}, {719.9, 0}, {720, 1}, {-3, 0}};
  for (auto [left, gems] : prices) EXPECT_EQ(GachaManagerUI::SpeedUpPrice(left), gems) << left << " s";
}

// Follows one pack from the drop to the running countdown. The drop only places the pack and opens
// the confirmation; record, payment, notice and saves follow from the Yes button.
TEST_F(FusionCore, APackDraggedIntoASlotStartsAfterItsConfirmation) {
  // Level 0 reads row 0 of the building table. The multiplier of 0.5 turns the pack's 2 hours into
  // 3600 seconds, a figure that the ETA, the finish time and the notice delay below must share.
  db().teleportBuilding[0].TimeCountDown = 0.5f;
  db().teleportBuilding[0].NumberSlotTech = 2;
  Enter(9);
  OpenPage();
  ASSERT_TRUE(Drag(1, 0));
  EXPECT_EQ(Top(), "PopupConfirmGacha");
  EXPECT_EQ(Text(ui().txtName), "Fiber Optic");
  EXPECT_EQ(Text(ui().txtNumberChips), "<sprite=2>150");
  EXPECT_EQ(Text(ui().txtETA), "1:00:00") << "2 h at a multiplier of 0.5";
  EXPECT_EQ(Children(0), 1) << "the slot holds the dropped pack";
  EXPECT_EQ(user().NanoChips, 200) << "nothing is paid before the confirmation";

  ASSERT_TRUE(UiDriver::Click(world, "Canvas/PopupConfirmGacha/ButtonYes"));
  EXPECT_EQ(Top(), "Fusion Core");
  ASSERT_EQ(db().gachaManager.SlotGachaRunning.size(), 1u);
  const SlotGacha& record = db().gachaManager.SlotGachaRunning[0];
  EXPECT_EQ(record.NumberSlot, 0);
  EXPECT_EQ(record.TransmissionType, 1);
  EXPECT_EQ(record.TimeComplete, kNow.AddSeconds(3600).ToString());
  EXPECT_EQ(user().NanoChips, 50);
  const LocalNotifications::Entry* notice = Notice(record.IdFirebaseMessages);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->notification.delaySeconds, 3600);
  EXPECT_EQ(notice->notification.title, "Gacha Complete");
  EXPECT_EQ(notice->notification.text, "Your capsule is ready, open it now!");
  // The local copy has to equal the manager as it stands after the start, so it must be written
  // once the new record is in the list.
  EXPECT_EQ(Prefs::GetString(GachaManagerUI::kPrefsKey), ToJson(db().gachaManager));
  const std::vector<std::string> saves = Saves();
  // Both searches run over the same copied list, so comparing the iterators compares positions in
  // the queue. The checks against end() come first, since a missing chips save would otherwise
  // pass as the later one.
  const auto gacha = std::find(saves.begin(), saves.end(), "SAVE_DATA_PUBLIC_GACHA");
  const auto chips = std::find(saves.begin(), saves.end(), "user.NanoChips");
  ASSERT_NE(gacha, saves.end());
  ASSERT_NE(chips, saves.end());
  EXPECT_LT(gacha, chips) << "the capsule is saved before the chips that pay for it";

  // The first second comes off as the countdown starts and five more during this step, so 3600 - 6
  // = 3594 seconds are shown. The price label stays at 3600 / 720 = 5, although 3594 seconds would
  // give 4.
  world.StepSeconds(5.05f);
  EXPECT_EQ(Text(ui().txtTimeRunning), "0:59:54");
  EXPECT_TRUE(On(ui().objTimeGachaComplete[0]));
  EXPECT_EQ(Text(ui().txtFreeSpeedUpOrPrice), "5 <sprite=0>") << "priced when the panel opened";
}

TEST_F(FusionCore, ThirtyHourPackReadsAsSixHours) {
  db().createGachaInformation[0].HourTimeCreate = 30;
  Enter(9);
  OpenPage();
  ASSERT_TRUE(Drag(0, 0));
  EXPECT_EQ(Text(ui().txtETA), "6:00:00");
}

// Walks through the refusals on one screen: a busy slot, chips that run out before the
// confirmation, too few gems for a speed-up, and a locked slot. In the refused payments the
// balance and the records must stay as they were.
TEST_F(FusionCore, RefusedStartsDropsAndSpeedUps) {
  db().gachaManager.SlotGachaRunning = {Running(0, 0, 3599)};
  // Opens slots 0 and 1 and leaves slot 3 locked for the last check.
  db().teleportBuilding[0].NumberSlot = 2;
  Enter(9);
  OpenPage();
  EXPECT_TRUE(Drag(0, 0));
  EXPECT_NE(Top(), "PopupConfirmGacha") << "a busy slot takes no pack";
  EXPECT_EQ(Children(0), 1);

  // The chips go while the confirmation is open.
  ASSERT_TRUE(Drag(0, 1));
  ASSERT_EQ(Top(), "PopupConfirmGacha");
  // The balance was sufficient when the pack was dropped, so only a second check inside Confirm
  // can refuse the start.
  user().NanoChips = 10;
  ui().Confirm();
  world.Step();
  EXPECT_EQ(user().NanoChips, 10);
  EXPECT_EQ(db().gachaManager.SlotGachaRunning.size(), 1u);
  EXPECT_EQ(Top(), "NotEnoughResources");
  EXPECT_EQ(Children(1), 0) << "the dropped pack goes";
  EXPECT_LT(ui().cgSlotGachaScrolls[0].Get()->alpha, 1.0f) << "the pack can no longer be picked up";
  Master::BackClick(false);

  // The click selects the capsule and the panel then takes its price from that selection, so the
  // order of these two calls matters. With 3 gems against a price of 4, the finish time must not
  // move.
  ui().GachaClick(0);
  ui().ShowSpeedUpPanel();
  EXPECT_EQ(Text(ui().txtGemsSpeedUp), "<sprite=0>4");
  user().Gems = 3;
  ui().ConfirmSpeedUp();
  EXPECT_EQ(Top(), "NotEnoughResources");
  EXPECT_EQ(user().Gems, 3);
  EXPECT_EQ(db().gachaManager.SlotGachaRunning[0].TimeComplete, kNow.AddSeconds(3599).ToString());

  ui().GachaClick(3);
  EXPECT_EQ(Text(ui().txtInforUnlock), "Unlocks at Fusion Core Lv.11") << "a locked slot tells when it opens";
}

// Covers both ways to pay. The price is set by ShowSpeedUpPanel and charged by ConfirmSpeedUp,
// which then opens the capsule without a further tap.
TEST_F(FusionCore, SpeedUpsPayWithGemsOrATokenAndOpenTheCapsule) {
  db().gachaManager.SlotGachaRunning = {Running(0, 0, 3599)};
  Enter(9);
  OpenPage();
  ui().GachaClick(0);
  EXPECT_EQ(Text(ui().txtFreeSpeedUpOrPrice), "4 <sprite=0>");
  ui().ShowSpeedUpPanel();
  world.StepSeconds(30);
  ui().ConfirmSpeedUp();
  EXPECT_EQ(user().Gems, 6) << "the price fixed when the popup opened";
  EXPECT_TRUE(db().gachaManager.SlotGachaRunning.empty()) << "the capsule opens at once";
  EXPECT_EQ(db().mapInformation.currentObjectCount.size(), 1u);
  EXPECT_EQ(Notice(1000), nullptr) << "its notice is cancelled";

  // A token pays even under twelve minutes.
  user().NumberGachaSpeedupFree = 2;
  db().gachaManager.SlotGachaRunning = {Running(0, 0, 700)};
  Enter(9);
  OpenPage();
  ui().GachaClick(0);
  EXPECT_EQ(Text(ui().txtFreeSpeedUpOrPrice), "FREE x2");
  ui().ShowSpeedUpPanel();
  EXPECT_EQ(ui().gemSpeedUp, 0);
  ui().ConfirmSpeedUp();
  EXPECT_EQ(user().NumberGachaSpeedupFree, 1);
  EXPECT_EQ(Text(ui().txtFreeSpeedUpOrPrice), "FREE x1");
  EXPECT_TRUE(Saved("user.NumberGachaSpeedupFree", "1"));
  EXPECT_EQ(user().Gems, 6);
  EXPECT_TRUE(db().gachaManager.SlotGachaRunning.empty());
}

// The records are stored in the order of slots 1, 0, 2, to show that the selection follows the
// stored order and not the slot number. They stand for a running, a finished and an unreadable
// capsule.
TEST_F(FusionCore, SetUpShowsTheStoredCapsules) {
  db().teleportBuilding[0].NumberSlot = 3;
  SlotGacha unreadable = Running(2, 0, 60);
  // This form differs from the month/day/year text that ToString writes, so it does not parse. The
  // page logs it and treats the capsule as ready, which keeps it from being stuck in its slot.
  unreadable.TimeComplete = "2027-03-01T12:01:00";
  db().gachaManager.SlotGachaRunning = {Running(1, 2, 100), Running(0, 1, -30), unreadable};
  Enter(9);
  EXPECT_EQ(ui().indexGachaChoosed, 1) << "the first stored capsule is selected";
  EXPECT_EQ(ui().intListGachaRunnings, (std::vector<int>{1, 0, 2}));
  // Of the 100 seconds one is already gone, because the first tick comes when the countdown
  // starts. The total below is the full 6 hours of type 2, not the time left.
  EXPECT_DOUBLE_EQ(ui().gameTimers[1], 99) << "the countdown has started";
  EXPECT_DOUBLE_EQ(ui().totalTimeNeedRunGachas[1], 6 * 3600);
  EXPECT_EQ(Text(ui().txtNameGachaType), "Hollow Core");
  EXPECT_TRUE(On(ui().objGachaChoosed));
  EXPECT_EQ(ui().gameTimers[0], 0) << "a finished capsule waits for its tap";
  EXPECT_EQ(ui().gameTimers[2], 0) << "an unreadable time is ready now";
  EXPECT_NE(Log::Captured().find("unreadable TimeComplete"), std::string::npos);
  EXPECT_EQ(Children(3), 1) << "a locked slot keeps its lock";
  EXPECT_EQ(ui().skeletonGraphics.Get()->state().GetCurrent(0)->animationName(), "running");
  EXPECT_TRUE(On(ui().dotObjectGacha)) << "every open slot busy and a capsule ready";

  // Only the tapped capsule is taken out; the running one and the unreadable one keep their
  // records.
  ui().GachaClick(0);
  EXPECT_EQ(db().gachaManager.SlotGachaRunning.size(), 2u);
  EXPECT_EQ(Children(0), 0) << "the opened slot is free";
}

// Writes a finish time under the default locale and reads it back under one with a decimal comma
// and grouped digits. Text that followed the global locale would no longer parse, or would give
// another time.
TEST_F(FusionCore, StoredTimesReadTheSameUnderAnotherLocale) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  Enter(9);
  OpenPage();
  ASSERT_TRUE(Drag(0, 0));
  ui().Confirm();
  // Copied, because entering the screen again must not affect the text being compared.
  const std::string stored = db().gachaManager.SlotGachaRunning.at(0).TimeComplete;
  EXPECT_EQ(stored, "3/1/2027 12:30:00 PM");
  // The new locale object takes ownership of the facet, so nothing deletes it here. The C locale
  // is set separately, and both are put back at the end because they hold for the whole process.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Comma));
  std::setlocale(LC_ALL, "C.UTF-8");
  Enter(9);
  // The pack's 1800 seconds, less the first tick.
  EXPECT_DOUBLE_EQ(ui().gameTimers[0], 1799);
  std::locale::global(before);
  std::setlocale(LC_ALL, "C");
}

// Countdowns stand still while the application has no focus, so the gap between two server times
// is taken off on return: 100 - 130 = -30, or less if a tick has also run.
TEST_F(FusionCore, TimeAwayComesOffTheCountdowns) {
  db().gachaManager.SlotGachaRunning = {Running(0, 0, 100)};
  Enter(9);
  // The pause code works through this pointer, so it has to refer to the timers of the page just
  // built.
  ASSERT_EQ(PauseTimers::gameTimers, &ui().gameTimers);
  auto transport = std::make_shared<RecordingTransport>();
  Services::SetBackend(std::make_shared<BackendClient>(transport));
  // Queues one answer of the time server. It has to be scripted before the focus change that asks
  // for it, and the frames stepped afterwards let the answer arrive.
  auto away = [&](DateTime at) {
    transport->Script("GET_TIME_SERVER", R"({"scriptData":{"Time":")" + at.ToString() + R"("}})");
  };
  away(kNow);
  world.engine().SetApplicationFocus(false);
  world.Step(2);
  away(kNow.AddSeconds(130));
  world.engine().SetApplicationFocus(true);
  world.Step(2);
  EXPECT_LE(ui().gameTimers[0], -30) << "130 s away from a capsule with 100 s left";
  world.StepSeconds(1.1f);
  ui().GachaClick(0);
  EXPECT_TRUE(db().gachaManager.SlotGachaRunning.empty()) << "it opens once its countdown has run out";
}

// Both draws of a lost capsule give the same creep, so they stack as one entry with a count of 2.
TEST_F(FusionCore, OpeningGrantsTheItemsBeforeTheCapsuleLeaves) {
  db().gachaManager.SlotGachaRunning = {Running(0, 3, -1, true)};
  Enter(9);
  OpenPage();
  ui().GachaClick(0);
  EXPECT_EQ(Top(), "PopupGachaOpen");
  EXPECT_EQ(db().mapInformation.currentObjectCount.size(), 1u);
  EXPECT_EQ(db().mapInformation.currentObjectCount[0].count, 2) << "a lost capsule gives two items";
  EXPECT_EQ(Text(popup().txtLvsGacha[0]), "Lv.1");
  EXPECT_EQ(Text(popup().txtNames[1]).empty(), false);
  EXPECT_TRUE(db().gachaManager.SlotGachaRunning.empty());
  // The size is checked first, since stepping back four places in a shorter list would be
  // undefined. The capsule's own save comes last: if the queue stops early, the capsule is still
  // stored and the items are not lost.
  const std::vector<std::string> saves = Saves();
  ASSERT_GE(saves.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(saves.end() - 4, saves.end()),
            (std::vector<std::string>{"SAVE_DATA_PUBLIC_LISTPLAYER", "SAVE_DATA_PUBLIC_MAP", "SAVE_DATA_PUBLIC_USER",
                                      "SAVE_DATA_PUBLIC_GACHA"}));
  EXPECT_TRUE(Master::isLockBack);
  world.StepSeconds(1.1f);
  EXPECT_FALSE(Master::isLockBack);
  EXPECT_TRUE(On(popup().showReward));
  EXPECT_FALSE(On(popup().objSlot3)) << "two reveal slots";
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/PopupGachaOpen/ButtonCollect"));
  EXPECT_EQ(Top(), "Fusion Core");
}

// At stage 5 the contents are set by the code and not by the table: a one-star mecha and kinds 11
// and 30, one for each of the three reveal slots.
TEST_F(FusionCore, TheTutorialCapsuleIsFixed) {
  db().gachaManager.SlotGachaRunning = {Running(0, 0, -1)};
  Enter(5);
  OpenPage();
  // Has to follow Enter, which installs its own roll source. Any draw now fails the test.
  GachaController::THIS.Get()->random = [] {
    ADD_FAILURE() << "the tutorial capsule draws nothing";
    return 0.0f;
  };
  ui().GachaClick(0);
  ASSERT_EQ(db().characterManager.listCharacterTeam.size(), 1u);
  const ElementCharacter& mecha = db().characterManager.listCharacterTeam[0];
  EXPECT_EQ(mecha.PlayerID, "2");
  EXPECT_EQ(mecha.Star, 1);
  EXPECT_EQ(mecha.Level, 1);
  std::vector<int> kinds;
  for (const auto& owned : db().mapInformation.currentObjectCount) kinds.push_back(owned.id);
  EXPECT_EQ(kinds, (std::vector<int>{11, 30}));
  EXPECT_EQ(Text(popup().txtLvsGacha[0]), "Lv.1");
  EXPECT_TRUE(On(popup().stars1[0]));
  EXPECT_FALSE(On(popup().stars1[1]));
  EXPECT_EQ(Text(popup().txtLvsGacha[2]), "Lv.1");
  // Below stage 9 the collect control also goes back.
  world.StepSeconds(1.1f);
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/PopupGachaOpen/ButtonCollect"));
  EXPECT_EQ(Top(), "Fusion Core");
}

// The first argument is the number of reveal slots and the second picks the capsule's look, with 2
// giving the "Hollowcore" skin. The popup is closed in between, so the third slot must come back
// after having been hidden.
TEST_F(FusionCore, ThePopupShowsTwoThenThreeSlots) {
  Enter(9);
  popup().InitGacha(2, 1);
  world.StepSeconds(1.1f);
  EXPECT_FALSE(On(popup().objSlot3));
  Master::BackClick(false);
  popup().InitGacha(3, 2);
  EXPECT_FALSE(On(popup().showReward)) << "the slots wait for the capsule to open";
  EXPECT_EQ(popup().skeletonGraphicsGacha.Get()->skeleton().skinName(), "Hollowcore");
  world.StepSeconds(1.1f);
  EXPECT_TRUE(On(popup().objSlot3));
  // Three stars, mecha 2, slot index 1: three stars start at level 21, and stars 0 to 2 light up
  // while the fourth stays off.
  popup().SetUIGachaCharacter(3, 2, 1);
  EXPECT_EQ(Text(popup().txtLvsGacha[1]), "Lv.21");
  EXPECT_TRUE(On(popup().stars2[2]));
  EXPECT_FALSE(On(popup().stars2[3]));
}

// The list is filled by hand, as pairs of class and kind. The reveal notes while it runs which
// data the items touch: the mecha sets the roster flag and the class 1 items the map flag, while
// the user flag stays off.
TEST_F(FusionCore, TheRevealShowsItsItemsOneByOneAndCloseEndsTheTutorial) {
  Enter(8);
  GachaController& gacha = *GachaController::THIS.Get();
  gacha.listObjectReward = {{0, 2}, {1, 22}, {1, 23}, {1, 17}, {1, 30}};
  ManagerUIOpen& reveal = *ManagerUIOpen::THIS.Get();
  reveal.OpenGacha();
  EXPECT_EQ(reveal.maxOpen, 5);
  for (int i = 5; i < ManagerUIOpen::kCellCount; ++i) EXPECT_FALSE(reveal.cgRewards[i].Get()->gameObject().activeSelf());
  EXPECT_TRUE(world.StepUntil([&] { return reveal.indexOpen == 1; }, 5));
  EXPECT_EQ(reveal.cgRewards[0].Get()->alpha, 1);
  EXPECT_EQ(reveal.cgRewards[1].Get()->alpha, 0) << "one cell per run of the effect";
  EXPECT_TRUE(world.StepUntil([&] { return reveal.objReward.Get()->activeSelf(); }, 10));
  EXPECT_EQ(reveal.indexOpen, 5);
  EXPECT_TRUE(reveal.isSaveListCharacter);
  EXPECT_TRUE(reveal.isSaveMap);
  EXPECT_FALSE(reveal.isSaveDataUser);
  EXPECT_FALSE(Master::isLockBack);

  ASSERT_TRUE(UiDriver::Click(world, "Canvas/ManagerUIOpen/ButtonClose"));
  EXPECT_EQ(user().IndexProgressTutorial, 9);
  const std::vector<std::string> saves = Saves();
  EXPECT_NE(std::find(saves.begin(), saves.end(), "SAVE_DATA_PUBLIC_CAMEPANGEA"), saves.end()) << "everything saved";

  // Nine items are more than the seven cells, so the reveal cuts the list to fit and logs it.
  gacha.listObjectReward.assign(9, ListCapsult(4, 0));
  reveal.OpenGacha();
  EXPECT_EQ(reveal.maxOpen, 7);
  EXPECT_NE(Log::Captured().find("only the first 7"), std::string::npos);
}

// The check is strict: with a price of 50, a balance of 50 is refused and 51 leaves 1. Row 2 holds
// the price of going from level 2 to 3.
TEST_F(FusionCore, TheUpgradeTakesMoreGemsThanItsPrice) {
  db().teleportBuilding[2].GemUpgrade = 50;
  user().LevelTeleport = 2;
  user().Gems = 50;
  Enter(9);
  EXPECT_EQ(Text(ui().txtLevel), "Lv.2 > Lv.<color=green>3");
  EXPECT_EQ(Text(ui().txtTime), "<sprite=6>94><color=green>91");
  EXPECT_EQ(Text(ui().txtSlot), "<sprite=8>1><color=green>2");
  EXPECT_EQ(Text(ui().txtPackLevel), "<sprite=7>1");
  EXPECT_EQ(Text(ui().txtGems), "<sprite=0>50");
  ui().UpgradeGacha();
  EXPECT_EQ(user().LevelTeleport, 2) << "the price alone is not enough";
  EXPECT_EQ(Top(), "NotEnoughResources");
  Master::BackClick(false);

  user().Gems = 51;
  // Slot 1 still holds its lock here, which makes the empty slot after the upgrade a result of the
  // upgrade itself.
  ASSERT_EQ(Children(1), 1);
  ui().UpgradeGacha();
  EXPECT_EQ(user().LevelTeleport, 3);
  EXPECT_EQ(user().Gems, 1);
  EXPECT_EQ(Children(1), 0) << "the new slot is free";
  EXPECT_EQ(Text(ui().txtLevelGacha), "Lv.3");
  const std::vector<std::string> saves = Saves();
  const auto level = std::find(saves.begin(), saves.end(), "user.LevelTeleport");
  ASSERT_NE(level, saves.end());
  EXPECT_LT(level, std::find(saves.begin(), saves.end(), "user.Gems"));
  EXPECT_TRUE(Saved("user.LevelTeleport", "3"));
  // A reference to the live list, so the later call to back() sees the event of the next upgrade.
  // The level is sent padded to three digits.
  const auto& events = dynamic_cast<LocalAnalytics&>(Services::Analytics()).events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "GACHA_LEVEL");
  EXPECT_EQ(events.back().parameter->name, "LEVEL");
  EXPECT_EQ(events.back().parameter->value, "003");
  EXPECT_TRUE(On(ui().objLockUpgrade)) << "the page waits for the effect";
  world.StepSeconds(3);
  EXPECT_FALSE(On(ui().objLockUpgrade));

  user().LevelTeleport = 8;
  user().Gems = 1000;
  ui().UpgradeGacha();
  EXPECT_EQ(events.back().parameter->value, "009");

  // The step from 14 to 15 swaps the upgrade controls for the full mark; one more call then
  // changes neither level nor gems.
  user().LevelTeleport = 14;
  ui().UpgradeGacha();
  EXPECT_EQ(user().LevelTeleport, 15);
  EXPECT_TRUE(On(ui().objFull));
  EXPECT_FALSE(On(ui().objUpgrade));
  const int gems = user().Gems;
  ui().UpgradeGacha();
  EXPECT_EQ(user().LevelTeleport, 15) << "15 is the last level";
  EXPECT_EQ(user().Gems, gems);
}

// At stage 7 the click has no effect. SetStage moves the tutorial on without rebuilding the
// screen, so the stage must be read at each click; opening the tab also hides the pack list.
TEST_F(FusionCore, TheUpgradeTabWaitsForTheShopLesson) {
  Enter(7);
  ui().ClickUpgrade();
  EXPECT_EQ(ui().cgUpgrade.Get()->alpha, 0);
  SetStage(8);
  ui().ClickUpgrade();
  EXPECT_EQ(ui().cgUpgrade.Get()->alpha, 1);
  EXPECT_EQ(ui().cgPackage.Get()->alpha, 0);
}

}  // namespace
