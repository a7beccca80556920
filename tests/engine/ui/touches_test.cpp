#include <gtest/gtest.h>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Touches.hpp"
#include "tests/support/TestWorld.hpp"

// Code that reads fingers each frame sees a press, a move and a lift in the frames after them.
TEST(Touches, PhasesAreSeenInTheFrameAfterTheChange) {
  TestWorld world;
  EventSystem& events = EventSystem::Ensure(world.engine());
  world.Step();
  events.PointerDown(0, {100, 100});
  EXPECT_EQ(Touches::touchCount(), 0);  // not until the next frame
  world.Step();
  ASSERT_EQ(Touches::touchCount(), 1);
  EXPECT_EQ(Touches::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Touches::GetPointerDown());
  events.PointerMove(0, {110, 100});
  events.PointerMove(0, {115, 104});
  world.Step();
  EXPECT_EQ(Touches::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Touches::GetTouch(0).deltaPosition, (Vector2{15, 4}));
  EXPECT_FALSE(Touches::GetPointerDown());
  world.Step();
  EXPECT_EQ(Touches::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Touches::GetTouch(0).deltaPosition, Vector2{});
  // A second finger down and up between two frames: Began, then Ended.
  events.PointerDown(1, {300, 300});
  events.PointerUp(1, {300, 300});
  world.Step();
  ASSERT_EQ(Touches::touchCount(), 2);
  EXPECT_EQ(Touches::GetTouch(1).phase, TouchPhase::Began);
  world.Step();
  EXPECT_EQ(Touches::GetTouch(1).phase, TouchPhase::Ended);
  world.Step();
  EXPECT_EQ(Touches::touchCount(), 1);
}
