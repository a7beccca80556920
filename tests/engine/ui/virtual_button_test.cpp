/*
 * Checks that touching a VirtualButton feeds the named button or axis in Input and that lifting,
 * hiding or disabling it stops that. The handlers are called directly on the components, so hit
 * testing plays no part until the last tap, which goes through UiDriver.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/VirtualButton.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

TEST(VirtualButton, HoldsItsButtonOrAxisWhileTouchedAndLetsGoWhenHidden) {
  TestWorld world;
  EventSystem::Ensure(world.engine());
  GameObject& canvas = UiBuilder::Canvas(world.engine());
  GameObject& jumpObject = UiBuilder::Element(canvas.transform(), "Jump", {200, 0}, {100, 100});
  jumpObject.AddComponent<Image>();
  auto& jump = jumpObject.AddComponent<VirtualButton>();
  jump.buttonName = "Jump";
  GameObject& leftObject = UiBuilder::Element(canvas.transform(), "Left", {-200, 0}, {100, 100});
  leftObject.AddComponent<Image>();
  auto& left = leftObject.AddComponent<VirtualButton>();
  left.axisName = "Horizontal";
  left.axisValue = -1;
  world.Step();

  PointerEventData touch;
  jump.OnPointerDown(touch);
  world.Step();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  world.Step();
  EXPECT_TRUE(Input::GetButton("Jump")) << "held while the finger stays";
  jump.OnPointerUp(touch);
  world.Step();
  EXPECT_FALSE(Input::GetButton("Jump"));

  // The axis is read without a step in between, both after the press and after hiding; the button
  // above is read after a step.
  left.OnPointerDown(touch);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
  leftObject.SetActive(false);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0) << "a hidden control lets go";

  jump.interactable = false;
  jump.OnPointerDown(touch);
  world.Step();
  EXPECT_FALSE(Input::GetButton("Jump")) << "a disabled control presses nothing";

  // Enabled again, because a control that presses nothing would pass the last two checks without
  // testing the release.
  jump.interactable = true;
  ASSERT_TRUE(UiDriver::Click(world, "Canvas/Jump"));  // a real tap goes down and up
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FALSE(jump.isHeld());
}
