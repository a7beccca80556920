#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

// The rectangle of a UI element in canvas pixels (the screen's, origin bottom-left), placed
// against its parent's rectangle by anchors (fractions of the parent), a pivot (fraction of its
// own size) and a size. The object's transform holds the pivot's place: localPosition is the
// pivot relative to the parent's pivot, so tweens that move or scale a UI object's transform
// move or scale the element. A root element lays out against the whole screen.
class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // Changing the geometry keeps the anchored positions of this element and of its children.
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 pivot);
  void SetSizeDelta(Vector2 sizeDelta);
  // Sets sizeDelta so that the rectangle has this size with the current anchors.
  void SetSize(Vector2 size);
  // Anchors spread over the whole parent with no margin.
  void Stretch();

  // The pivot's offset from the anchors' reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  Vector2 size() const;
  // The rectangle in the element's own space, the pivot at (0, 0).
  Rect rect() const;
  // The screen rectangle that bounds the element (scale included).
  Rect ScreenRect() const;
  Vector2 ScreenCenter() const { return ScreenRect().Center(); }
  bool ContainsScreenPoint(Vector2 screen) const;
  // A screen point in the element's own space (pivot at the origin).
  Vector2 ScreenToLocal(Vector2 screen) const;

  RectTransform* parentRect() const;

 private:
  Vector2 ParentSize() const;
  Vector2 ReferencePoint() const;  // in the parent's space
  template <typename F>
  void ChangeGeometry(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};
