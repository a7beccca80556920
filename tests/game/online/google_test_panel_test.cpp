// The stand-alone Google sign-in panel, reached as a scene of its own and pressed as a tester does.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/LocalIdentityProvider.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Text.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

namespace {

struct GoogleTestPanel : ::testing::Test {
  TestWorld world;
  void SetUp() override {
    world.UseEmbeddedBackend(world.dataDir() / "backend.db");
    // The scenes must be registered before one is loaded by name.
    SceneRegistry::RegisterAll(world.engine());
    world.LoadScene(SceneRegistry::kGooglePlusLogin);
    world.Step(2);
  }
  std::string Status() { return world.Find("Canvas/Status")->GetComponent<Text>()->text; }
  // A missing object counts as not shown, so a false result does not prove that the path exists;
  // the test also expects both panels to be shown at some point.
  bool Shown(const char* path) {
    GameObject* o = world.Find(path);
    return o && o->activeInHierarchy();
  }
  void SignIn() {
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(UiDriver::Click(world, "Canvas/sceneLogin/ButtonLoginGoogle"));
    world.StepSeconds(1);
  }
};

TEST_F(GoogleTestPanel, TellsEachOutcomeConnectsOnSuccessAndSignsOutAgain) {
  EXPECT_EQ(world.engine().activeSceneName(), SceneRegistry::kGooglePlusLogin);
  auto* local = dynamic_cast<LocalIdentityProvider*>(&Services::Google());
  ASSERT_NE(local, nullptr);
  // Scripted outcomes are used up in order, one per sign-in: the first is cancelled, the second
  // fails, and the third has no script and succeeds.
  local->ScriptGoogle(LocalIdentityProvider::Outcome::Cancel);
  local->ScriptGoogle(LocalIdentityProvider::Outcome::Fault);

  ASSERT_NO_FATAL_FAILURE(SignIn());
  EXPECT_EQ(Status(), "\nCalling SignIn\nCanceled");
  ASSERT_NO_FATAL_FAILURE(SignIn());
  EXPECT_NE(Status().find("\nCalling SignIn\nGot Error: " + std::to_string(LocalIdentityProvider::kFaultCode) + " "),
            std::string::npos)
      << Status();
  EXPECT_TRUE(Shown("Canvas/sceneLogin"));
  EXPECT_FALSE(Shown("Canvas/sceneMenu"));

  ASSERT_NO_FATAL_FAILURE(SignIn());
  const std::string status = Status();
  // Three sign-ins write two lines each. The sixth pushes out the first "Calling SignIn", so the
  // text now begins with the "Canceled" of the first attempt.
  EXPECT_EQ(status.rfind("\nCanceled\n", 0), 0u) << "the last five lines, the oldest first: " << status;
  EXPECT_NE(status.find("\nCalling SignIn\nWelcome: "), std::string::npos) << status;
  EXPECT_EQ(status.back(), '!');
  EXPECT_TRUE(Shown("Canvas/sceneMenu")) << "the backend account is connected";
  EXPECT_FALSE(Shown("Canvas/sceneLogin"));

  ASSERT_TRUE(UiDriver::Click(world, "Canvas/sceneMenu/ButtonSignOut"));
  world.Step();
  EXPECT_NE(Status().find("\nCalling SignOut"), std::string::npos);
  EXPECT_TRUE(Shown("Canvas/sceneLogin"));
  EXPECT_FALSE(Shown("Canvas/sceneMenu"));
}

}  // namespace
