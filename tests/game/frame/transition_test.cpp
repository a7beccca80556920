/*
 * Follows a change of scene through the door, from LoadNewScene until the door stands open in the
 * new scene. In between the main screen's items are put away, the door closes, the panel stack is
 * emptied, the info and top panels are switched and the scene is replaced; some battle exits also
 * ask for an advert. Only one change runs at a time, and isChanging turns false when the door
 * begins to open, not when it has finished. Subscriptions log the steps where their order matters.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/services/LocalAds.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "tests/game/frame/FrameWorld.hpp"

using namespace game;

namespace {
// Counts the requests and then passes them on, so the local adverts behave as they otherwise
// would.
struct CountingAds : LocalAds {
  int asked = 0;
  void ShowInterstitial() override {
    ++asked;
    LocalAds::ShowInterstitial();
  }
};

struct Door : FrameWorld {
  // Shared with Services, so the fixture can still read the count after handing the object over.
  std::shared_ptr<CountingAds> ads = std::make_shared<CountingAds>();
  void SetUp() override {
    FrameWorld::SetUp();
    Services::SetAds(ads);
  }
  Transition& transition() { return *Master::transition.Get(); }
  // A change through the door, stepped until the door has opened again.
  void Change(const char* scene, int top = -1, int character = -1) {
    Transition::LoadNewScene(scene, top, character);
    // A failed ASSERT returns from Change only, so the calling test carries on after it.
    ASSERT_TRUE(world.StepUntil([&] { return !transition().isChanging(); }, 5.0f));
    // The door is still moving when isChanging turns false; the extra second lets it finish.
    world.StepSeconds(1.0f);
  }
};
}  // namespace

TEST_F(Door, AnAdvertAtTheFourthBattleExitAndEveryThirdAfterOnlyOnceTheTutorialIsOver) {
  std::vector<int> asked;
  // A round makes one battle exit and raises the stored counter by one. The exits at 4 and 7 ask
  // for an advert, so the running total is 0 up to the third exit, 1 from the fourth and 2 at the
  // seventh.
  for (int exit = 1; exit <= 7; ++exit) {
    Enter("Campain");
    Change("MainScreen");
    asked.push_back(ads->asked);
  }
  EXPECT_EQ(asked, (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(Prefs::GetInt(Transition::kShowAdsKey), 7);

  SetStage(5);
  Enter("Campain");
  Change("MainScreen");
  EXPECT_EQ(Prefs::GetInt(Transition::kShowAdsKey), 7) << "the tutorial leaves the counter alone";
  // Back at stage 9, the scene being left is the only thing that can keep the counter at 7.
  SetStage(9);
  Enter("EditMap");
  Change("MainScreen");
  EXPECT_EQ(Prefs::GetInt(Transition::kShowAdsKey), 7) << "only battles count";
  EXPECT_EQ(ads->asked, 2);
}

TEST_F(Door, TheSwitchesApplyBehindTheClosedDoorAndMinusOneLeavesThemAlone) {
  std::vector<std::string> seen;
  // The callback runs in the middle of the change, so its checks see the door and the stack at the
  // moment of the switch and not at the end.
  Subscription a = Master::OnTurnOnOffCharacterInfo.Subscribe([&](bool on, const std::string&) {
    seen.push_back(std::string("character ") + (on ? "on" : "off") + " in " + world.engine().activeSceneName());
    EXPECT_TRUE(transition().doorGroup.Get()->blocksRaycasts) << "the door is closed";
    EXPECT_TRUE(Master::stackCanvasGroup.empty());
  });
  Subscription b = Master::On_OnOffTopPanel.Subscribe([&](bool on) { seen.push_back(on ? "top on" : "top off"); });
  GameObject* canvas = world.Find("Canvas");
  // A leftover panel makes the clearing visible; the two entries found after the change belong to
  // the hub.
  Master::stackCanvasGroup = {{UiBuilder::Panel(canvas->transform(), "Popup").GetComponent<CanvasGroup>(), 1}};
  // The login board has no day due to open over the hub.
  db().userData.IndexDailyGet = 1;
  db().userData.DailyRewardTime = Master::dateTimeNow.ToString();

  Change("MainScreen", -1, -1);
  EXPECT_TRUE(seen.empty());
  ASSERT_EQ(Master::stackCanvasGroup.size(), 2u) << "the old panels went; the hub seeds its own";
  EXPECT_EQ(Master::stackCanvasGroup.back().Name(), "MainMenu");
  EXPECT_EQ(world.engine().activeSceneName(), "MainScreen");
  EXPECT_FALSE(transition().doorGroup.Get()->blocksRaycasts) << "the open door lets touches through";

  Master::typeMap = 2;  // a campaign level: a raid on an empty base would be left at once
  Change("Campain", 0, 1);
  // Here 0 turned the top panel off and 1 turned the info on. The info switch comes first, while
  // MainScreen is still the active scene.
  EXPECT_EQ(seen, (std::vector<std::string>{"character on in MainScreen", "top off"}));
  EXPECT_EQ(world.engine().activeSceneName(), "Campain");
}

TEST_F(Door, LeavingTheMainScreenPutsItsItemsAwayBeforeTheDoorCloses) {
  Change("MainScreen");
  std::vector<std::string> order;
  Subscription a = Master::On_DisableItemUsed.Subscribe([&] { order.push_back("cards"); });
  Subscription b = Master::On_DisableItemCollection.Subscribe([&] { order.push_back("collection"); });
  const AudioSource* openedOn = nullptr;
  Subscription c = AudioSource::played.Subscribe([&](const AudioSource& source, const AudioClip& clip) {
    // Searching backwards from position 0 can match only at the start, so this keeps the clips
    // whose names begin with "door".
    if (clip.name().rfind("door", 0) != 0) return;  // the new scene's music may start too
    order.push_back(clip.name());
    if (clip.name() == "doorOpen") openedOn = &source;
  });
  AudioListener* hubEars = Master::instance->GetComponent<AudioListener>();
  // Turned off by hand, so that finding it enabled afterwards shows the change switched it back
  // on.
  hubEars->SetEnabled(false);

  Change("EditMap");
  EXPECT_EQ(order, (std::vector<std::string>{"cards", "collection", "doorClose", "doorOpen"}));
  EXPECT_TRUE(hubEars->enabled());
  ASSERT_NE(SoundController::THIS.Get(), nullptr);
  EXPECT_EQ(openedOn, SoundController::THIS.Get()->effectSound.Get()) << "the new scene's sound opens the door";

  order.clear();
  Master::typeMap = 2;
  Change("Campain");
  EXPECT_EQ(order, (std::vector<std::string>{"doorClose", "doorOpen"})) << "only the main screen puts items away";
}

TEST_F(Door, ASecondChangeWhileOneRunsIsIgnored) {
  Transition::LoadNewScene("MainScreen", -1, -1);
  // One step gets the first change under way, so the second request meets a running one.
  world.Step();
  Transition::LoadNewScene("EditMap", -1, -1);
  EXPECT_NE(Log::Captured().find("ignored"), std::string::npos);
  ASSERT_TRUE(world.StepUntil([&] { return !transition().isChanging(); }, 5.0f));
  world.StepSeconds(1.0f);
  EXPECT_EQ(world.engine().activeSceneName(), "MainScreen");

  // Once the door opens, the next change goes through, even while it is still opening.
  Transition::LoadNewScene("Campain", -1, -1);
  ASSERT_TRUE(world.StepUntil([&] { return !transition().isChanging(); }, 5.0f));
  // Unlike Change, this does not wait the extra second, so the request arrives while the door is
  // still opening.
  Transition::LoadNewScene("EditMap", -1, -1);
  ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == "EditMap"; }, 5.0f));
  ASSERT_TRUE(world.StepUntil([&] { return !transition().isChanging(); }, 5.0f));
  world.StepSeconds(1.0f);
  // The opening that was cut short must not leave the door partly visible after the second change.
  EXPECT_EQ(transition().doorGroup.Get()->alpha, 0) << "the door ends open";
}

TEST_F(Door, AnInactiveDoorIsWokenToChangeScene) {
  // The change runs on the door's own object, so LoadNewScene has to activate it before MainScreen
  // can be reached.
  transition().gameObject().SetActive(false);
  Change("MainScreen");
  EXPECT_EQ(world.engine().activeSceneName(), "MainScreen");
}
