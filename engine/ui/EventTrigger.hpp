/*
 * Turns each pointer handler call into an invoke of one listener list. The kind of event is the
 * index into a fixed array of lists, so On hands out the list that the matching handler later
 * invokes, and Handles looks at that same list to tell whether anyone listens. The event data
 * passes by reference through to the listeners, so they all work on the sender's object and see
 * each other's changes.
 */
#pragma once
#include <array>
#include "engine/core/Component.hpp"

#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UiEvent.hpp"

// The values index entries_, so they must stay contiguous from 0. A new kind needs a larger array
// as well as its own handler.
enum class EventTriggerType {
  PointerDown,
  PointerUp,
  PointerClick,
  PointerEnter,
  PointerExit,
  BeginDrag,
  Drag,
  EndDrag,
  Drop,
  Scroll
};

// Pointer events handled by listeners added in code (a begin-drag trigger on a card). It takes
// only the kinds that have listeners, so an object with a click trigger still lets a drag
// through to the scroll view under it.
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
 public:
  UiEvent<PointerEventData&>& On(EventTriggerType type) { return entries_[static_cast<std::size_t>(type)]; }
  bool Handles(EventTriggerType type) const {
    return entries_[static_cast<std::size_t>(type)].SubscriberCount() > 0;
  }
  // Empties the lists in place, so a reference obtained earlier from On stays valid and can take
  // new listeners.
  void Clear() {
    for (auto& e : entries_) e.RemoveAllListeners();
  }

  void OnPointerDown(PointerEventData& d) override { On(EventTriggerType::PointerDown).Invoke(d); }
  void OnPointerUp(PointerEventData& d) override { On(EventTriggerType::PointerUp).Invoke(d); }
  void OnPointerClick(PointerEventData& d) override { On(EventTriggerType::PointerClick).Invoke(d); }
  void OnPointerEnter(PointerEventData& d) override { On(EventTriggerType::PointerEnter).Invoke(d); }
  void OnPointerExit(PointerEventData& d) override { On(EventTriggerType::PointerExit).Invoke(d); }
  void OnBeginDrag(PointerEventData& d) override { On(EventTriggerType::BeginDrag).Invoke(d); }
  void OnDrag(PointerEventData& d) override { On(EventTriggerType::Drag).Invoke(d); }
  void OnEndDrag(PointerEventData& d) override { On(EventTriggerType::EndDrag).Invoke(d); }
  void OnDrop(PointerEventData& d) override { On(EventTriggerType::Drop).Invoke(d); }
  void OnScroll(PointerEventData& d) override { On(EventTriggerType::Scroll).Invoke(d); }

 private:
  std::array<UiEvent<PointerEventData&>, 10> entries_;
};
