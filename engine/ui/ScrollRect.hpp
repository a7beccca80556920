#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UiEvent.hpp"

class RectTransform;

// Content larger than its viewport, moved by dragging or the wheel and held so that it always
// covers the viewport (content smaller than the viewport sits at its top-left). Positions are
// normalized: horizontal 0 at the left, vertical 1 at the top.
class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // its own rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 30;  // pixels per wheel step
  UiEvent<Vector2> onValueChanged;
  UiEvent<> onEndDrag;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  // How far the content is scrolled from its start (top or left), in pixels.
  Vector2 scrollOffset() const;
  void SetScrollOffset(Vector2 offset);
  // The most it can scroll on each axis.
  Vector2 maxScrollOffset() const;
  bool dragging() const { return dragging_; }

  RectTransform* viewRect() const;

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  void MoveBy(Vector2 pixels);
  bool dragging_ = false;
};
