/*
 * Keeps a value within its bounds and mirrors it in the anchors of the fill and handle. Pointer
 * input becomes a fraction along the slider, then a value, and ends in Set like the calls from
 * code. Set stores the value and redraws before it notifies, so listeners see the finished state.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

void Slider::SetValue(float v) {
  Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::Set(float v, bool notify) {
  // The bounds may be given in reverse; 10 to 0 still clamps to 0..10, and normalizedValue() turns
  // 7.5 into 0.25.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) {
    // Redraws even when the value is unchanged, since the rects, bounds or direction may have been
    // assigned since.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  auto along = [&](float a) { return vertical ? Vector2{0, a} : Vector2{a, 0}; };
  auto across = [&](float a) { return vertical ? Vector2{a, 0} : Vector2{0, a}; };
  if (RectTransform* fill = fillRect.Get()) {
    // Reversed directions fill from the far end: t = 0.25 covers 0.75 to 1, and the handle sits at
    // 0.75.
    const Vector2 min = reverse ? along(1 - t) + across(0) : along(0) + across(0);
    const Vector2 max = reverse ? along(1) + across(1) : along(t) + across(1);
    fill->SetAnchors(min, max);
    fill->SetSizeDelta({0, 0});
    fill->SetAnchoredPosition({0, 0});
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reverse ? 1 - t : t;
    handle->SetAnchors(along(at) + across(0), along(at) + across(1));
    handle->SetAnchoredPosition({0, 0});
  }
}

void Slider::FromPointer(const PointerEventData& data) {
  if (!IsInteractable()) return;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->rect();
  const Vector2 local = rt->ScreenToLocal(data.position);
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  // Measured from the rect's own edge: with r.x = -100, width 200 and local.x = 50, t is 0.75, or
  // 0.25 after the right-to-left flip.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                     : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  FromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  FromPointer(data);
}
