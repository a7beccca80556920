/*
 * Flattens the canvas trees into one list by a depth-first walk. Collect picks the enabled
 * canvases that have no canvas above them, sorts them and hands each to Walk, which appends to out
 * without clearing it. The clip rectangle travels down by value, so a mask narrows its own
 * descendants and leaves siblings alone.
 */
#include "engine/ui/UiTree.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"

namespace UiTree {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that miss each other give size 0, not a negative one: spans 0..10 and 20..25 give
  // x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {
void Walk(const GameObject& object, Rect clip, bool clipped, std::vector<Item>& out) {
  if (!object.activeSelf() || object.destroyed()) return;
  for (const auto& component : object.components()) {
    auto* g = dynamic_cast<Graphic*>(component.get());
    if (g && g->enabled()) out.push_back({g, clip, clipped});
  }
  // The object's own graphics are already listed, so a mask clips its children but not itself.
  if (RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
      clip = clipped ? Intersect(clip, rt->ScreenRect()) : rt->ScreenRect();
      clipped = true;
    }
  }
  for (const Transform* child : object.transform().children()) Walk(child->gameObject(), clip, clipped, out);
}
}  // namespace

void Collect(const Engine& engine, std::vector<Item>& out) {
  std::vector<Canvas*> canvases;
  engine.FindObjectsOfType(canvases);
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases) {
    if (!c->enabled()) continue;
    const Transform* parent = c->transform().parent();
    bool nested = false;
    for (; parent; parent = parent->parent())
      if (parent->gameObject().GetComponent<Canvas>()) nested = true;
    // A nested canvas is reached by its root's walk; listing it here too would emit its graphics
    // twice.
    if (!nested) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : roots) Walk(c->gameObject(), {}, false, out);
}

}  // namespace UiTree
