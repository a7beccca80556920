/*
 * Tests picking, dragging, panning and zooming by touch, driving the camera through the same
 * pointer events a finger would cause. A shared harness subscribes to the five events of the touch
 * camera and writes each as a line of text, so a test can compare the whole sequence at once. The
 * tests then check where objects and the camera ended up, including when the touch begins on the
 * UI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Renderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TouchCamera.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

namespace {

struct Editor {
  TestWorld world;
  EventSystem* events;
  Camera* camera;
  TouchCamera* touch;
  std::vector<std::string> log;
  // Declared after log and world, so the subscriptions are destroyed before the things their
  // handlers use. The handlers capture this, so an Editor must not be copied or moved.
  std::vector<Subscription> subs;

  Editor() {
    events = &EventSystem::Ensure(world.engine());
    GameObject& cam = world.engine().CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<Camera>();
    touch = &cam.AddComponent<TouchCamera>();
    // Dragged objects land on whole units, which makes the end positions exact.
    touch->dragSnap = 1;
    subs.push_back(
        touch->selected.Subscribe([this](GameObject& o) { log.push_back("selected " + o.name()); }));
    subs.push_back(
        touch->moveStarted.Subscribe([this](GameObject& o) { log.push_back("started " + o.name()); }));
    subs.push_back(touch->moved.Subscribe([this](GameObject& o) {
      // A drag raises this event many times, and repeats in a row are folded into one line. back()
      // needs a log that is not empty; in these drags the "started" line comes first.
      if (log.back() != "moved " + o.name()) log.push_back("moved " + o.name());
    }));
    subs.push_back(touch->moveEnded.Subscribe([this](Vector2 from, GameObject& o) {
      log.push_back("ended " + o.name() + " from " + std::to_string(int(from.x)) + "," +
                    std::to_string(int(from.y)));
    }));
    subs.push_back(
        touch->deselected.Subscribe([this](GameObject& o) { log.push_back("deselected " + o.name()); }));
  }
  GameObject& Tile(const char* name, Vector2 at) {
    GameObject& o = world.engine().CreateGameObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<Renderer>();
    return o;
  }
  // The result depends on where the camera is now, so a point taken before a pan or zoom no longer
  // marks the same ground afterwards.
  Vector2 ScreenOf(Vector2 worldPoint) const { return camera->WorldToScreen(worldPoint); }
};

}  // namespace

TEST(TouchCamera, PickingRaisesSelectionEventsInOrder) {
  Editor e;
  GameObject& turret = e.Tile("Turret", {0, 0});
  e.Tile("Mine", {3, 0});
  UiDriver::Tap(e.world, e.ScreenOf({0, 0}));
  UiDriver::Tap(e.world, e.ScreenOf({3, 0}));  // a new pick lets go of the old one first
  // The press at the start picks Mine again although it is already selected, which gives a second
  // "selected Mine" with no "deselected" between. The drop at {5.2, 1.1} snaps to {5, 1}.
  UiDriver::Drag(e.world, e.ScreenOf({3, 0}), e.ScreenOf({5.2f, 1.1f}));
  UiDriver::Tap(e.world, e.ScreenOf({-4, -3}));  // empty ground
  EXPECT_EQ(e.log, (std::vector<std::string>{"selected Turret", "deselected Turret", "selected Mine",
                                             "selected Mine", "started Mine", "moved Mine",
                                             "ended Mine from 3,0", "deselected Mine"}));
  // Moves snap to whole cells.
  EXPECT_EQ(e.world.Find("Mine")->transform().position(), (Vector2{5, 1}));

  // Selecting from code raises its event before the call returns.
  e.log.clear();
  e.touch->Select(turret);
  EXPECT_EQ(e.log, (std::vector<std::string>{"selected Turret"}));
  e.touch->Deselect();
  // With nothing selected, a second call raises no event.
  e.touch->Deselect();
  EXPECT_EQ(e.log, (std::vector<std::string>{"selected Turret", "deselected Turret"}));
}

TEST(TouchCamera, DragOnEmptyGroundPansAndTheWheelZooms) {
  Editor e;
  // Taken before the drag, because the drag moves the camera that converts it.
  const Vector2 grab = e.ScreenOf({2, 1});
  UiDriver::Drag(e.world, grab, grab + Vector2{128, 0});
  // The ground that was under the finger is under it again.
  const Vector2 under = e.camera->ScreenToWorld(grab + Vector2{128, 0});
  EXPECT_NEAR(under.x, 2, 1e-3f);
  EXPECT_NEAR(under.y, 1, 1e-3f);
  EXPECT_TRUE(e.log.empty());

  e.events->Scroll({640, 360}, 2);
  EXPECT_FLOAT_EQ(e.camera->orthographicSize, 4);
  // Far more scrolling than the range holds, so the size must stop at its limit; the next call
  // does the same the other way.
  e.events->Scroll({640, 360}, 20);
  EXPECT_FLOAT_EQ(e.camera->orthographicSize, e.touch->minOrthographicSize);
  e.events->Scroll({640, 360}, -40);
  EXPECT_FLOAT_EQ(e.camera->orthographicSize, e.touch->maxOrthographicSize);
}

TEST(TouchCamera, TouchesOnTheUiNeitherPickNorPan) {
  Editor e;
  e.Tile("Turret", {0, 0});
  GameObject& canvas = UiBuilder::Canvas(e.world.engine());
  UiBuilder::AddImage(canvas.transform(), "Palette", Color::White(), {0, 0}, {200, 200});
  UiDriver::Tap(e.world, {640, 360});
  // The palette covers x from 540 to 740, so the whole drag stays on it. The turret lies right
  // beneath, and would be picked if the touch got through.
  UiDriver::Drag(e.world, {640, 360}, {700, 360});
  EXPECT_TRUE(e.log.empty());
  EXPECT_EQ(e.camera->transform().position(), Vector2{});

  // A palette pulls a new object out: the touch that began on the UI now drags it.
  GameObject& fresh = e.Tile("Fresh", {0, 0});
  e.events->PointerDown(0, {640, 360});
  // StartDrag raises no event by itself: "selected" is logged before "started" although this call
  // comes first.
  e.touch->StartDrag(fresh);
  e.touch->Select(fresh);
  e.events->PointerMove(0, e.ScreenOf({4, 2}));
  e.events->PointerUp(0, e.ScreenOf({4, 2}));
  // No "deselected" follows: an object stays selected after it is dropped.
  EXPECT_EQ(e.log, (std::vector<std::string>{"selected Fresh", "started Fresh", "moved Fresh",
                                             "ended Fresh from 0,0"}));
  EXPECT_EQ(fresh.transform().position(), (Vector2{4, 2}));
}
