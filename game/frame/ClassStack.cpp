/*
 * Works a stacked panel through its canvas group, resolving the handle on each call, so an entry
 * may outlive its panel. RemoveStack does not touch the stack; the caller pops the entry.
 */
#include "game/frame/ClassStack.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace game {

ClassStack::ClassStack(CanvasGroup* panel, int panelType) : cg(panel), type(panelType) {}

void ClassStack::Show() const {
  if (CanvasGroup* group = cg.Get()) group->alpha = 1;
}

void ClassStack::Hide() const {
  if (CanvasGroup* group = cg.Get()) group->alpha = 0;
}

void ClassStack::RemoveStack() const {
  if (CanvasGroup* group = cg.Get()) {
    group->alpha = 0;
    group->blocksRaycasts = false;
  }
}

bool ClassStack::IsVisible() const {
  const CanvasGroup* group = cg.Get();
  // Any opacity other than exactly 0 counts as visible.
  return group && group->alpha != 0;
}

std::string ClassStack::Name() const {
  const CanvasGroup* group = cg.Get();
  return group ? group->gameObject().name() : std::string();
}

}  // namespace game
