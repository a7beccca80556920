#include <gtest/gtest.h>

#include "engine/core/Prefs.hpp"
#include "engine/services/LocalIdentityProvider.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/StringPlayerPrebs.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

using namespace game;

namespace {
struct Login : ::testing::Test {
  TestWorld world;
  void SetUp() override {
    Master::dateTimeNow = DateTime::MinValue();
    world.UseEmbeddedBackend(world.dataDir() / "backend.db");
    Start();
  }
  void Start() {
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene("Login");
    world.Step(3);
  }
  bool ReachMainScreen() {
    return world.StepUntil([&] { return world.engine().activeSceneName() == "MainScreen"; }, 10);
  }
  DatabaseManager& db() { return *Master::DataBase.Get(); }
  bool Shown(const char* path) {
    GameObject* o = world.Find(path);
    return o && o->activeInHierarchy();
  }
  // The user record as the backend stores it.
  std::string StoredUser() {
    std::string text;
    LogEventRequest("LOAD_DATA_PUBLIC_USER")
        .SetEventAttribute("idPlayer", "")
        .SetEventAttribute("PATH", "user")
        .Send([&](const BackendReply& r) { text = r.GetJsonText("DataCurrentUser").value_or(""); });
    world.Step(3);
    return text;
  }
};
}  // namespace

TEST_F(Login, ANewPlayerSignsInWithGoogleIsSavedAndASecondStartLoadsHim) {
  EXPECT_TRUE(Shown("Canvas/objLogin"));
  UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
  ASSERT_TRUE(ReachMainScreen());
  const std::string id = db().userData.userId;
  ASSERT_EQ(id.size(), 24u);
  EXPECT_EQ(db().userData.IndexProgressTutorial, 0);
  EXPECT_TRUE(Prefs::HasKey(StringPlayerPrebs::IdTokenGoogle));
  world.StepSeconds(2);  // the saves go out behind their probes
  const std::string stored = StoredUser();
  EXPECT_NE(stored.find("\"userId\":\"" + id + "\""), std::string::npos);
  EXPECT_NE(stored.find("\"IndexProgressTutorial\":0"), std::string::npos)
      << "stored with the stage he starts at";

  world.Restart();
  Master::dateTimeNow = DateTime::MinValue();
  Start();  // the stored marker starts the Google path by itself
  ASSERT_TRUE(ReachMainScreen());
  world.StepSeconds(1);
  EXPECT_EQ(db().userData.userId, id) << "the same player";
}

TEST_F(Login, ACancelledSignInReturnsToTheButtons) {
  auto* local = dynamic_cast<LocalIdentityProvider*>(&Services::Google());
  ASSERT_NE(local, nullptr);
  local->ScriptGoogle(LocalIdentityProvider::Outcome::Cancel);
  UiDriver::Click(world, "Canvas/objLogin/ButtonGoogle");
  world.StepSeconds(1);
  EXPECT_TRUE(Shown("Canvas/objLogin"));
  EXPECT_FALSE(Shown("Canvas/objLoading"));
  EXPECT_EQ(world.engine().activeSceneName(), "Login");
}

TEST_F(Login, TheSocialPathRunsWhenBothMarkersAreStored) {
  UiDriver::Click(world, "Canvas/objLogin/ButtonFacebook");
  ASSERT_TRUE(ReachMainScreen());
  EXPECT_TRUE(Prefs::HasKey(StringPlayerPrebs::IdTokenFacebook));
  Prefs::SetString(StringPlayerPrebs::IdTokenGoogle, "1");
  const std::string id = db().userData.userId;
  world.StepSeconds(2);
  world.Restart();
  Master::dateTimeNow = DateTime::MinValue();
  Start();
  ASSERT_TRUE(ReachMainScreen());
  world.StepSeconds(1);
  EXPECT_EQ(db().userData.userId, id) << "the social account, not a new Google one";
}
