#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// The only way to change scene: a door closes, the UI stack is cleared, the scene loads, the
// door opens. isTurnOnTopPanel and isTurnOnChacracter are 1 show, 0 hide, -1 leave unchanged.
class Transition : public Behaviour {
 public:
  static void LoadNewScene(const std::string& scene, int isTurnOnTopPanel, int isTurnOnChacracter);
};

}  // namespace game
