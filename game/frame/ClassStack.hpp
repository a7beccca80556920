#pragma once
#include "engine/core/Object.hpp"

class GameObject;

namespace game {

// One entry of the UI panel stack: the panel and whether it is a page (0) or a popup (1).
struct ClassStack {
  Handle<GameObject> panel;
  int type = 0;
};

}  // namespace game
