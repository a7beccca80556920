/*
 * Runs the online components of the "Login" scene against local services and checks what reaches
 * those services. The fixture installs the services and registers the scenes. A test then calls
 * Start(), which loads the scene and empties the transport, so the request lists compared later
 * hold what the test itself caused. Calls that end in a request or a log line are followed by a
 * few world steps, because the results are looked for after those frames and not when the call
 * returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/LocalNotifications.hpp"
#include "engine/services/LocalPushService.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/RecordingTransport.hpp"
#include "game/online/FirebaseCloudMessenger.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/online/NotificationManager.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"

using namespace game;

namespace {
// Members are built in the order written, so the world exists before analytics asks it for its
// data folder. The pointers keep the concrete local types, because the tests read recorded events,
// tokens and requests from the same objects that Services hands to the game.
struct Online : ::testing::Test {
  TestWorld world;
  std::shared_ptr<LocalAnalytics> analytics = std::make_shared<LocalAnalytics>(world.dataDir() / "analytics.jsonl");
  std::shared_ptr<LocalPushService> push = std::make_shared<LocalPushService>();
  std::shared_ptr<LocalNotifications> notifications = std::make_shared<LocalNotifications>();
  std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();

  // The services go in before a scene is loaded, since the components of "Login" already use them
  // during the first frames.
  void SetUp() override {
    Services::SetAnalytics(analytics);
    Services::SetPush(push);
    Services::SetNotifications(notifications);
    Services::SetBackend(std::make_shared<BackendClient>(transport));
    SceneRegistry::RegisterAll(world.engine());
  }
  // Kept apart from SetUp so that a test can change a service first, as the unavailable analytics
  // test does. The transport is cleared last, after the three steps in which the sign-in requests
  // go out.
  void Start() {
    world.LoadScene("Login");
    world.Step(3);
    transport->Clear();  // the account's own sign-in requests at start
  }
  // Flattens an event to "name" or "name key=value", so one comparison covers order, number and
  // parameters. No space is added when there is no parameter.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics->events())
      names.push_back(e.name + (e.parameter ? " " + e.parameter->name + "=" + e.parameter->value : ""));
    return names;
  }
};
}  // namespace

TEST_F(Online, AnalyticsSetsUpOnceAvailableAndSendsNamesAsWritten) {
  Start();
  HandleFireBase* facade = HandleFireBase::THIS.Get();
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(facade->dependencyStatus, DependencyStatus::Available);
  EXPECT_EQ(analytics->userId(), "mechasquad-player");
  // at() throws when the property is missing, so a setup that was skipped fails here as well.
  EXPECT_EQ(analytics->userProperties().at("sign_up_method"), "Google");

  // The space in front of this name in the expected list is part of the event name itself and must
  // arrive untrimmed.
  facade->LogEvent(AnalyticsEvent::kFindMatchPvpErrorReload);
  // ThreeDigits(7) pads to "007", which gives the value "LEVEL_007".
  facade->LogEventWithParam(AnalyticsEvent::kPlayCampaign,
                            {AnalyticsEvent::kCampaignOpenLevel, "LEVEL_" + HandleFireBase::ThreeDigits(7)});
  // Eight kinds are logged but six CHARACTER_USED entries are expected, so two of the kinds must
  // send nothing. The exact comparison also shows that the setup at start logs no event of its
  // own.
  for (int kind = 0; kind <= 7; ++kind) facade->LogCharacterUsed(kind);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{
                              " FINDMATCH_PVP_ERROR_RELOAD",
                              "PLAY_CAMPAIGN CAMPAIGN_OPEN_LEVEL=LEVEL_007",
                              "CHARACTER_USED VUZUR=USED",
                              "CHARACTER_USED TRYKER=USED",
                              "CHARACTER_USED VOD=USED",
                              "CHARACTER_USED ZIZUR=USED",
                              "CHARACTER_USED GLADIAN=USED",
                              "CHARACTER_USED VERTO=USED",
                          }));
}

TEST_F(Online, UnavailableAnalyticsIsLoggedAndNotSetUp) {
  // Has to come before Start(), because the availability is looked at while the scene starts.
  analytics->SetAvailable(false);
  Start();
  EXPECT_EQ(HandleFireBase::THIS.Get()->dependencyStatus, DependencyStatus::Unavailable);
  // An empty id is the sign that the setup was skipped; with analytics available it would be
  // "mechasquad-player".
  EXPECT_EQ(analytics->userId(), "");
  EXPECT_NE(Log::Captured().find("analytics: could not resolve"), std::string::npos);
}

TEST_F(Online, PushRegistersEveryTokenWithTheBackendAndOnlyLogsMessages) {
  Start();
  FirebaseCloudMessenger* messenger = FirebaseCloudMessenger::instance.Get();
  ASSERT_NE(messenger, nullptr);
  // The registration completes over the following frames, so status, topic and token are read
  // after three steps.
  messenger->DangKy();
  world.Step(3);
  EXPECT_EQ(messenger->dependencyStatus, DependencyStatus::Available);
  EXPECT_TRUE(push->IsSubscribed("TestTopic"));
  // Kept now, because after the rotation token() gives the new one and the first could no longer
  // be compared.
  const std::string first = push->token().Reveal();
  // An empty token would be found at position 0 of any text, and the log search further down would
  // fail for the wrong reason.
  ASSERT_FALSE(first.empty());
  push->RotateToken();
  world.Step(3);
  // One registration for the first token and one for the rotated token, in that order. It is an
  // assertion because the lookups below use the request indices 0 and 1.
  ASSERT_EQ(transport->keys(), (std::vector<std::string>{"PushRegistrationRequest", "PushRegistrationRequest"}));
  EXPECT_EQ(transport->Attribute("PushRegistrationRequest", "deviceOS"), "FCM");
  EXPECT_EQ(transport->Attribute("PushRegistrationRequest", "pushId", 0), first);
  EXPECT_EQ(transport->Attribute("PushRegistrationRequest", "pushId", 1), push->token().Reveal());
  EXPECT_EQ(Log::Captured().find(first), std::string::npos) << "a token never reaches the log";

  push->Deliver({"raider", "Fail Defenses.", "Your base had been attacked, time to fight back", "", "", {}});
  world.Step(2);
  EXPECT_NE(Log::Captured().find("Fail Defenses."), std::string::npos);
  EXPECT_EQ(transport->keys().size(), 2u) << "a message changes nothing";

  // Gone with its scene: no more registrations.
  world.LoadScene("MainScreen");
  // Rotated straight after the scene change, without a step in between, so a messenger still
  // listening would add a third request.
  push->RotateToken();
  world.Step(3);
  EXPECT_EQ(transport->keys().size(), 2u);
}

TEST_F(Online, NotificationsScheduleCancelAndPushToAnotherPlayer) {
  Start();
  NotificationManager* manager = NotificationManager::THIS.Get();
  ASSERT_NE(manager, nullptr);
  // The second of the three flags is the one that is false, and it has to arrive as vibrate. The
  // id 7 is the key for finding and cancelling the entry.
  manager->Button_SendNotification_Alarm(7, 90, "Gacha Complete", "Your capsule is ready, open it now!", true, false,
                                         true, "clock");
  const LocalNotifications::Entry* entry = notifications->Find(7);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->notification.title, "Gacha Complete");
  EXPECT_EQ(entry->notification.text, "Your capsule is ready, open it now!");
  EXPECT_FLOAT_EQ(entry->notification.delaySeconds, 90);
  EXPECT_FALSE(entry->notification.vibrate);
  EXPECT_EQ(entry->notification.smallIcon, "clock");
  manager->CancerMessage(7);
  // Looked up again by id, since the entry pointer from before must not be used once the
  // notification is cancelled.
  EXPECT_EQ(notifications->Find(7), nullptr);

  // A message to another player travels through the backend and not through the local
  // notifications. The key list must hold exactly this request, which also shows that scheduling
  // and cancelling sent none.
  manager->Button_SendNotification_OtherPlayer("defender-1", "Successful Defense.",
                                               "Your base had been attacked, time to fight back");
  world.Step(2);
  ASSERT_EQ(transport->keys(), (std::vector<std::string>{"FCM_SEND_MESSENGER"}));
  EXPECT_EQ(transport->Attribute("FCM_SEND_MESSENGER", "idPlayer"), "defender-1");
  EXPECT_EQ(transport->Attribute("FCM_SEND_MESSENGER", "title"), "Successful Defense.");
  EXPECT_EQ(transport->Attribute("FCM_SEND_MESSENGER", "body"), "Your base had been attacked, time to fight back");
}
