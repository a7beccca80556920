#pragma once
// The data hub in the Login scene, its backend requests recorded (or answered by a real backend),
// and a local web whose connection a test can cut.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/services/LocalWebClient.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/RecordingTransport.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/FrameTemplates.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"

namespace requests_test {

inline constexpr const char* kOwnId = "aaaaaaaaaaaaaaaaaaaaaaaa";
inline constexpr const char* kOtherId = "bbbbbbbbbbbbbbbbbbbbbbbb";

// Notes the real time of every probe.
class ProbeCountingWeb : public LocalWebClient {
 public:
  std::vector<double> probes;

 protected:
  void Fetch(const std::string& url, std::size_t maxBytes, ResponseCallback done) override {
    if (url == ProbeUrl()) probes.push_back(Time::realtimeSinceStartup());
    LocalWebClient::Fetch(url, maxBytes, std::move(done));
  }
};

struct RequestWorld : ::testing::Test {
  TestWorld world;
  std::shared_ptr<ProbeCountingWeb> web = std::make_shared<ProbeCountingWeb>();
  std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();

  void SetUp() override {
    Services::SetWeb(web);
    UseBackend(transport);
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step();
    SignIn(kOwnId);
    db().userData.userId = kOwnId;
    db().userData.IndexProgressTutorial = 9;
    db().userOtherData.userId = kOtherId;
    transport->Clear();
  }

  void UseBackend(std::shared_ptr<BackendTransport> to) {
    Services::SetBackend(std::make_shared<BackendClient>(std::move(to)));
  }

  // A device sign-in whose scripted answer names the player.
  void SignIn(const std::string& id) {
    transport->Script(
        "DeviceAuthenticationRequest",
        nlohmann::json{{"authToken", "token-" + id}, {"userId", id}, {"displayName", "P"}}.dump());
    Services::Backend().AuthenticateDevice(nullptr);
    world.Step(2);
  }

  game::DatabaseManager& db() { return *game::Master::DataBase.Get(); }
  void Offline(bool off) { web->SetOffline(off); }
  // Probes and replies each take a frame or two.
  void Settle(int frames = 20) { world.Step(frames); }

  bool LostConnectionShown() const {
    GameObject* panel = game::Master::panelLostConnection.Get();
    return panel && panel->activeSelf();
  }
  void HideLostConnection() {
    if (GameObject* panel = game::Master::panelLostConnection.Get()) panel->SetActive(false);
  }

  // The sent requests with this short code, as JSON.
  std::vector<nlohmann::json> Sent(const std::string& key) const {
    std::vector<nlohmann::json> out;
    for (const auto& s : transport->sent())
      if (s.key == key) out.push_back(nlohmann::json::parse(s.requestJson));
    return out;
  }
};

}  // namespace requests_test
