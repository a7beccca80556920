#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.hpp"

class CanvasGroup;

namespace game {

// Entry points of the main menu that the frame calls; the menu sets them when it exists.
struct MenuHooks {
  static inline std::function<void(const std::string& idRevenger)> loadCanvasFindMatch;
  // The roster screen: whether the team can fight, and its warning when it cannot. Unset, the
  // team counts as usable.
  static inline std::function<bool()> checkIsHaveCharacter;
  static inline std::function<void()> showNotHaveCharacter;
  // The main screen's own page, pushed back when back closes the exit-game popup.
  static inline Handle<CanvasGroup> mainMenuCanvasGroup;
};

}  // namespace game
