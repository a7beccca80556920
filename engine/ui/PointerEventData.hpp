#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class GameObject;

// What a pointer (a touch or the mouse) is doing, as handed to the handlers. Positions are
// screen pixels, origin bottom-left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;          // since the last event of this pointer
  Vector2 pressPosition;  // where it went down
  float scrollDelta = 0;
  bool dragging = false;
  bool pressedOnUi = false;            // the press began on a UI element
  Handle<GameObject> pointerPress;     // the object that took the press (down or click handler)
  Handle<GameObject> pointerDrag;      // the object that takes the drag
  Handle<GameObject> pointerEnter;     // the UI element under the pointer
  Handle<GameObject> rawPointerPress;  // the UI element hit at the press
};
