#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class CanvasGroup;

namespace game {

// A panel over the roster screen whose back button hands the pointer back to the roster screen,
// without the panel stack.
class UpGradeCharacter : public Behaviour {
 public:
  Handle<CanvasGroup> cgroupThis;  // taken from its own object when it starts
  Handle<CanvasGroup> cgroupTeamselectManager;

  void ClickBack();
  void Start() override;
};

}  // namespace game
