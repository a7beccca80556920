/*
 * Turns object paths into screen points and sends touches there through the event system, always
 * as pointer 0. The path versions look up their points first and then hand over to the versions
 * that take points, so a failed lookup sends no touch.
 */
#include "tests/support/UiDriver.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/TestWorld.hpp"

namespace UiDriver {

bool CenterOf(TestWorld& world, std::string_view path, Vector2& out) {
  GameObject* object = world.Find(path);
  if (!object) {
    ADD_FAILURE() << "no UI object at " << path;
    return false;
  }
  // Find also returns inactive objects, so visibility needs its own check.
  if (!object->activeInHierarchy()) {
    ADD_FAILURE() << "UI object " << path << " is hidden";
    return false;
  }
  RectTransform* rt = object->GetComponent<RectTransform>();
  if (!rt) {
    ADD_FAILURE() << path << " is not a UI element";
    return false;
  }
  out = rt->ScreenCenter();
  return true;
}

void Tap(TestWorld& world, Vector2 screen) {
  EventSystem& events = EventSystem::Ensure(world.engine());
  events.PointerDown(0, screen);
  world.Step();
  events.PointerUp(0, screen);
  world.Step();
}

bool Click(TestWorld& world, std::string_view path) {
  Vector2 at;
  if (!CenterOf(world, path, at)) return false;
  Tap(world, at);
  return true;
}

void Drag(TestWorld& world, Vector2 from, Vector2 to, int steps) {
  EventSystem& events = EventSystem::Ensure(world.engine());
  // At least one step avoids a division by zero below and ensures a move that reaches the target.
  if (steps < 1) steps = 1;
  events.PointerDown(0, from);
  world.Step();
  for (int i = 1; i <= steps; ++i) {
    // Counting from 1 makes the last move land on the target: five steps give 20, 40, 60, 80 and
    // 100 percent of the way.
    events.PointerMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    world.Step();
  }
  events.PointerUp(0, to);
  world.Step();
}

bool Drag(TestWorld& world, std::string_view fromPath, std::string_view toPath, int steps) {
  Vector2 from, to;
  if (!CenterOf(world, fromPath, from) || !CenterOf(world, toPath, to)) return false;
  Drag(world, from, to, steps);
  return true;
}

}  // namespace UiDriver
