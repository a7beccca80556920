#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UiTree.hpp"

// Routes the pointer to the UI. Each call acts at once, between frames (the window's event pump
// and tests call it): it hit-tests the point against the UI in draw order (the topmost raycast
// target wins, a panel group that blocks nothing lets it through) and sends the handler events.
// A press becomes a drag once it has moved dragThreshold pixels; a click needs the release over
// the object that took the press, and a drag that another object took cancels it. Order at a
// release: up, click, drop, end drag. Every pointer event is also raised as an engine event,
// with pressedOnUi telling whether the press began on the UI (the touch camera uses the rest).
// Pointer ids 0 and up are touches (the desktop's mouse button is touch 0).
class EventSystem : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;

  // The event system of the current engine, or null.
  static EventSystem* Current();
  // The engine's event system, added when missing.
  static EventSystem& Ensure(Engine& engine);

  float dragThreshold = 10;

  void PointerDown(int pointerId, Vector2 screen);
  void PointerMove(int pointerId, Vector2 screen);
  void PointerUp(int pointerId, Vector2 screen);
  // A wheel turn (positive away from the player) over the point.
  void Scroll(Vector2 screen, float delta);

  // Keyboard text for the selected input field.
  void TypeText(std::string_view utf8);
  void Backspace();
  void Submit();

  // The topmost UI element under the point that stops the pointer, or null.
  GameObject* Raycast(Vector2 screen) const;
  // Every such element, topmost first.
  void RaycastAll(Vector2 screen, std::vector<GameObject*>& out) const;
  bool IsPointerOverUI(Vector2 screen) const { return Raycast(screen) != nullptr; }
  // True while that pointer is down and its press began on the UI.
  bool IsPointerOverUI(int pointerId) const;
  bool IsPointerDown(int pointerId) const;
  // True while a pointer that went down on this object is still down (a button shown pressed).
  bool IsPressing(const GameObject& object) const;

  GameObject* selected() const { return selected_.Get(); }
  void SetSelected(GameObject* object);

  Event<const PointerEventData&> pointerDown;
  Event<const PointerEventData&> pointerMoved;
  Event<const PointerEventData&> pointerUp;
  Event<const PointerEventData&> pointerScrolled;

  void SceneUnloading() override;

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    bool eligibleForClick = false;
    std::vector<Handle<GameObject>> hovered;
  };
  void UpdateHover(Pointer& p, GameObject* hit);
  Pointer& Get(int pointerId);

  std::map<int, Pointer> pointers_;
  Handle<GameObject> selected_;
  mutable std::vector<UiTree::Item> items_;
};
