#pragma once
#include <string_view>

#include "engine/core/Math.hpp"

class TestWorld;

// Drives the UI through the event system as a finger would: every touch is hit-tested, so a
// panel lying over the target takes it. Paths are object paths from a root ("Canvas/Panel/Button").
// Each gesture steps one frame after every touch change, as a real finger spans frames.
namespace UiDriver {

// The screen centre of a UI element; false (and a test failure) when the path names nothing.
bool CenterOf(TestWorld& world, std::string_view path, Vector2& out);
// A tap at the element's centre; false when the path names no visible element.
bool Click(TestWorld& world, std::string_view path);
void Tap(TestWorld& world, Vector2 screen);
// Press at one element, move in steps to the other, release there.
bool Drag(TestWorld& world, std::string_view fromPath, std::string_view toPath, int steps = 5);
void Drag(TestWorld& world, Vector2 from, Vector2 to, int steps = 5);

}  // namespace UiDriver
