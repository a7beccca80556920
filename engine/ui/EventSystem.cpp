/*
 * Turns pointer, scroll and text input into calls on UI components. PointerDown raycasts and
 * records which objects take the press and the drag; PointerMove and PointerUp work from that
 * record, kept by pointer id until the release erases it. HandlerOwner searches upwards for a
 * handler, Execute calls those on one object, and ExecuteHierarchy does both. Handlers may destroy
 * objects, so the records hold Handles that are looked up again when needed. Text and editing keys
 * go to the selected object's InputField.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Touches.hpp"

namespace {

// True when the component is active, implements H and, if it is an EventTrigger, listens for that
// kind. Without the trigger test, a trigger with no such listener would end the search before a
// parent that has a handler. Use out only after a true result, as it may be set on a false one.
template <typename H>
bool Wants(Component& component, H*& out) {
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  if (!behaviour || !behaviour->isActiveAndEnabled()) return false;
  out = dynamic_cast<H*>(&component);
  if (!out) return false;
  // A trigger takes only the kinds it has listeners for.
  if (auto* trigger = dynamic_cast<EventTrigger*>(&component)) {
    // A new handler kind needs its own branch here, because the last else takes whatever is left
    // as Scroll.
    EventTriggerType type;
    if constexpr (std::is_same_v<H, IPointerDownHandler>)
      type = EventTriggerType::PointerDown;
    else if constexpr (std::is_same_v<H, IPointerUpHandler>)
      type = EventTriggerType::PointerUp;
    else if constexpr (std::is_same_v<H, IPointerClickHandler>)
      type = EventTriggerType::PointerClick;
    else if constexpr (std::is_same_v<H, IPointerEnterHandler>)
      type = EventTriggerType::PointerEnter;
    else if constexpr (std::is_same_v<H, IPointerExitHandler>)
      type = EventTriggerType::PointerExit;
    else if constexpr (std::is_same_v<H, IBeginDragHandler>)
      type = EventTriggerType::BeginDrag;
    else if constexpr (std::is_same_v<H, IDragHandler>)
      type = EventTriggerType::Drag;
    else if constexpr (std::is_same_v<H, IEndDragHandler>)
      type = EventTriggerType::EndDrag;
    else if constexpr (std::is_same_v<H, IDropHandler>)
      type = EventTriggerType::Drop;
    else
      type = EventTriggerType::Scroll;
    return trigger->Handles(type);
  }
  return true;
}

// The nearest object from start up its parents with a handler of that kind.
template <typename H>
GameObject* HandlerOwner(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    GameObject& object = t->gameObject();
    // A destroyed object ends the search; its parents are not asked.
    if (object.destroyed()) return nullptr;
    for (const auto& c : object.components()) {
      H* h = nullptr;
      if (Wants(*c, h)) return &object;
    }
  }
  return nullptr;
}

// Calls the handlers of that kind on this one object; true when there was one.
template <typename H, typename F>
bool Execute(GameObject* object, F&& call) {
  if (!object || object->destroyed()) return false;
  bool any = false;
  // A handler may add components; only those there at the start are called.
  std::vector<Component*> components;
  for (const auto& c : object->components()) components.push_back(c.get());
  for (Component* c : components) {
    H* h = nullptr;
    // Tested just before each call, so a component disabled by an earlier handler is passed over.
    if (!Wants(*c, h)) continue;
    any = true;
    call(*h);
  }
  return any;
}

// Only the nearest owner gets the event; it does not travel on to the parents. Returns that owner,
// or null when nobody handles it.
template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
  GameObject* owner = HandlerOwner<H>(start);
  if (owner) Execute<H>(owner, call);
  return owner;
}

}  // namespace

EventSystem::EventSystem() {
  // Touches is reached through static calls, so a new system clears what an earlier one may have
  // left.
  Touches::Reset();
}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Ensure(Engine& engine) {
  if (EventSystem* e = engine.GetSystem<EventSystem>()) return *e;
  return engine.AddSystem<EventSystem>();
}

// Fills out with the objects hit, those collected last coming first, so the front one is what
// Raycast returns. An object must be a raycast target, lie under the point inside its clip, and
// not be switched off by a canvas group.
void EventSystem::RaycastAll(Vector2 screen, std::vector<GameObject*>& out) const {
  out.clear();
  if (!Engine::HasCurrent()) return;
  items_.clear();
  UiTree::Collect(Engine::Current(), items_);
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    Graphic* g = it->graphic;
    if (!g->raycastTarget) continue;
    if (it->clipped && !it->clip.Contains(screen)) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt || !rt->ContainsScreenPoint(screen)) continue;
    if (!CanvasGroup::BlocksRaycastsOf(g->gameObject())) continue;
    // An object with several graphics is listed once, at the first one found.
    if (std::find(out.begin(), out.end(), &g->gameObject()) == out.end()) out.push_back(&g->gameObject());
  }
}

GameObject* EventSystem::Raycast(Vector2 screen) const {
  std::vector<GameObject*> hits;
  RaycastAll(screen, hits);
  return hits.empty() ? nullptr : hits.front();
}

// Answers from the hit at press time: a press that began on the UI still counts after sliding off
// it, and a hovering mouse does not count.
bool EventSystem::IsPointerOverUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed && it->second.data.pressedOnUi;
}

// Turns false once another object takes the drag, as PointerMove then clears pointerPress.
bool EventSystem::IsPressing(const GameObject& object) const {
  for (const auto& [id, p] : pointers_)
    if (p.pressed && p.data.pointerPress.Get() == &object) return true;
  return false;
}

bool EventSystem::IsPointerDown(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

EventSystem::Pointer& EventSystem::Get(int pointerId) {
  // Makes the record on first use, so a hovering mouse has one too. The queries use find, which
  // adds nothing.
  Pointer& p = pointers_[pointerId];
  p.data.pointerId = pointerId;
  return p;
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* old = selected_.Get();
  if (old == object) return;
  // Changed before the old object is told, so its handler already sees the new selection.
  selected_ = Handle<GameObject>(object);
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

// Sends exits first, then enters. Moving from one child of a panel to another, the first child
// hears exit and the second enter, while the panel hears nothing. A null hit makes everything
// hovered exit.
void EventSystem::UpdateHover(Pointer& p, GameObject* hit) {
  // The element under the pointer and its parents are "entered"; each hears enter and exit once.
  std::vector<GameObject*> chain;
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    chain.push_back(&t->gameObject());
  std::vector<Handle<GameObject>> stillHovered;
  for (const Handle<GameObject>& h : p.hovered) {
    GameObject* o = h.Get();
    if (!o) continue;
    if (std::find(chain.begin(), chain.end(), o) != chain.end()) {
      stillHovered.push_back(h);
      continue;
    }
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(p.data); });
  }
  // The chain runs from child to root, so going backwards lets parents enter before their
  // children.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* o = *it;
    const bool known = std::any_of(stillHovered.begin(), stillHovered.end(),
                                   [o](const Handle<GameObject>& h) { return h.Get() == o; });
    if (known) continue;
    stillHovered.push_back(Handle<GameObject>(o));
    Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p.data); });
  }
  p.hovered = std::move(stillHovered);
  p.data.pointerEnter = Handle<GameObject>(hit);
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
  Pointer& p = Get(pointerId);
  if (p.pressed) PointerUp(pointerId, p.data.position);  // a lost release
  // PointerUp erases the record, which leaves p dangling, so it is fetched again.
  Pointer& q = Get(pointerId);
  // Clears the last press and drag. The hovered list lies outside data and survives, so objects
  // already entered are not entered twice.
  q.data = PointerEventData{};
  q.data.pointerId = pointerId;
  q.data.position = q.data.pressPosition = screen;
  if (pointerId == 0) Input::SetPointerPosition(screen);
  Touches::Down(pointerId, screen);

  GameObject* hit = Raycast(screen);
  UpdateHover(q, hit);
  q.data.rawPointerPress = Handle<GameObject>(hit);
  q.data.pressedOnUi = hit != nullptr;
  // A press outside the selected object drops the selection; one on its children keeps it. Done
  // before the down handlers so that a selection they make is not cleared.
  if (GameObject* sel = selected_.Get(); sel && (!hit || !hit->transform().IsChildOf(sel->transform())))
    SetSelected(nullptr);

  GameObject* press = nullptr;
  if (hit) {
    press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(q.data); });
    // With no down handler, the click handler's owner counts as pressed, so that PointerUp can
    // still click it.
    if (!press) press = HandlerOwner<IPointerClickHandler>(hit);
  }
  q.data.pointerPress = Handle<GameObject>(press);
  // Looked for separately from the press, so a draggable parent can take over from a pressed
  // child.
  q.data.pointerDrag = Handle<GameObject>(hit ? HandlerOwner<IDragHandler>(hit) : nullptr);
  q.eligibleForClick = true;
  q.pressed = true;
  pointerDown.Raise(q.data);
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
  Pointer& p = Get(pointerId);
  // Needs the old position, so it comes before the overwrite.
  p.data.delta = screen - p.data.position;
  p.data.position = screen;
  if (pointerId == 0) Input::SetPointerPosition(screen);
  // Without a press there is only hover to update; a touch exists from down to up.
  if (!p.pressed) {
    UpdateHover(p, Raycast(screen));
    pointerMoved.Raise(p.data);
    return;
  }
  Touches::Move(pointerId, screen);
  UpdateHover(p, Raycast(screen));
  GameObject* drag = p.data.pointerDrag.Get();
  // Measured from where the press began, so slow moves add up: with a threshold of 10, steps of 4
  // in one direction start the drag at the third.
  if (drag && !p.data.dragging && (screen - p.data.pressPosition).Length() >= dragThreshold) {
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    p.data.dragging = true;
    // Another object took the drag: the press on this one is over, without a click.
    if (GameObject* press = p.data.pointerPress.Get(); press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
      p.eligibleForClick = false;
      // Keeps PointerUp from sending this object a second up.
      p.data.pointerPress.Reset();
    }
  }
  // The move that begins a drag also sends its first OnDrag.
  if (p.data.dragging)
    if (GameObject* d = p.data.pointerDrag.Get())
      Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p.data); });
  pointerMoved.Raise(p.data);
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) {
  auto found = pointers_.find(pointerId);
  if (found == pointers_.end() || !found->second.pressed) return;
  Pointer& p = found->second;
  p.data.delta = screen - p.data.position;
  p.data.position = screen;
  if (pointerId == 0) Input::SetPointerPosition(screen);
  Touches::Up(pointerId, screen);
  // Cleared before the handlers run, so IsPointerDown and IsPressing already report the release to
  // them.
  p.pressed = false;

  GameObject* hit = Raycast(screen);
  GameObject* press = p.data.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
  // Clicks when the nearest click handler under the release is the pressed object: letting go over
  // a button's label still clicks, sliding off the button does not.
  if (press && p.eligibleForClick && press == HandlerOwner<IPointerClickHandler>(hit))
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
  if (p.data.dragging) {
    // The drop comes before the end of the drag, so the dragged object can see in OnEndDrag what
    // the drop did.
    if (hit) ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(p.data); });
    if (GameObject* d = p.data.pointerDrag.Get())
      Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
  }
  // A lifted finger is over nothing any more.
  UpdateHover(p, nullptr);
  // Copied because erase destroys the record that p refers to. Listeners of pointerUp then find
  // the pointer already gone.
  const PointerEventData done = p.data;
  pointers_.erase(pointerId);
  pointerUp.Raise(done);
}

// Uses a record of its own, so a press under way is not disturbed. Listeners of pointerScrolled
// are told over the UI as well; pressedOnUi lets them tell the difference.
void EventSystem::Scroll(Vector2 screen, float delta) {
  PointerEventData data;
  data.pointerId = -1;
  data.position = screen;
  data.scrollDelta = delta;
  GameObject* hit = Raycast(screen);
  data.pressedOnUi = hit != nullptr;
  data.pointerEnter = Handle<GameObject>(hit);
  if (hit) ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
  pointerScrolled.Raise(data);
}

void EventSystem::TypeText(std::string_view utf8) {
  // Text is dropped when nothing is selected or the selected object has no InputField.
  if (GameObject* sel = selected_.Get())
    if (InputField* field = sel->GetComponent<InputField>()) field->Type(utf8);
}

void EventSystem::Backspace() {
  if (GameObject* sel = selected_.Get())
    if (InputField* field = sel->GetComponent<InputField>()) field->Backspace();
}

void EventSystem::Submit() {
  if (GameObject* sel = selected_.Get())
    if (InputField* field = sel->GetComponent<InputField>()) field->Submit();
}

// Forgets pointers and selection without calling exit, up or deselect handlers.
void EventSystem::SceneUnloading() {
  pointers_.clear();
  selected_.Reset();
  Touches::Reset();
}
