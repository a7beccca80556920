#pragma once
#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

class RectTransform;

// A value between minValue and maxValue, set by pressing or dragging along the slider. The fill
// stretches from the start to the value; the handle sits at the value.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void Awake() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  void FromPointer(const PointerEventData& data);
  void UpdateVisuals();
  float value_ = 0;
};
