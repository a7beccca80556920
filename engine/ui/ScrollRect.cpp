#include "engine/ui/ScrollRect.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Vector2 ScrollRect::maxScrollOffset() const {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  const Rect cr = c->ScreenRect(), vr = v->ScreenRect();
  return {std::max(0.0f, cr.width - vr.width), std::max(0.0f, cr.height - vr.height)};
}

// Offset from the start: how far the content's left edge sits left of the viewport's, and its
// top edge above the viewport's.
Vector2 ScrollRect::scrollOffset() const {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  const Rect cr = c->ScreenRect(), vr = v->ScreenRect();
  return {vr.x - cr.x, (cr.y + cr.height) - (vr.y + vr.height)};
}

void ScrollRect::SetScrollOffset(Vector2 offset) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 max = maxScrollOffset();
  const Vector2 now = scrollOffset();
  Vector2 want{horizontal ? Mathf::Clamp(offset.x, 0, max.x) : now.x,
               vertical ? Mathf::Clamp(offset.y, 0, max.y) : now.y};
  if (!horizontal) want.x = Mathf::Clamp(now.x, 0, max.x);
  if (!vertical) want.y = Mathf::Clamp(now.y, 0, max.y);
  // Content moves left as the offset grows, and up as the vertical offset grows.
  const Vector2 move{now.x - want.x, want.y - now.y};
  if (move.x == 0 && move.y == 0) return;
  c->SetAnchoredPosition(c->anchoredPosition() + move);
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
  const Vector2 max = maxScrollOffset(), off = scrollOffset();
  return {max.x > 0 ? off.x / max.x : 0, max.y > 0 ? 1 - off.y / max.y : 1};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  const Vector2 max = maxScrollOffset();
  SetScrollOffset({Mathf::Clamp01(p.x) * max.x, (1 - Mathf::Clamp01(p.y)) * max.y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::MoveBy(Vector2 pixels) {
  // Dragging right shows what lies left (offset shrinks); dragging up shows what lies below.
  const Vector2 off = scrollOffset();
  SetScrollOffset({off.x - pixels.x, off.y + pixels.y});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!isActiveAndEnabled()) return;
  MoveBy(data.delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!isActiveAndEnabled()) return;
  // A wheel step up shows what lies above.
  const float pixels = data.scrollDelta * scrollSensitivity;
  if (vertical)
    MoveBy({0, -pixels});
  else
    MoveBy({pixels, 0});
}
