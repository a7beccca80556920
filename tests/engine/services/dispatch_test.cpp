/*
 * Holds the services to one rule: a callback runs on a later frame, not inside the call that
 * started it. A table pairs each operation with a lambda that starts it and arranges for a flag to
 * be set on the answer. One loop reads the flag straight after the call and again two frames
 * later. Two further tests cover a call made from inside a callback, and a service that is
 * destroyed before its reply is delivered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/services/AdService.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/FacebookSignIn.hpp"
#include "engine/services/GoogleSignIn.hpp"
#include "engine/services/LocalAds.hpp"
#include "engine/services/LocalWebClient.hpp"
#include "engine/services/PushService.hpp"
#include "engine/services/StoreService.hpp"
#include "engine/services/WebClient.hpp"
#include "tests/engine/services/ServicesWorld.hpp"

namespace {
// Either outcome of initialisation sets the flag, because the table tests when the answer comes
// and not whether the store opened.
struct FlagListener : StoreListener {
  bool* flag;
  explicit FlagListener(bool* f) : flag(f) {}
  void OnInitialized() override { *flag = true; }
  void OnInitializeFailed(InitializationFailureReason) override { *flag = true; }
  PurchaseProcessingResult ProcessPurchase(const PurchaseEvent&) override {
    return PurchaseProcessingResult::Complete;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}
};
}  // namespace

TEST(ServiceDispatch, AReplyIsNeverDeliveredInsideTheCall) {
  ServicesWorld w;
  // The listener and the subscriptions live outside the cases, since the answers come frames after
  // the starting lambda has returned.
  std::unique_ptr<FlagListener> listener;
  std::vector<Subscription> subscriptions;
  auto ads = std::make_shared<LocalAds>();
  Services::SetAds(ads);
  // Makes the later ShowRewardedVideo fail, which is the event the last case waits for.
  ads->SetAvailable(false);
  w.Step(2);

  struct Case {
    const char* name;
    std::function<void(bool& done)> start;
  };
  const std::vector<Case> cases = {
      {"web get",
       [](bool& d) { Services::Web().Get("http://nowhere/", [&d](const WebResponse&) { d = true; }); }},
      {"probe", [](bool& d) { Services::Web().Probe([&d](const WebResponse&) { d = true; }); }},
      {"image",
       [](bool& d) { Services::Web().GetImage("local://picture/x", [&d](const WebImage&) { d = true; }); }},
      {"facebook init", [](bool& d) { Services::Facebook().Init([&d] { d = true; }); }},
      {"facebook login",
       [](bool& d) {
         Services::Facebook().LogInWithReadPermissions({"public_profile"},
                                                       [&d](const FacebookLoginResult&) { d = true; });
       }},
      {"google sign-in",
       [](bool& d) { Services::Google().SignIn([&d](const GoogleSignInResult&) { d = true; }); }},
      {"analytics check",
       [](bool& d) { Services::Analytics().CheckAndFixDependencies([&d](bool) { d = true; }); }},
      {"push token",
       [&](bool& d) {
         // Subscribes before Start, so that the token Start brings about cannot be missed.
         subscriptions.push_back(
             Services::Push().tokenReceived.Subscribe([&d](const SecretText&) { d = true; }));
         Services::Push().Start();
       }},
      {"store start",
       [&](bool& d) {
         listener = std::make_unique<FlagListener>(&d);
         Services::Store().Initialize({{"rerirarud_1", ProductType::Consumable}}, *listener);
       }},
      {"advert refused",
       [&](bool& d) {
         subscriptions.push_back(
             ads->rewardedVideoShowFailed.Subscribe([&d](const std::string&) { d = true; }));
         ads->ShowRewardedVideo();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool done = false;
    c.start(done);
    // Checked before a frame is stepped: a flag that is already set means the callback ran on the
    // caller's own stack.
    EXPECT_FALSE(done) << "delivered inside the call";
    w.Step(2);
    EXPECT_TRUE(done) << "never delivered";
  }
}

TEST(ServiceDispatch, AReplyStartedFromAReplyWaitsForALaterFrame) {
  ServicesWorld w;
  std::vector<std::int64_t> frames;
  // The inner probe starts while the outer reply is being delivered. It has to wait for another
  // frame instead of joining the same pass, or a reply that always starts a new call could keep
  // one frame from ending.
  Services::Web().Probe([&](const WebResponse&) {
    frames.push_back(Time::frameCount());
    Services::Web().Probe([&](const WebResponse&) { frames.push_back(Time::frameCount()); });
  });
  // Six frames leave room for both replies, one after the other.
  w.Step(6);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_GT(frames[1], frames[0]);
}

TEST(ServiceDispatch, RepliesOfAServiceThatIsGoneAreDropped) {
  ServicesWorld w;
  bool called = false;
  {
    // This is the only owner, so the client is destroyed when the inner scope ends, with its reply
    // still waiting. The later steps must then drop the reply.
    auto web = std::make_shared<LocalWebClient>();
    web->Probe([&](const WebResponse&) { called = true; });
  }
  w.Step(3);
  EXPECT_FALSE(called);
}
