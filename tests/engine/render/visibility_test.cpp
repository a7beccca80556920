/*
 * Drives a test world frame by frame and checks which visibility callbacks fire as objects cross
 * the main camera's view. View builds the world, the render system and the tagged camera. Creep
 * adds objects that carry a Renderer and a Watcher, and the watchers write to one shared list that
 * the tests compare in exact order. A changed position shows up in the reports only after Step has
 * run a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Renderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

// Kept outside the watchers because one can be destroyed before the assertions run; View empties
// it so that no test sees another's entries.
std::vector<std::string> reports;

class Watcher : public Behaviour {
 public:
  bool destroyWhenSeen = false;
  void OnBecameVisible() override {
    reports.push_back("visible " + gameObject().name());
    // Comes after the report, which still needs the name of the object being destroyed.
    if (destroyWhenSeen) engine().Destroy(gameObject());
  }
  void OnBecameInvisible() override { reports.push_back("invisible " + gameObject().name()); }
};

struct View {
  TestWorld world;
  View() {
    reports.clear();
    RenderSystem::Ensure(world.engine());
    GameObject& cam = world.engine().CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().orthographicSize = 5;  // sees x in [-8.9, 8.9], y in [-5, 5]
  }
  GameObject& Creep(const char* name, Vector2 at) {
    GameObject& o = world.engine().CreateGameObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<Renderer>();
    o.AddComponent<Watcher>();
    return o;
  }
};

}  // namespace

TEST(Visibility, ReportsEnteringAndLeavingTheMainCameraOnce) {
  View v;
  GameObject& drone = v.Creep("Drone", {20, 0});
  v.world.Step(3);
  EXPECT_TRUE(reports.empty());
  // Half a unit inside the edge counts: the bounds overlap the view.
  drone.transform().SetPosition({9.3f, 0});
  // The centre at 9.3 lies 0.4 past the 8.9 edge, so the report depends on the bounds reaching
  // that far left. Three frames in view must still give one report.
  v.world.Step(3);
  EXPECT_EQ(reports, (std::vector<std::string>{"visible Drone"}));
  EXPECT_TRUE(drone.GetComponent<Renderer>()->isVisible());
  drone.transform().SetPosition({0, -20});
  v.world.Step(3);
  // Hidden while in view, it leaves; shown again, it comes back.
  drone.transform().SetPosition({0, 0});
  v.world.Step();
  drone.SetActive(false);
  v.world.Step();
  drone.SetActive(true);
  v.world.Step();
  EXPECT_EQ(reports, (std::vector<std::string>{"visible Drone", "invisible Drone", "visible Drone",
                                               "invisible Drone", "visible Drone"}));
  // A switched-off renderer still counts by its bounds, so it can be switched on when seen.
  reports.clear();
  drone.GetComponent<Renderer>()->SetEnabled(false);
  drone.transform().SetPosition({30, 0});
  v.world.Step();
  drone.transform().SetPosition({0, 0});
  v.world.Step();
  EXPECT_EQ(reports, (std::vector<std::string>{"invisible Drone", "visible Drone"}));
}

TEST(Visibility, AHandlerMayDestroyWhatItSees) {
  View v;
  v.Creep("A", {0, 0}).GetComponent<Watcher>()->destroyWhenSeen = true;
  // B shows that destroying A from inside its callback does not make the pass skip another object.
  v.Creep("B", {1, 0});
  v.world.Step(3);
  EXPECT_EQ(reports, (std::vector<std::string>{"visible A", "visible B"}));
  EXPECT_EQ(v.world.Find("A"), nullptr);
}
