#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Camera;
class GameObject;
struct PointerEventData;

// The editor's camera: drag on empty ground to pan, pinch or turn the wheel to zoom, touch a
// scene object to pick it and drag it about. Touches that began on the UI do not pan or pick.
// Events, in order for one gesture: selected (after deselected for the object held before),
// moveStarted, moved on each step, moveEnded with where the object started; a tap on empty
// ground raises deselected. Lives on the camera's object and listens to the event system.
class TouchCamera : public Behaviour {
 public:
  // Returns the object at a world point, or null. The default takes the topmost renderer
  // (highest sorting order) whose bounds hold the point, on a layer of pickLayerMask.
  std::function<GameObject*(Vector2 world)> picker;
  unsigned pickLayerMask = 0xFFFFFFFFu;
  bool panEnabled = true;
  bool zoomEnabled = true;
  float minOrthographicSize = 3;
  float maxOrthographicSize = 10;
  float wheelZoomStep = 0.5f;  // size change per wheel step
  // A dragged object moves in steps of this size (0 for smooth moves).
  float dragSnap = 0;
  // The pointer must move this far (screen pixels) before a picked object starts moving.
  float moveThreshold = 10;
  bool usePanBounds = false;
  Rect panBounds;  // where the camera's centre may go

  Event<GameObject&> selected;
  Event<GameObject&> moveStarted;
  Event<GameObject&> moved;
  Event<Vector2, GameObject&> moveEnded;  // start position, object
  Event<GameObject&> deselected;

  GameObject* selection() const { return selected_.Get(); }
  GameObject* draggedObject() const { return dragged_.Get(); }
  // Selects an object now (its selected event is raised before this returns).
  void Select(GameObject& object);
  // Drops the current selection (deselected is raised when there was one).
  void Deselect();
  // The current touch now drags this object (a new object pulled out of a palette).
  void StartDrag(GameObject& object);
  void SetDraggedObject(GameObject* object);
  // The current touch works on the scene (drawing): it does not pan the view.
  void MarkTouchDraggingObject() { touchOnObject_ = true; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Down(const PointerEventData& data);
  void Move(const PointerEventData& data);
  void Up(const PointerEventData& data);
  void Scrolled(const PointerEventData& data);
  GameObject* Pick(Vector2 world) const;
  Vector2 ToWorld(Vector2 screen) const;
  void Zoom(float newSize);
  void ClampPan();

  Handle<GameObject> selected_;
  Handle<GameObject> dragged_;
  Vector2 dragStart_;   // object position when its drag began
  Vector2 grabOffset_;  // object position minus the pointer's world position
  bool moving_ = false;
  bool touchOnObject_ = false;
  bool primaryDown_ = false;
  bool primaryOnUi_ = false;
  bool primaryMoved_ = false;
  Vector2 primaryPress_;
  bool secondDown_ = false;
  Vector2 primaryPos_, secondPos_;
  Subscription downSub_, moveSub_, upSub_, scrollSub_;
};
