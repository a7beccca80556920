/*
 * Works out an element's combined opacity and input switches by walking from its object up through
 * the parents.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace {
template <typename F>
void ForEachGroup(const GameObject& object, F&& f) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
    // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk either.
    if (!group || !group->enabled()) continue;
    if (!f(*group)) return;
    if (group->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
  float a = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    on = on && g.interactable;
    // Once off, no group higher up can turn it on again, so the walk ends.
    return on;
  });
  return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    on = on && g.blocksRaycasts;
    return on;
  });
  return on;
}
