/*
 * Derives an element's rectangle from its parent's size, its anchors, pivot and sizeDelta, while
 * the transform stores only where the pivot is. Sizes are worked out on demand up the chain of
 * parents, ending at the screen for a root. Positions are stored, so a geometry change goes
 * through ChangeGeometry, which records anchored positions, applies the change and writes them
 * back.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Screen.hpp"

namespace {
// Gathers the element and its descendants, but does not look below a child that has no
// RectTransform.
void CollectAnchored(RectTransform& rt, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  out.emplace_back(&rt, rt.anchoredPosition());
  for (Transform* child : rt.transform().children())
    if (auto* c = child->gameObject().GetComponent<RectTransform>()) CollectAnchored(*c, out);
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  if (RectTransform* p = parentRect()) return p->size();
  if (transform().parent()) return {};  // under a world object: a point
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 RectTransform::ReferencePoint() const {
  const Vector2 parentSize = ParentSize();
  // The parent's space has its pivot at the origin; the screen has its corner there.
  Vector2 parentMin;
  if (RectTransform* p = parentRect()) parentMin = Vector2::Scale(p->pivot(), parentSize) * -1.0f;
  // The pivot picks a point between the anchors. With a 200 by 100 parent pivoted at its centre
  // and both anchors at (0, 1), the reference point is (-100, -50) + (0, 100) = (-100, 50), the
  // parent's top-left corner.
  const Vector2 anchorAtPivot = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parentMin + Vector2::Scale(parentSize, anchorAtPivot);
}

// The anchor span plus sizeDelta: a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of
// 20 give 220. When the anchors coincide, sizeDelta is the size itself.
Vector2 RectTransform::size() const {
  return Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::anchoredPosition() const {
  return transform().localPosition() - ReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  transform().SetLocalPosition(ReferencePoint() + p);
}

template <typename F>
void RectTransform::ChangeGeometry(F&& change) {
  // Saved before the change because anchoredPosition is computed from the current geometry.
  // Afterwards the same stored positions would mean different offsets, for descendants too, as
  // their reference points depend on this element's size and pivot.
  std::vector<std::pair<RectTransform*, Vector2>> saved;
  CollectAnchored(*this, saved);
  change();
  for (auto& [rt, anchored] : saved) rt->SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  ChangeGeometry([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vector2 pivot) {
  ChangeGeometry([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  ChangeGeometry([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSize(Vector2 wanted) {
  SetSizeDelta(wanted - Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_));
}

void RectTransform::Stretch() {
  ChangeGeometry([&] {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
  });
  // ChangeGeometry has just restored the old offset, so it is cleared separately to make the
  // element cover its parent.
  SetAnchoredPosition({0, 0});
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::ScreenRect() const {
  const Rect r = rect();
  const Transform& t = transform();
  const Vector2 corners[4] = {t.TransformPoint({r.x, r.y}), t.TransformPoint({r.x + r.width, r.y}),
                              t.TransformPoint({r.x, r.y + r.height}),
                              t.TransformPoint({r.x + r.width, r.y + r.height})};
  // Takes the extremes of all four corners, since a negative scale swaps which one is lowest or
  // leftmost.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
  return transform().InverseTransformPoint(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  const Vector2 s = transform().lossyScale();
  // A zero scale has no inverse to map the point with, and such an element covers no area.
  if (s.x == 0 || s.y == 0) return false;
  return rect().Contains(ScreenToLocal(screen));
}
