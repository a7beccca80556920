#pragma once
#include <string>

#include "engine/core/Object.hpp"

class CanvasGroup;

namespace game {

// One entry of the UI panel stack: the panel and whether it is a page (0) or a popup (1).
// A panel destroyed while on the stack leaves an entry whose operations do nothing.
struct ClassStack {
  static constexpr int kPage = 0;
  static constexpr int kPopup = 1;

  Handle<CanvasGroup> cg;
  int type = kPage;

  ClassStack() = default;
  ClassStack(CanvasGroup* panel, int panelType);

  // Show and Hide change the opacity only; RemoveStack also stops the panel taking input.
  void Show() const;
  void Hide() const;
  void RemoveStack() const;
  bool IsVisible() const;
  // The panel object's name, or "" when it is gone.
  std::string Name() const;
};

}  // namespace game
