#pragma once
#include <functional>
#include <string>

namespace game {

// Entry points of the main menu that the frame calls; the menu sets them when it exists.
struct MenuHooks {
  static inline std::function<void(const std::string& idRevenger)> loadCanvasFindMatch;
};

}  // namespace game
