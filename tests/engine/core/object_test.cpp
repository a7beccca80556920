/*
 * Checks what becomes of objects over scene loads and destruction, and how handles, messages,
 * parenting and templates behave. Hub keeps one instance alive through a static pointer, and
 * Listener stores what a message brings. Destruction is completed by a frame, so the tests step
 * the world before they look at the result.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
// A manager that survives scene loads; a later copy removes itself, as the game's hubs do.
class Hub : public Behaviour {
 public:
  static inline Hub* instance = nullptr;
  // A second copy asks for its own destruction and returns before the assignment, so the pointer
  // stays with the first.
  void Awake() override {
    engine().DontDestroyOnLoad(gameObject());
    if (instance && instance != this) {
      engine().Destroy(gameObject());
      return;
    }
    instance = this;
  }
  // Only the registered hub clears the pointer. Without the comparison, the end of a later copy
  // would wipe out the entry of the one still alive.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

class Listener : public Behaviour {
 public:
  int level = 0;
  // The cast needs exactly an int and throws std::bad_any_cast for another type, so a sender must
  // not pass a long or a float. Other message names are ignored.
  void OnMessage(std::string_view name, const std::any& arg) override {
    if (name == "SetLevelEnemy") level = std::any_cast<int>(arg);
  }
};
}  // namespace

TEST(Objects, PersistentManagerSurvivesASceneLoadAndItsLaterCopyRemovesItself) {
  TestWorld world;
  world.engine().RegisterScene("Login", [](Engine& e) {
    e.CreateGameObject("Master").AddComponent<Hub>();
    e.CreateGameObject("Button");
  });
  world.engine().RegisterScene("MainScreen", [](Engine& e) { e.CreateGameObject("Menu"); });
  world.LoadScene("Login");
  Hub* first = Hub::instance;
  // Ends the test here, since the comparisons below would mean nothing if no hub had been
  // registered.
  ASSERT_NE(first, nullptr);
  world.LoadScene("MainScreen");
  EXPECT_EQ(world.engine().activeSceneName(), "MainScreen");
  EXPECT_EQ(Hub::instance, first);
  EXPECT_EQ(world.Find("Button"), nullptr);
  world.LoadScene("Login");
  // Loading the scene again made a second hub. This frame carries out its destruction before the
  // hubs are counted.
  world.Step();
  EXPECT_EQ(Hub::instance, first);
  std::vector<Hub*> hubs;
  world.engine().FindObjectsOfType(hubs, true);
  EXPECT_EQ(hubs.size(), 1u);
}

TEST(Objects, HandleToADestroyedObjectReadsAsGone) {
  TestWorld world;
  GameObject& object = world.engine().CreateGameObject("Mecha");
  Listener& listener = object.AddComponent<Listener>();
  Handle<Listener> handle(&listener);
  EXPECT_EQ(handle.Get(), &listener);
  world.engine().Destroy(object);
  world.Step();
  // The handle answers null once the object is gone. The plain reference gets no such notice and
  // must not be used after the step.
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_FALSE(handle);
}

TEST(Objects, SendMessageReachesBehaviours) {
  TestWorld world;
  GameObject& object = world.engine().CreateGameObject("Creep");
  Listener& listener = object.AddComponent<Listener>();
  object.SendMessage("SetLevelEnemy", std::any(3));
  EXPECT_EQ(listener.level, 3);
}

TEST(Objects, TransformsComposeAndKeepWorldPositionWhenReparented) {
  TestWorld world;
  GameObject& parent = world.engine().CreateGameObject("P");
  GameObject& child = world.engine().CreateGameObject("C", &parent.transform());
  parent.transform().SetPosition({10, 0});
  parent.transform().SetLocalRotation(90);
  child.transform().SetLocalPosition({1, 0});
  // The parent's turn of 90 degrees takes the child's local (1, 0) to (0, 1), and its position
  // moves that to (10, 1).
  EXPECT_NEAR(child.transform().position().x, 10, 1e-4);
  EXPECT_NEAR(child.transform().position().y, 1, 1e-4);
  // Without a parent the old local (1, 0) would put the child somewhere else, so its local values
  // have to change for the world position to stay. It is now a root, found as "C" and no longer as
  // "P/C".
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().position().y, 1, 1e-4);
  EXPECT_EQ(world.engine().FindByPath("C"), &child);
  EXPECT_EQ(world.Find("P/C"), nullptr);
}

TEST(Objects, UnknownTemplateGivesNullAndALoggedError) {
  TestWorld world;
  // Failure comes back as null and not as an exception, so a caller has to test the result before
  // using it.
  EXPECT_EQ(world.engine().Instantiate("Nope"), nullptr);
  EXPECT_NE(Log::Captured().find("no template named 'Nope'"), std::string::npos);
}
