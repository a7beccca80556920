#pragma once
#include <vector>

#include "engine/core/Math.hpp"

class Engine;
class Graphic;

// The UI in draw order, shared by the canvas painter and the pointer's hit test so that what
// lies on top is what takes the touch.
namespace UiTree {

struct Item {
  Graphic* graphic;
  Rect clip;  // screen area it may cover (a mask above it)
  bool clipped;
};

// Root canvases by sorting order (then creation), each tree parent first, children in sibling
// order; inactive objects and disabled graphics are left out.
void Collect(const Engine& engine, std::vector<Item>& out);

Rect Intersect(const Rect& a, const Rect& b);

}  // namespace UiTree
