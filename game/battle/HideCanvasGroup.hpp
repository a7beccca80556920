#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A marker the scene puts on panels it hides by their canvas group; it has no behaviour.
class HideCanvasGroup : public Behaviour {};

}  // namespace game
