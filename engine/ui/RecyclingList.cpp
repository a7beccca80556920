/*
 * Shows a long list with only the cells near the viewport, reusing their objects as it scrolls.
 * ReloadData asks the data source for the count and sizes, builds the table of offsets and sizes
 * the content. Refresh then finds the visible range from the scroll position, moves cells that
 * left it from active_ to pool_, and places and fills those that entered. Scroll events,
 * LateUpdate and jumps all lead back to Refresh, which does nothing until ReloadData has run.
 */
#include "engine/ui/RecyclingList.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

ScrollRect* RecyclingList::scrollRect() const {
  return GetComponent<ScrollRect>();
}

// Without a scroll view the list counts as vertical.
bool RecyclingList::isVertical() const {
  ScrollRect* s = scrollRect();
  return !s || s->vertical;
}

void RecyclingList::Awake() {
  if (ScrollRect* s = scrollRect()) s->onValueChanged.AddListener(*this, [this](Vector2) { Refresh(); });
  if (ScrollRect* s = scrollRect()) s->onEndDrag.AddListener(*this, [this] { Snap(); });
}

float RecyclingList::ViewLength() const {
  ScrollRect* s = scrollRect();
  RectTransform* v = s ? s->viewRect() : nullptr;
  if (!v) return 0;
  const Rect r = v->ScreenRect();
  return isVertical() ? r.height : r.width;
}

float RecyclingList::ScrollPosition() const {
  ScrollRect* s = scrollRect();
  if (!s) return 0;
  const Vector2 off = s->scrollOffset();
  return isVertical() ? off.y : off.x;
}

// Must be called again when the data changes, because Refresh relies on the offsets and sizes
// cached here and does not refill cells already shown.
void RecyclingList::ReloadData() {
  loaded_ = true;
  offsets_.clear();
  sizes_.clear();
  const int count = dataSource ? std::max(0, dataSource->GetNumberOfCells(*this)) : 0;
  float at = 0;
  for (int i = 0; i < count; ++i) {
    const float size = std::max(0.0f, dataSource->GetCellSize(*this, i));
    offsets_.push_back(at);
    sizes_.push_back(size);
    // Spacing goes between cells but not after the last: three cells of 100 with spacing 10 start
    // at 0, 110 and 220, and the content is 320 long.
    at += size + (i + 1 < count ? spacing : 0);
  }
  ScrollRect* s = scrollRect();
  if (RectTransform* content = s ? s->content.Get() : nullptr) {
    // The content runs from the start edge along the list and spans the viewport across it.
    if (isVertical()) {
      content->SetAnchors({0, 1}, {1, 1});
      content->SetPivot({0, 1});
      content->SetSizeDelta({0, at});
    } else {
      content->SetAnchors({0, 0}, {0, 1});
      content->SetPivot({0, 1});
      content->SetSizeDelta({at, 0});
    }
  }
  // Every cell gets filled again: the data behind an index may have changed.
  for (const Cell& c : active_)
    if (GameObject* o = c.object.Get()) {
      o->SetActive(false);
      pool_.push_back(c.object);
    }
  active_.clear();
  // Forgets the old range, so a reload that shows any cells raises scrolled even if the range
  // comes out the same.
  first_ = last_ = -1;
  if (s) s->SetScrollOffset(s->scrollOffset());  // clamps into the new length
  lastPosition_ = -1;
  Refresh();
}

// Stretches the cell across the list and fixes its length along it. The geometry is set anew each
// time, since a pooled cell still has that of its previous index.
void RecyclingList::Place(GameObject& cell, int index) {
  RectTransform* rt = cell.GetComponent<RectTransform>();
  if (!rt) rt = &cell.AddComponent<RectTransform>();
  const float offset = offsets_[static_cast<std::size_t>(index)];
  const float size = sizes_[static_cast<std::size_t>(index)];
  if (isVertical()) {
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, size});
    // Offsets grow downwards from the content's top while y grows upwards, hence the minus sign.
    rt->SetAnchoredPosition({0, -offset});
  } else {
    rt->SetAnchors({0, 0}, {0, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta({size, 0});
    rt->SetAnchoredPosition({offset, 0});
  }
  cell.SetName("Cell " + std::to_string(index));
}

void RecyclingList::Refresh() {
  if (!loaded_ || !dataSource) return;
  ScrollRect* s = scrollRect();
  RectTransform* content = s ? s->content.Get() : nullptr;
  if (!content) return;
  const float position = ScrollPosition();
  lastPosition_ = position;
  const int count = numberOfCells();
  int first = -1, last = -1;
  if (count > 0) {
    const float viewEnd = position + ViewLength();
    // The first cell whose end passes the view's start, and the last whose start is before its end.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), position);
    // With starts at 0, 110, 220, 330 and 440, a position of 150 and a view of 200, the search
    // stops at index 2, so the first cell is 1. The last is 3, as 330 is before 350 and 440 is
    // not. The spare cells widen this to 0 to 4. A position before the start gives -1, raised to
    // 0.
    first = std::max(0, static_cast<int>(it - offsets_.begin()) - 1);
    last = first;
    while (last + 1 < count && offsets_[static_cast<std::size_t>(last + 1)] < viewEnd) ++last;
    // One spare cell each side keeps the edges filled while dragging.
    first = std::max(0, first - 1);
    last = std::min(count - 1, last + 1);
  }
  const bool changed = first != first_ || last != last_;
  // Cells that left the range go back to the pool.
  std::erase_if(active_, [&](const Cell& c) {
    GameObject* o = c.object.Get();
    // A cell object destroyed elsewhere is dropped from the list, and the loop below supplies
    // another for its index if it is still in range.
    if (!o) return true;
    if (c.index >= first && c.index <= last && first >= 0) return false;
    o->SetActive(false);
    pool_.push_back(c.object);
    return true;
  });
  // Drops handles to destroyed objects, so the pool's last entry can be used below without a null
  // check.
  std::erase_if(pool_, [](const Handle<GameObject>& h) { return !h; });
  for (int i = first; i >= 0 && i <= last; ++i) {
    // A cell that stayed in range keeps its object and contents.
    if (GetCellView(i)) continue;
    GameObject* cell = nullptr;
    if (!pool_.empty()) {
      cell = pool_.back().Get();
      pool_.pop_back();
    } else {
      cell = &dataSource->CreateCellView(*this);
    }
    if (cell->transform().parent() != &content->transform())
      cell->transform().SetParent(&content->transform(), false);
    Place(*cell, i);
    cell->SetActive(true);
    // Recorded before the data source fills the cell, so GetCellView already finds it during
    // SetCellView.
    active_.push_back({Handle<GameObject>(cell), i});
    dataSource->SetCellView(*this, *cell, i);
  }
  first_ = first;
  last_ = last;
  // Raised last, when the cells and the stored range agree, and only if the range moved, not for
  // each pixel scrolled.
  if (changed) scrolled.Invoke();
}

void RecyclingList::LateUpdate() {
  // Something other than a drag (a tween, a jump) may have moved the content.
  if (loaded_ && ScrollPosition() != lastPosition_) Refresh();
}

// Null for an index outside the range currently held, even if the list has such a cell.
GameObject* RecyclingList::GetCellView(int index) const {
  for (const Cell& c : active_)
    if (c.index == index) return c.object.Get();
  return nullptr;
}

// Counts live objects both shown and pooled, which shows how well cells are being reused.
int RecyclingList::cellObjectCount() const {
  int n = 0;
  for (const Cell& c : active_)
    if (c.object) ++n;
  for (const auto& h : pool_)
    if (h) ++n;
  return n;
}

void RecyclingList::JumpToIndex(int index) {
  ScrollRect* s = scrollRect();
  if (!s || offsets_.empty()) return;
  // The offsets are known not to be empty here, so the upper bound is at least 0. An index past
  // either end goes to the nearest cell.
  index = std::clamp(index, 0, numberOfCells() - 1);
  const float at = offsets_[static_cast<std::size_t>(index)];
  const Vector2 off = s->scrollOffset();
  s->SetScrollOffset(isVertical() ? Vector2{off.x, at} : Vector2{at, off.y});
  Refresh();
}

// Moves to the cell whose start is nearest the scroll position. With starts at 0 and 110, position
// 60 picks cell 1; at 55 the distances tie and the strict comparison keeps cell 0.
void RecyclingList::Snap() {
  if (!snapping || offsets_.empty()) return;
  const float position = ScrollPosition();
  int best = 0;
  for (int i = 0; i < numberOfCells(); ++i)
    if (std::fabs(offsets_[static_cast<std::size_t>(i)] - position) <
        std::fabs(offsets_[static_cast<std::size_t>(best)] - position))
      best = i;
  JumpToIndex(best);
}
