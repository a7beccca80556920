/*
 * Turns pointer events into picking, dragging, panning and zooming. Pointer 0 leads each gesture:
 * its press picks an object or leaves the touch free to pan, its moves drag or pan, and its
 * release ends the drag or counts as a tap. Another pointer matters only while pointer 0 is down,
 * and then it pinches. State is updated before most events are raised, because handlers may call
 * back into this class.
 */
#include "engine/render/TouchCamera.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"

void TouchCamera::OnEnable() {
  EventSystem* events = engine().GetSystem<EventSystem>();
  if (!events) {
    Log::Warning("touch camera: no event system, touches will not reach it");
    return;
  }
  downSub_ = events->pointerDown.Subscribe(*this, [this](const PointerEventData& d) { Down(d); });
  moveSub_ = events->pointerMoved.Subscribe(*this, [this](const PointerEventData& d) { Move(d); });
  upSub_ = events->pointerUp.Subscribe(*this, [this](const PointerEventData& d) { Up(d); });
  scrollSub_ = events->pointerScrolled.Subscribe(*this, [this](const PointerEventData& d) { Scrolled(d); });
}

void TouchCamera::OnDisable() {
  downSub_.Reset();
  moveSub_.Reset();
  upSub_.Reset();
  scrollSub_.Reset();
  // A release that comes while disabled is not heard, so a press left set here would make later
  // moves pan or drag without a finger down.
  primaryDown_ = secondDown_ = false;
}

Vector2 TouchCamera::ToWorld(Vector2 screen) const {
  const Camera* camera = GetComponent<Camera>();
  return camera ? camera->ScreenToWorld(screen) : screen;
}

GameObject* TouchCamera::Pick(Vector2 world) const {
  if (picker) return picker(world);
  std::vector<Renderer*> renderers;
  engine().FindObjectsOfType(renderers);
  Renderer* best = nullptr;
  for (Renderer* r : renderers) {
    // Masking the layer with 31 keeps the shift within the mask's 32 bits.
    if (!r->enabled() || !((pickLayerMask >> (r->gameObject().layer() & 31)) & 1u)) continue;
    if (!r->WorldBounds().Contains(world)) continue;
    // On equal sorting orders the later renderer in the list wins: of orders 1, 3, 3 the last is
    // taken.
    if (!best || r->sortingOrder >= best->sortingOrder) best = r;
  }
  return best ? &best->gameObject() : nullptr;
}

void TouchCamera::Select(GameObject& object) {
  GameObject* old = selected_.Get();
  // The old object is let go before its event, so a handler that asks for selection() gets null.
  // Selecting the same object again raises only selected.
  if (old && old != &object) {
    selected_.Reset();
    deselected.Raise(*old);
  }
  selected_ = Handle<GameObject>(&object);
  selected.Raise(object);
}

void TouchCamera::Deselect() {
  GameObject* old = selected_.Get();
  selected_.Reset();
  dragged_.Reset();
  moving_ = false;
  if (old) deselected.Raise(*old);
}

void TouchCamera::StartDrag(GameObject& object) {
  dragged_ = Handle<GameObject>(&object);
  dragStart_ = object.transform().position();
  // Keeps the object from jumping to the finger: grabbed at x 4 with its position at x 5, the
  // offset is 1, and a finger at x 6 puts it at 7. With no touch down the offset is zero.
  grabOffset_ = primaryDown_ ? dragStart_ - ToWorld(primaryPos_) : Vector2{};
  moving_ = false;
  touchOnObject_ = true;
}

void TouchCamera::SetDraggedObject(GameObject* object) {
  if (!object) {
    dragged_.Reset();
    moving_ = false;
    return;
  }
  StartDrag(*object);
}

void TouchCamera::Down(const PointerEventData& d) {
  if (d.pointerId != 0) {
    if (primaryDown_ && !d.pressedOnUi) {
      secondDown_ = true;
      secondPos_ = d.position;
    }
    return;
  }
  primaryDown_ = true;
  primaryOnUi_ = d.pressedOnUi;
  primaryMoved_ = false;
  primaryPress_ = primaryPos_ = d.position;
  // Cleared on each new press, so a mark set through MarkTouchDraggingObject before this runs is
  // lost; it has to be set during the touch it concerns.
  touchOnObject_ = false;
  dragged_.Reset();
  moving_ = false;
  if (primaryOnUi_) return;
  if (GameObject* picked = Pick(ToWorld(d.position))) {
    Select(*picked);
    StartDrag(*picked);
  }
}

void TouchCamera::Move(const PointerEventData& d) {
  Camera* camera = GetComponent<Camera>();
  if (d.pointerId != 0) {
    if (!secondDown_ || !primaryDown_ || !camera) return;
    // Pinch: the size follows the change of distance between the fingers.
    const float before = Vector2::Distance(primaryPos_, secondPos_);
    secondPos_ = d.position;
    const float after = Vector2::Distance(primaryPos_, secondPos_);
    // Fingers moving apart shrink the view: size 8 with the distance going from 100 to 200 gives 8
    // * 100 / 200 = 4. Distances of a pixel or less are passed over, which also rules out dividing
    // by zero.
    if (zoomEnabled && before > 1 && after > 1) Zoom(camera->orthographicSize * before / after);
    return;
  }
  if (!primaryDown_) return;
  const Vector2 previous = primaryPos_;
  primaryPos_ = d.position;
  // Measured from the press point and never unset during the touch, so coming back to the start
  // does not turn a drag into a tap.
  if ((d.position - primaryPress_).Length() >= moveThreshold) primaryMoved_ = true;
  if (GameObject* object = dragged_.Get()) {
    if (!moving_) {
      if (!primaryMoved_) return;
      moving_ = true;
      moveStarted.Raise(*object);
      // A moveStarted handler may have dropped or destroyed the object, so the handle is asked
      // again before the object is used.
      if (!dragged_) return;
    }
    Vector2 p = ToWorld(d.position) + grabOffset_;
    // Snaps to a grid from the world's origin, not from the drag's start: with step 0.5, 1.3
    // becomes 2.6 steps, rounded to 3, so 1.5.
    if (dragSnap > 0) p = {std::round(p.x / dragSnap) * dragSnap, std::round(p.y / dragSnap) * dragSnap};
    if (!(p == object->transform().position())) {
      object->transform().SetPosition(p);
      moved.Raise(*object);
    }
    return;
  }
  if (primaryOnUi_ || touchOnObject_ || secondDown_ || !panEnabled || !camera) return;
  // The ground under the finger stays under the finger.
  const Vector2 delta = ToWorld(d.position) - ToWorld(previous);
  transform().SetPosition(transform().position() - delta);
  ClampPan();
}

void TouchCamera::Up(const PointerEventData& d) {
  if (d.pointerId != 0) {
    secondDown_ = false;
    return;
  }
  if (!primaryDown_) return;
  primaryDown_ = false;
  if (GameObject* object = dragged_.Get()) {
    const bool wasMoving = moving_;
    moving_ = false;
    // The drag is over before moveEnded is raised, so a handler that starts another drag does not
    // have it wiped afterwards.
    dragged_.Reset();
    if (wasMoving) moveEnded.Raise(dragStart_, *object);
    return;
  }
  // A tap on empty ground lets go of the selection.
  if (!primaryOnUi_ && !primaryMoved_ && !touchOnObject_) Deselect();
}

void TouchCamera::Scrolled(const PointerEventData& d) {
  Camera* camera = GetComponent<Camera>();
  if (d.pressedOnUi || !zoomEnabled || !camera) return;
  Zoom(camera->orthographicSize - d.scrollDelta * wheelZoomStep);
}

void TouchCamera::Zoom(float newSize) {
  if (Camera* camera = GetComponent<Camera>())
    camera->orthographicSize = Mathf::Clamp(newSize, minOrthographicSize, maxOrthographicSize);
}

void TouchCamera::ClampPan() {
  if (!usePanBounds) return;
  const Vector2 p = transform().position();
  transform().SetPosition({Mathf::Clamp(p.x, panBounds.x, panBounds.x + panBounds.width),
                           Mathf::Clamp(p.y, panBounds.y, panBounds.y + panBounds.height)});
}
